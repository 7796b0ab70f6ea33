// The label screens driven as a keyboard user drives them: Enter walks the fields and never
// generates behind one; the button, Enter on it once the walk reaches it, or Ctrl+Enter do.

#include "data/Logon.h"
#include "data/Sessao.h"
#include "labels/FormEtiqForm.h"
#include "labels/FormEtiqsimples.h"
#include "labels/FormEtiqueta.h"
#include "labels/FormEtiqueta2.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "reports/engine/JanelaVisualizacao.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace etiquetas;

namespace {

struct Teclado
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    std::optional<relatorio::Documento> visto;
    Teclado()
    {
        dialogos.aoExibirTela = [this](QDialog &d) {
            if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d))
                visto = j->documento();
            return QDialog::Accepted;
        };
        data::Sessao().DadosEmpresa.Nome = QStringLiteral("São Paulo Materiais");
        // Cost 2,50 and sale price 4,00: which one a label shows is plain to see.
        for (const char *codigo : {"000010", "000011"})
            banco.logon().Executar(
                QStringLiteral("insert into produtos (id, codigo, nome, custo, valor) values "
                               "(gen_id(produto, 1), :C, 'ARROZ', 2.5, 4)"),
                {{QStringLiteral("C"), QString::fromLatin1(codigo)}});
    }
    ~Teclado() { data::Sessao() = data::TSessao(); }
    bool mostra(const QString &texto) const
    {
        if (!visto)
            return false;
        for (const relatorio::Pagina &p : visto->paginas)
            for (const QString &t : p.textos())
                if (t.contains(texto))
                    return true;
        return false;
    }
};

struct Caso
{
    const char *nome;
    std::function<std::unique_ptr<app::TelaBase>(data::TLogon &)> abrir;
    const char *roteiro;
    bool gera;
    const char *preco = nullptr; // a text the sheet shows when it is generated
};

std::unique_ptr<app::TelaBase> grandes(data::TLogon &l)
{
    return std::make_unique<TFormEtiqueta>(&l);
}
std::unique_ptr<app::TelaBase> termicas(data::TLogon &l)
{
    return std::make_unique<TFormEtiqueta2>(&l);
}
std::unique_ptr<app::TelaBase> simples(data::TLogon &l)
{
    return std::make_unique<TFormEtiqsimples>(&l);
}
std::unique_ptr<app::TelaBase> pagina(data::TLogon &l)
{
    return std::make_unique<TFormEtiqForm>(&l);
}

const Caso casos[] = {
    // What was seen: Enter in a field pressed "Gerar etiquetas" at once.
    {"GrandesEnterNoCodigoNaoGera", grandes, "{Enter}", false},
    {"GrandesEnterEmCadaCampoNaoGera", grandes, "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}",
     false},
    // The walk ends on the button; Enter there is the user pressing it.
    {"GrandesEnterNoBotaoGera", grandes,
     "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
     "{Enter}",
     true, "000010 2,50"},
    {"GrandesCtrlEnterGera", grandes, "{Ctrl+Enter}", true, "000010 2,50"},
    {"TermicasEnterNaQuantidadeNaoGera", termicas, "{Enter}{Enter}5{Enter}", false},
    {"TermicasCtrlEnterGera", termicas, "{Enter}{Enter}{Ctrl+A}2{Ctrl+Enter}", true, "R$ 2,50"},
    {"SimplesEnterNaoGera", simples, "{Enter}{Enter}{Enter}", false},
    {"SimplesEnterNoBotaoGera", simples, "{Enter}{Enter}{Enter}{Enter}{Enter}", true, "R$ 2,50"},
    {"PaginaEnterNasLinhasNaoImprime", pagina, "10{Enter}11{Enter}{Enter}", false},
    {"PaginaCtrlEnterImprime", pagina, "10{Enter}11{Ctrl+Enter}", true, "R$:        4,00"},
};

class TecladoEtiquetas : public ::testing::TestWithParam<Caso>
{
};

} // namespace

