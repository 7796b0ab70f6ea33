/*
 * Tests the monthly balance screen (TFormBalMen) by calling its methods directly rather than
 * through keys. Each test builds an Estoque fixture, usually loads its balance ledger, and
 * constructs the screen on the fixture's logon. Checks read the screen's status text and colour,
 * its buttons, and the dialog records the fixture keeps. The preview is caught through the
 * fixture's aoExibirTela hook, and the printer through the factory given to DefinirImpressora.
 * Each factory is cleared with an empty function once the test is done with it.
 */
#include "FixtureBalancete.h"

#include "data/ErroDados.h"
#include "reports/FormBalMen.h"
#include "reports/Producao.h"
#include "reports/engine/JanelaVisualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

using relatorios::TelaRelatorioGuiada;
using relatorios::TFormBalMen;
using relatorios::teste::Estoque;

namespace {

// What the user saw while the preview was up.
struct Visualizacao
{
    // Counts hook calls; each Gerar that reaches the preview adds one.
    int vezes = 0;
    // Taken while the preview is up, and true only if both Gerar and Cancelar are disabled at that
    // moment.
    bool botoesDesabilitados = false;
    bool cursorNormal = false;
    QStringList primeiraPagina;
    QString totalGeral;
};

// The hook keeps references to tela and v, so both must outlive every Gerar run while it is
// installed. It returns Accepted without running the dialog.
void observarVisualizacao(Estoque &e, TFormBalMen &tela, Visualizacao &v)
{
    e.dialogos.aoExibirTela = [&](QDialog &d) {
        ++v.vezes;
        v.botoesDesabilitados =
            !tela.botaoGerar()->isEnabled() && !tela.botaoCancelar()->isEnabled();
        v.cursorNormal = QApplication::overrideCursor() == nullptr;
        // Only a JanelaVisualizacao gives page text; any other dialog is only counted.
        if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d)) {
            v.primeiraPagina = j->documento().paginas.front().textos();
            // Scans every page, so if several items are named totalGeral, the text of the last one
            // found is kept.
            for (const relatorio::Pagina &p : j->documento().paginas)
                for (const relatorio::ItemPagina &i : p.itens)
                    if (i.nome == QLatin1String("totalGeral"))
                        v.totalGeral = i.texto;
        }
        return QDialog::Accepted;
    };
}

void periodo(TFormBalMen &tela, QDate inicio, QDate fim)
{
    tela.dtInicio->setDate(inicio);
    tela.dtFim->setDate(fim);
}

// A printer that is never there, as on a machine with none installed.
struct SemImpressora
{
    // The factory writes its message into the out parameter and returns null. The failure test
    // expects exactly this message after the fixed sentence.
    SemImpressora()
    {
        relatorios::DefinirImpressora([](QString &erro) -> std::unique_ptr<QPrinter> {
            erro = QStringLiteral("Nenhuma impressora instalada.");
            return nullptr;
        });
    }
    // Passes an empty function on scope exit, as the printing tests do, so the missing printer
    // does not reach later tests.
    ~SemImpressora() { relatorios::DefinirImpressora({}); }
};

} // namespace

TEST(TelaBalancete, AbreComGruposResumoEStatusInicial)
{
    Estoque e;
    e.ledgerBalancete();
    // The trailing spaces in the group name do not appear in the expected entry, which is built
    // from a four-digit code and the name. The entries are ordered by code: 0002, 0007, 0010.
    e.grupo(7, QStringLiteral("DESCARTAVEIS   "));
    TFormBalMen tela(&e.l());
    EXPECT_EQ(tela.dtInicio->date(), QDate(2024, 3, 1));
    EXPECT_EQ(tela.dtFim->date(), QDate(2024, 3, 20));
    QStringList entradas;
    for (int i = 0; i < tela.cbGrupo->count(); ++i)
        entradas << tela.cbGrupo->itemText(i);
    EXPECT_EQ(entradas,
              (QStringList{QStringLiteral("Todos os grupos"), QStringLiteral("0002  -  BEBIDAS"),
                           QStringLiteral("0007  -  DESCARTAVEIS"),
                           QStringLiteral("0010  -  LATICINIOS")}));
    EXPECT_EQ(tela.resumo(),
              (QStringList{QStringLiteral("Periodo: 01/03/2024 a 20/03/2024"),
                           QStringLiteral("Grupo: Todos os grupos"),
                           QStringLiteral("Destino: visualizar antes de imprimir")}));
    EXPECT_EQ(tela.textoStatus(),
              QStringLiteral("Selecione o periodo e pressione Ctrl+Enter para gerar."));

    tela.cbGrupo->setCurrentIndex(3);
    tela.definirDestino(TelaRelatorioGuiada::Impressora);
    // mid(1) skips the period line, which this change leaves as it was.
    EXPECT_EQ(tela.resumo().mid(1), (QStringList{QStringLiteral("Grupo: 0010  -  LATICINIOS"),
                                                 QStringLiteral("Destino: impressora padrao")}));
    EXPECT_EQ(tela.textoStatus(),
              QStringLiteral("Opcoes atualizadas. Pressione Ctrl+Enter para gerar."));
}

