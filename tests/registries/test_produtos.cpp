#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Produtos.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "registries/DadosProdutos.h"
#include "registries/FormLcPro.h"
#include "registries/FormProd.h"
#include "support/BancoTeste.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using registros::TFormProd;

namespace {

struct Produtos {
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    QStringList estoqueInicial;
    Produtos() { data::Sessao().UsuarioLogado = QStringLiteral("ANA"); }
    ~Produtos() { data::Sessao() = data::TSessao(); }
    data::TLogon &l() { return banco.logon(); }
    // Records which code the initial stock would open for.
    registros::GanchosProduto ganchos()
    {
        registros::GanchosProduto g;
        g.AbrirEstoqueInicial = [this](data::TLogon &, QWidget *) {
            estoqueInicial << data::Sessao().CodigoSelecionado;
        };
        return g;
    }
    void produto(const QString &codigo, const char *nome, double custo = 0, double valor = 0)
    {
        l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, custo, valor, medio) "
                                    "values (gen_id(produto,1), :C, :N, :CU, :V, 7.5)"),
                     {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), QString::fromUtf8(nome)},
                      {QStringLiteral("CU"), custo}, {QStringLiteral("V"), valor}});
    }
    void movimento(const char *codigo, double entrada, double saida)
    {
        l().Executar(QStringLiteral("insert into estfic (id, codigo, entrada, saida) values (gen_id(estfic,1), :C, :E, :S)"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)}, {QStringLiteral("E"), entrada},
                      {QStringLiteral("S"), saida}});
    }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    int perguntasCadastra() const
    {
        int n = 0;
        for (const auto &r : dialogos.registros)
            n += r.texto == QStringLiteral("Produto nao Localizado, Cadastra?") ? 1 : 0;
        return n;
    }
    void digitarCodigo(TFormProd &f, const QString &codigo)
    {
        f.EditCodigo->setText(codigo);
        f.SairDoCodigo();
    }
};

} // namespace

TEST(CodigoProduto, Normalizacao)
{
    const struct {
        const char *digitado, *esperado;
    } casos[] = {{"42", "000042"},     {" 12 ", "000012"},          {"1234567", "1234567"},
                 {"AB-7", "AB-7"},     {"7891234567895", "7891234567895"}, {"-5", "-000005"},
                 {"000042", "000042"}, {"", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(data::NormalizarCodigoProduto(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.esperado))
            << c.digitado;
}

TEST(Produtos, CodigoDigitadoECriadoDepoisDaPergunta)
{
    Produtos p;
    TFormProd f(&p.l(), nullptr, p.ganchos());
    p.dialogos.respostasMensagem.push_back(QStringLiteral("N"));
    p.digitarCodigo(f, QStringLiteral("42"));
    EXPECT_EQ(p.perguntasCadastra(), 1);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos")), 0);

    p.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    p.digitarCodigo(f, QStringLiteral("42"));
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000042"));
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos where codigo = '000042'")), 1);
    EXPECT_TRUE(f.criadoAgora());
    EXPECT_TRUE(f.BotaoClonar->isEnabled());
    EXPECT_EQ(f.RotuloTotal->text(), QStringLiteral("Prod Cadastrado.:001"));

    // Saving a just-created product without movements: the initial stock is asked twice.
    f.EditNome->setText(QStringLiteral("CAFE"));
    f.EditCusto->setText(QStringLiteral("10,00"));
    f.EditValor->setText(QStringLiteral("12,5"));
    f.Salvar();
    EXPECT_EQ(p.estoqueInicial, (QStringList{QStringLiteral("000042"), QStringLiteral("000042")}));
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos where nome = 'CAFE' and valor = 12.5")), 1);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from logs where historico = 'Alt/Cad Produto' and usuario = 'ANA'")), 1);
    EXPECT_EQ(f.RotuloMargem->text(), QStringLiteral("25,0%"));
    EXPECT_FALSE(f.criadoAgora());

    // With a movement and not just created, saving opens nothing.
    p.movimento("000042", 5, 1.5);
    p.estoqueInicial.clear();
    f.Salvar();
    EXPECT_TRUE(p.estoqueInicial.isEmpty());
    EXPECT_EQ(f.RotuloSaldo->text(), QStringLiteral("3,5"));
}

TEST(Produtos, NovoPropoeOProximoCodigoEAlemDos500NaoRepete)
{
    Produtos p;
    for (int i = 1; i <= 9; ++i)
        p.produto(data::NormalizarCodigoProduto(QString::number(i)), "ITEM");
    TFormProd f(&p.l(), nullptr, p.ganchos());
    EXPECT_EQ(f.RotuloTotal->text(), QStringLiteral("Prod Cadastrado.:009"));
    p.dialogos.respostasMensagem.push_back(QStringLiteral("N"));
    f.Novo();
    EXPECT_EQ(p.perguntasCadastra(), 1);
    EXPECT_EQ(p.dialogos.registros.back().titulo, QStringLiteral("Atenção"));

    // A code beyond the first 500 loaded is found, not offered for creation.
    for (int i = 100; i < 620; ++i)
        p.produto(data::NormalizarCodigoProduto(QString::number(i)), "MAIS");
    TFormProd g(&p.l(), nullptr, p.ganchos());
    EXPECT_EQ(g.modelo()->rowCount(), 500);
    p.digitarCodigo(g, QStringLiteral("610"));
    EXPECT_EQ(p.perguntasCadastra(), 1);
    ASSERT_TRUE(g.atual().has_value());
    EXPECT_EQ(g.atual()->value(QStringLiteral("CODIGO")).toString(), QStringLiteral("000610"));
    // "Novo" reaches the highest code of the whole table.
    EXPECT_EQ(registros::ProximoCodigoProduto(p.l()).value_or(-1), 620);
}

