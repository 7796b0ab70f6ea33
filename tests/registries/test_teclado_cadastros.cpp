// The registry screens driven as a keyboard user drives them: each row types a script into
// whatever widget has the keyboard and then reads what the database holds.

#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/FormEmpresa.h"
#include "registries/FormForne.h"
#include "registries/FormProd.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Cadastros
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Cadastros() { data::Sessao().UsuarioLogado = QStringLiteral("ANA"); }
    ~Cadastros() { data::Sessao() = data::TSessao(); }
    data::TLogon &l() { return banco.logon(); }
    void produto(const char *codigo, const char *nome)
    {
        l().Executar(QStringLiteral("insert into produtos (id, codigo, nome) values "
                                    "(gen_id(produto, 1), :C, :N)"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                      {QStringLiteral("N"), QString::fromUtf8(nome)}});
    }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    bool disse(const QString &texto) const
    {
        for (const auto &r : dialogos.registros)
            if (r.texto == texto)
                return true;
        return false;
    }
};

struct Caso
{
    const char *nome;
    std::function<void(Cadastros &)> preparar; // rows, answers of the dialogs
    std::function<void(Cadastros &)> dirigir;  // opens the screen and types
    const char *consulta;                      // counted on a connection of its own
    int esperado;
    const char *mensagem = nullptr; // a text some dialog must have shown
};