TEST(TelaBalancete, SemConexaoATelaNaoECriada)
{
    Estoque e;
    e.l().Desconectar();
    // The cast gives the initializer list one element type. Both a null logon and a disconnected
    // one must make the constructor throw; reaching ADD_FAILURE means it did not throw.
    for (data::TLogon *logon : {static_cast<data::TLogon *>(nullptr), &e.l()}) {
        try {
            TFormBalMen tela(logon);
            ADD_FAILURE() << "screen created without a connection";
        } catch (const data::ErroDados &x) {
            EXPECT_EQ(x.mensagem(),
                      QStringLiteral("A conexao principal do sistema nao esta disponivel."));
        }
    }
}

TEST(TelaBalancete, GerarMostraAVisualizacaoComBotoesDesabilitados)
{
    Estoque e;
    e.ledgerBalancete();
    TFormBalMen tela(&e.l());
    Visualizacao v;
    observarVisualizacao(e, tela, v);
    tela.Gerar();
    // Uses ASSERT so the checks below never read v's default values after a missed preview.
    ASSERT_EQ(v.vezes, 1);
    ASSERT_FALSE(e.dialogos.registros.empty());
    EXPECT_EQ(e.dialogos.registros.back().tipo, QStringLiteral("tela"));
    EXPECT_EQ(e.dialogos.registros.back().texto, QStringLiteral("Visualizar Impressao"));
    EXPECT_TRUE(v.botoesDesabilitados);
    // The busy override cursor must already be gone while the preview is modal, not only after it
    // closes.
    EXPECT_TRUE(v.cursorNormal);
    EXPECT_TRUE(v.primeiraPagina.contains(QStringLiteral("MERCADO BOA VISTA LTDA")));
    EXPECT_EQ(v.totalGeral, QStringLiteral("7,55"));
    EXPECT_EQ(tela.textoStatus(), QStringLiteral("Balancete concluido."));
    EXPECT_EQ(tela.corStatus(), TelaRelatorioGuiada::corProgresso);
    EXPECT_TRUE(tela.botaoGerar()->isEnabled());
    EXPECT_TRUE(tela.botaoCancelar()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Again with one group: a report of its own, totals from zero.
    tela.cbGrupo->setCurrentIndex(tela.cbGrupo->findData(2));
    tela.Gerar();
    EXPECT_EQ(v.vezes, 2);
    EXPECT_EQ(v.totalGeral, QStringLiteral("34,40"));
}

TEST(TelaBalancete, PeriodoInvertidoAvisaSemConsultar)
{
    Estoque e;
    e.ledgerBalancete();
    TFormBalMen tela(&e.l());
    tela.show();
    periodo(tela, QDate(2024, 3, 21), QDate(2024, 3, 20));
    QStringList consultas;
    // Collects each query text that data::Consulta traces. It is cleared right after Gerar so
    // later code is not traced into this local list.
    data::Consulta::definirRastreio([&](const QString &t) { consultas << t; });
    tela.Gerar();
    data::Consulta::definirRastreio({});
    // An empty list shows that the period check runs before any query.
    EXPECT_TRUE(consultas.isEmpty());
    EXPECT_EQ(tela.textoStatus(),
              QStringLiteral("A data inicial deve ser menor ou igual a data final."));
    EXPECT_EQ(tela.corStatus(), TelaRelatorioGuiada::corProblema);
    ASSERT_EQ(e.dialogos.registros.size(), 1u);
    EXPECT_EQ(e.dialogos.registros[0].tipo, QStringLiteral("aviso"));
    EXPECT_EQ(e.dialogos.registros[0].texto,
              QStringLiteral("A data inicial nao pode ser maior que a data final."));
    // After the warning, the focus goes back to the start date so the user can correct it.
    EXPECT_EQ(tela.focusWidget(), tela.dtInicio);

    // Any option change brings the grey hint back.
    tela.dtInicio->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(tela.textoStatus(),
              QStringLiteral("Opcoes atualizadas. Pressione Ctrl+Enter para gerar."));
    EXPECT_EQ(tela.corStatus(), TelaRelatorioGuiada::corProgresso);
}

TEST(TelaBalancete, PeriodoSemMovimentoInformaENaoCriaRelatorio)
{
    Estoque e;
    e.ledgerBalancete();
    TFormBalMen tela(&e.l());
    // No ledger movement falls in January 2023, so Gerar stops with the information box instead of
    // building a report.
    periodo(tela, QDate(2023, 1, 1), QDate(2023, 1, 31));
    tela.Gerar();
    ASSERT_EQ(e.dialogos.registros.size(), 1u);
    EXPECT_EQ(e.dialogos.registros[0].tipo, QStringLiteral("informacao"));
    EXPECT_EQ(e.dialogos.registros[0].texto,
              QStringLiteral("Nao existem produtos para as opcoes selecionadas."));
    EXPECT_EQ(tela.textoStatus(),
              QStringLiteral("Nenhum movimento foi encontrado para o periodo."));
    EXPECT_EQ(tela.corStatus(), TelaRelatorioGuiada::corProblema);
    EXPECT_TRUE(tela.botaoGerar()->isEnabled());
}

// Errors of steps 3 to 9 end in the red failure line and the error box with the sentence,
// an empty line and the message.
TEST(TelaBalancete, FalhasMostramAFraseEAMensagem)
{
    // Each case prepares one failure on a fresh screen; mensagem is the text that should follow
    // the fixed sentence.
    struct Caso
    {
        const char *nome;
        std::function<void(Estoque &, TFormBalMen &)> preparar;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"sem empresa", [](Estoque &e, TFormBalMen &) { e.semEmpresa(); },
         QStringLiteral("Os dados da empresa nao foram encontrados.")},
        {"sem impressora",
         [](Estoque &, TFormBalMen &t) { t.definirDestino(TelaRelatorioGuiada::Impressora); },
         QStringLiteral("Nenhuma impressora instalada.")},
    };
    // Lives for the whole loop. Only the printer case asks for a printer; the other case keeps the
    // preview destination.
    SemImpressora semImpressora;
    for (const Caso &c : casos) {
        // A fresh fixture per case, so the dialog records start empty and semEmpresa does not
        // carry over to the next case.
        Estoque e;
        e.ledgerBalancete();
        TFormBalMen tela(&e.l());
        c.preparar(e, tela);
        tela.Gerar();
        ASSERT_EQ(e.dialogos.registros.size(), 1u) << c.nome;
        EXPECT_EQ(e.dialogos.registros[0].tipo, QStringLiteral("erro")) << c.nome;
        // Error box format: the fixed sentence, a blank line, then the step's message. For
        // example, "...mensal.\n\nNenhuma impressora instalada."
        EXPECT_EQ(e.dialogos.registros[0].texto,
                  QStringLiteral("Nao foi possivel gerar o balancete mensal.\n\n") + c.mensagem)
            << c.nome;
        EXPECT_EQ(tela.textoStatus(), QStringLiteral("Nao foi possivel gerar o balancete."));
        EXPECT_EQ(tela.corStatus(), TelaRelatorioGuiada::corProblema);
        EXPECT_TRUE(tela.botaoGerar()->isEnabled()) << c.nome;
        // The busy cursor must be restored on the failure path too.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.nome;
    }
}

TEST(TelaBalancete, DiretoParaAImpressoraNaoMostraVisualizacao)
{
    Estoque e;
    e.ledgerBalancete();
    const QString arquivo = e.banco.pasta() + QStringLiteral("/impresso.pdf");
    // This factory ignores the error parameter and returns a high-resolution PDF printer that
    // writes to arquivo.
    relatorios::DefinirImpressora([&](QString &) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(arquivo);
        return p;
    });
    TFormBalMen tela(&e.l());
    tela.definirDestino(TelaRelatorioGuiada::Impressora);
    tela.Gerar();
    // Cleared right after Gerar, because the factory captures the local arquivo by reference.
    relatorios::DefinirImpressora({});
    // No record at all: no preview was shown and no message box was raised.
    EXPECT_TRUE(e.dialogos.registros.empty());
    // A non-empty PDF shows the report was rendered to the printer, not only reported as done.
    EXPECT_TRUE(QFileInfo(arquivo).size() > 0);
    EXPECT_EQ(tela.textoStatus(), QStringLiteral("Balancete concluido."));
}