TEST_P(TecladoEtiquetas, SoOBotaoOuCtrlEnterGeram)
{
    const Caso &caso = GetParam();
    Teclado t;
    const auto tela = caso.abrir(t.banco.logon());
    ASSERT_TRUE(MostrarAtiva(tela.get()));
    ASSERT_TRUE(Teclar(QString::fromLatin1(caso.roteiro)));
    EXPECT_EQ(t.visto.has_value(), caso.gera);
    EXPECT_EQ(tela->isVisible(), !caso.gera);
    if (caso.preco) {
        EXPECT_TRUE(t.mostra(QString::fromUtf8(caso.preco))) << caso.preco;
    }
}

INSTANTIATE_TEST_SUITE_P(Linhas, TecladoEtiquetas, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.nome);
                         });

// "Valor impresso": the sale price when chosen, remembered by the workstation for the next
// labels, on every screen of a code range.
TEST(TecladoEtiquetas, ValorImpressoVendaLembradoPelaEstacao)
{
    Teclado t;
    {
        TFormEtiqueta tela(&t.banco.logon());
        ASSERT_TRUE(MostrarAtiva(&tela));
        EXPECT_EQ(tela.grupoValor()->checkedId(), 0); // the cost, as labels always printed
        EXPECT_EQ(tela.EditEmpresa->text(), QStringLiteral("SÃO PAULO MATERIAIS"));
        QTest::mouseClick(tela.grupoValor()->button(1), Qt::LeftButton);
        ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
        EXPECT_TRUE(t.mostra(QStringLiteral("000010 4,00")));
        EXPECT_FALSE(t.mostra(QStringLiteral("2,50")));
    }
    QFile arquivo(platform::caminho(platform::Arquivo::ValorEtiqueta));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll().trimmed(), QByteArray("venda"));

    t.visto.reset();
    TFormEtiqueta2 termica(&t.banco.logon());
    ASSERT_TRUE(MostrarAtiva(&termica));
    EXPECT_EQ(termica.grupoValor()->checkedId(), 1);
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_TRUE(t.mostra(QStringLiteral("R$ 4,00")));
}

// The sheet of an invoice's goods: each product with as many labels as came (a fraction, one),
// unknown products left out. Down moves to the rice that came 3, typing 5 and Enter changes its
// count, Ctrl+Enter makes the sheet. A count that is not a whole number is refused, naming the
// product, and nothing is made.
TEST(TecladoEtiquetas, EtiquetasDaNotaComAQuantidadeRecebida)
{
    const struct
    {
        const char *nome;
        const char *roteiro;
        int de10; // labels of 000010 on the sheet; -1: no sheet
        int de11;
    } casos[] = {
        {"quantidades da nota", "{Ctrl+Enter}", 3, 1},
        {"contagem digitada", "{Down}5{Enter}{Ctrl+Enter}", 5, 1},
        {"zero deixa o produto de fora", "0{Enter}{Ctrl+Enter}", 3, 0},
        {"contagem que nao e numero", "{Down}x{Enter}{Ctrl+Enter}", -1, -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Teclado t;
        TFormEtiqueta tela(&t.banco.logon());
        tela.definirItensNota(QStringLiteral("nota 123"), {{QStringLiteral("000011"), 2.5},
                                                           {QStringLiteral("10"), 3},
                                                           {QStringLiteral("000099"), 4}});
        ASSERT_TRUE(MostrarAtiva(&tela));
        ASSERT_EQ(tela.GradeNota->rowCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), tela.GradeNota);
        EXPECT_EQ(tela.GradeNota->item(0, 2)->text(), QStringLiteral("2,5"));
        EXPECT_EQ(tela.GradeNota->item(1, 3)->text(), QStringLiteral("3"));
        ASSERT_TRUE(Teclar(QString::fromLatin1(c.roteiro)));
        EXPECT_EQ(t.visto.has_value(), c.de10 >= 0);
        if (c.de10 < 0) {
            EXPECT_TRUE(t.dialogos.registros.back().texto.contains(
                QStringLiteral("Valor inválido em \"Etiquetas\" do produto 000010: \"x\"")))
                << t.dialogos.registros.back().texto.toStdString();
            continue;
        }
        const auto vezes = [&](const QString &texto) {
            int n = 0;
            for (const relatorio::Pagina &p : t.visto->paginas)
                for (const QString &x : p.textos())
                    n += x == texto ? 1 : 0;
            return n;
        };
        EXPECT_EQ(vezes(QStringLiteral("000010 2,50")), c.de10);
        EXPECT_EQ(vezes(QStringLiteral("000011 2,50")), c.de11);
    }
}