void produtoDigitado(Cadastros &c, const char *roteiro,
                     std::function<void(registros::TFormProd &)> antes = {})
{
    registros::TFormProd f(&c.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    if (antes)
        antes(f);
    ASSERT_TRUE(Teclar(QString::fromUtf8(roteiro)));
}

const Caso casos[] = {
    // What was seen: "Cadastra?" answered, then Esc left a product without a name.
    {"CadastraEEscNaoGravaNada",
     [](Cadastros &c) {
         c.produto("000001", "CAFE");
         c.dialogos.respostasMensagem = {QStringLiteral("S")};
     },
     [](Cadastros &c) { produtoDigitado(c, "{Shift+Tab}{Ctrl+A}42{Enter}{Esc}"); },
     "select count(*) from produtos", 1},
    {"CadastraNaoNaoGravaNada",
     [](Cadastros &c) {
         c.produto("000001", "CAFE");
         c.dialogos.respostasMensagem = {QStringLiteral("N")};
     },
     [](Cadastros &c) { produtoDigitado(c, "{Shift+Tab}{Ctrl+A}42{Enter}{Esc}"); },
     "select count(*) from produtos", 1},
    // A new product is never written without a name, whatever is typed elsewhere.
    {"ProdutoSemNomeERecusado",
     [](Cadastros &c) {
         c.produto("000001", "CAFE");
         c.dialogos.respostasMensagem = {QStringLiteral("S"), QStringLiteral("S")};
     },
     [](Cadastros &c) { produtoDigitado(c, "{Shift+Tab}{Ctrl+A}42{Enter}REF-9{Ctrl+S}"); },
     "select count(*) from produtos where codigo = '000042'", 0,
     "Informe o nome do produto no campo \"Produto *\"."},
    {"ProdutoComNomeEGravadoPeloCtrlS",
     [](Cadastros &c) {
         c.produto("000001", "CAFE");
         c.dialogos.respostasMensagem = {QStringLiteral("S")};
     },
     [](Cadastros &c) {
         produtoDigitado(c, "{Shift+Tab}{Ctrl+A}42{Enter}REF-9{Tab}{Tab}ACUCAR{Ctrl+S}");
     },
     "select count(*) from produtos where codigo = '000042' and nome = 'ACUCAR' and "
     "referencia = 'REF-9'",
     1},
    // What was seen: upper case only for ASCII letters.
    {"NomeEmMaiusculasUnicode",
     [](Cadastros &c) {
         c.produto("000001", "CAFE");
         c.dialogos.respostasMensagem = {QStringLiteral("S")};
     },
     [](Cadastros &c) {
         produtoDigitado(c,
                         "{Shift+Tab}{Ctrl+A}42{Enter}{Tab}{Tab}São Paulo Materiais ção{Ctrl+S}");
     },
     "select count(*) from produtos where nome = 'SÃO PAULO MATERIAIS ÇÃO'", 1},
    // What was seen: "Novo" after a 13-digit EAN said the last code was not numeric.
    {"NovoDepoisDeUmEan",
     [](Cadastros &c) {
         c.produto("000005", "CAFE");
         c.produto("7891234567895", "ACUCAR COM EAN");
         c.dialogos.respostasMensagem = {QStringLiteral("S")};
     },
     [](Cadastros &c) {
         produtoDigitado(c, "LEITE{Ctrl+S}", [](registros::TFormProd &f) {
             QTest::mouseClick(f.BotaoNovo, Qt::LeftButton);
             f.EditNome->setFocus();
         });
     },
     "select count(*) from produtos where codigo = '000006' and nome = 'LEITE'", 1},
    // What was seen: a supplier saved half-typed by Enter in its name.
    {"FornecedorEnterNaoSalva", [](Cadastros &) {},
     [](Cadastros &c) {
         registros::TFormForne f(&c.l());
         ASSERT_TRUE(MostrarAtiva(&f));
         ASSERT_TRUE(Teclar(
             QStringLiteral("{Ctrl+N}ACME{Enter}11.222.333/0001-81{Enter}{Enter}RUA A{Enter}")));
         EXPECT_EQ(c.contar(QStringLiteral("select count(*) from fornecedor")), 0);
         // Enter in the last field stops on "Salvar"; the next Enter is the user pressing it.
         ASSERT_TRUE(Teclar(QStringLiteral("SANTOS{Enter}SP{Enter}{Enter}{Enter}{Enter}{Enter}")));
         EXPECT_EQ(c.contar(QStringLiteral("select count(*) from fornecedor")), 0);
         EXPECT_EQ(QApplication::focusWidget(), f.botaoSalvar());
         ASSERT_TRUE(Teclar(QStringLiteral("{Enter}")));
     },
     "select count(*) from fornecedor where nome = 'ACME' and cidade = 'SANTOS' and "
     "estado = 'SP' and endereco = 'RUA A'",
     1, "Fornecedor salvo com sucesso."},
    // The company's CNPJ in the alphanumeric form; Enter in a field saves nothing.
    {"EmpresaCnpjAlfanumerico",
     [](Cadastros &c) { c.l().Executar(QStringLiteral("update empresa set empresa = 'MERCADO'")); },
     [](Cadastros &c) {
         registros::TFormEmpresa f(&c.l());
         ASSERT_TRUE(MostrarAtiva(&f));
         f.EditCnpj->setFocus();
         ASSERT_TRUE(Teclar(QStringLiteral("12.ABC.345/01DE-35{Enter}")));
         EXPECT_EQ(c.contar(QStringLiteral("select count(*) from empresa where cnpj is null")), 1);
         ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+S}")));
     },
     "select count(*) from empresa where cnpj = '12.ABC.345/01DE-35'", 1,
     "Dados da empresa salvos com sucesso."},
};

class TecladoCadastros : public ::testing::TestWithParam<Caso>
{
};

} // namespace

TEST_P(TecladoCadastros, DigitadoEOQueOBancoGuarda)
{
    const Caso &caso = GetParam();
    Cadastros c;
    caso.preparar(c);
    caso.dirigir(c);
    EXPECT_EQ(c.contar(QString::fromUtf8(caso.consulta)), caso.esperado);
    if (caso.mensagem) {
        EXPECT_TRUE(c.disse(QString::fromUtf8(caso.mensagem))) << caso.mensagem;
    }
    // Nothing asked about a CNPJ that is right.
    for (const auto &r : c.dialogos.registros)
        EXPECT_FALSE(r.texto.contains(QStringLiteral("não é válido"))) << r.texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Linhas, TecladoCadastros, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.nome);
                         });