TEST(Produtos, UltimoCodigoNaoNumericoAvisa)
{
    Produtos p;
    p.produto(QStringLiteral("ZZ-1"), "X");
    TFormProd f(&p.l(), nullptr, p.ganchos());
    f.Novo();
    ASSERT_FALSE(p.dialogos.registros.empty());
    EXPECT_EQ(p.dialogos.registros.back().texto, QStringLiteral("|       Ultimo codigo não numerico...        |"));
    EXPECT_TRUE(f.EditCodigo->text().isEmpty());
}

TEST(Produtos, ExcluirLevaOsLancamentosECodigoVazioFecha)
{
    Produtos p;
    p.produto(QStringLiteral("000001"), "A");
    p.produto(QStringLiteral("000002"), "B");
    p.movimento("000001", 3, 0);
    p.movimento("000002", 1, 0);
    TFormProd f(&p.l(), nullptr, p.ganchos());
    f.show();
    p.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    f.Excluir();
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos")), 1);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from estfic where codigo = '000001'")), 0);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from estfic")), 1);
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000002"));
    f.EditCodigo->clear();
    f.SairDoCodigo();
    EXPECT_FALSE(f.isVisible());
}

TEST(Produtos, ClonarCopiaDescricaoEPrecos)
{
    Produtos p;
    p.produto(QStringLiteral("000007"), "PARAFUSO 3/8", 1.25, 2.5);
    p.l().Executar(QStringLiteral("update produtos set unidade = 'UN', locacao = 'A-001', minimo = 4 where codigo = '000007'"));
    TFormProd f(&p.l(), nullptr, p.ganchos());
    p.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    p.digitarCodigo(f, QStringLiteral("8"));
    ASSERT_TRUE(f.BotaoClonar->isEnabled());
    p.dialogos.textos.push_back(QStringLiteral("7"));
    f.Clonar();
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos where codigo = '000008' and nome = 'PARAFUSO 3/8' "
                                      "and unidade = 'UN' and locacao = 'A-001' and minimo = 4 and valor = 2.5")),
              1);
    EXPECT_EQ(f.EditNome->text(), QStringLiteral("PARAFUSO 3/8"));
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000008"));
}

TEST(Produtos, MargemEFoto)
{
    EXPECT_EQ(registros::MargemProduto(12.5, 0), QStringLiteral("0.0%"));
    EXPECT_EQ(registros::MargemProduto(12.5, 10), QStringLiteral("25,0%"));
    const struct {
        int w, h, ew, eh;
    } fotos[] = {{1000, 800, 250, 198}, {536, 300, 268, 150}, {100, 50, 100, 50}, {100, 500, 40, 198}};
    for (const auto &c : fotos) {
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::red);
        EXPECT_EQ(registros::EscalarFotoProduto(img).size(), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
    }
}

TEST(LocalizaProduto, PesquisaPorNomeECodigoERetorno)
{
    Produtos p;
    for (const char *n : {"PARAFUSO", "REPARO", "PREGO"})
        p.produto(QString::fromLatin1(n) == QLatin1String("PREGO") ? QStringLiteral("000099") : QString::fromLatin1(n).left(3), n);
    for (const char *c : {"000012", "001200", "120000", "000500"})
        p.produto(QString::fromLatin1(c), "COD");
    data::Consulta q;
    p.l().PesquisarProdutosLocalizacao(&q, QStringLiteral(" par "), false, 0);
    ASSERT_EQ(q.totalRegistros(), 2);
    EXPECT_EQ(q.linhas()[0].value(QStringLiteral("NOME")).toString(), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(q.linhas()[1].value(QStringLiteral("NOME")).toString(), QStringLiteral("REPARO"));
    p.l().PesquisarProdutosLocalizacao(&q, QStringLiteral("12"), true, 0);
    ASSERT_EQ(q.totalRegistros(), 3);
    EXPECT_EQ(q.linhas()[2].value(QStringLiteral("CODIGO")).toString(), QStringLiteral("120000"));
    EXPECT_THROW(p.l().PesquisarProdutosLocalizacao(nullptr, QString(), false, 0), data::ErroDados);

    registros::TFormLcPro f(&p.l());
    f.show();
    EXPECT_EQ(f.modelo()->rowCount(), 7);
    f.OpcaoCodigo->setChecked(true);
    QTest::keyClicks(f.EditDigite, QStringLiteral("12"));
    ASSERT_EQ(f.modelo()->rowCount(), 3);
    f.Grade->setFocus();
    f.Grade->setCurrentIndex(f.modelo()->index(1, 0));
    QTest::keyClick(f.Grade, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(data::Sessao().CodigoSelecionado, QStringLiteral("001200"));

    registros::TFormLcPro g(&p.l());
    g.show();
    QTest::keyClick(g.Grade, Qt::Key_Escape);
    EXPECT_TRUE(data::Sessao().CodigoSelecionado.isEmpty());
}
