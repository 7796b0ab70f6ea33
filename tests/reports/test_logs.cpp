/*
 * Tests the system log report by filling the logs table, capturing the document that TFormLogs
 * shows in its preview, and checking the printed events, their order, the headings and a full
 * rendering. The Log fixture inserts the rows and installs a dialog hook, so each Confirmar that
 * opens a preview stores its document in visto. eventos() then reads the events back from that
 * document. The session object returned by data::Sessao() keeps its values between calls, so tests
 * that set the company name clear it again.
 */
#include "FixtureBalancete.h"

#include "data/Sessao.h"
#include "reports/FormLogs.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaVisualizacao.h"

#include <QPushButton>

#include <gtest/gtest.h>

using relatorios::TFormLogs;
using relatorios::teste::Estoque;

namespace {

struct Log
{
    Estoque e;
    relatorio::Documento visto;

    // Inserts linhas rows with the same date and user, and descriptions padded to three digits, so
    // i = 7 gives "EVENTO 007". With 0 no row is inserted and the table stays empty.
    explicit Log(int linhas)
    {
        for (int i = 1; i <= linhas; ++i)
            e.l().Executar(
                QStringLiteral("insert into logs (id, data, historico, usuario) "
                               "values (gen_id(logs, 1), :D, :H, :U)"),
                {{QStringLiteral("D"), QStringLiteral("01/03/24 08:00:00")},
                 {QStringLiteral("H"), QStringLiteral("EVENTO %1").arg(i, 3, 10, QLatin1Char('0'))},
                 {QStringLiteral("U"), QStringLiteral("ANA")}});
        // Replaces the real dialog display. Only a preview window overwrites visto, and Accepted
        // lets the screen carry on as if the user closed the preview.
        e.dialogos.aoExibirTela = [this](QDialog &d) {
            if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d))
                visto = j->documento();
            return QDialog::Accepted;
        };
    }

    // Descriptions in the order printed, over every page.
    QStringList eventos() const
    {
        QStringList r;
        // Walks pages in order and keeps only texts with the event prefix, which drops the
        // headings and the company line.
        for (const relatorio::Pagina &p : visto.paginas)
            for (const QString &t : p.textos())
                if (t.startsWith(QStringLiteral("EVENTO ")))
                    r << t;
        return r;
    }
};

} // namespace

// With 150 rows the default option keeps the 100 newest, newest first: the first is 150 and the
// last is 150 − 99 = 51.
TEST(RelatorioLog, UltimosCemDosMaisNovosParaOsMaisAntigos)
{
    Log log(150);
    data::Sessao().DadosEmpresa.Nome = QStringLiteral("MERCADO BOA VISTA LTDA");
    TFormLogs tela(&log.e.l());
    EXPECT_EQ(tela.windowTitle(), QStringLiteral(":: Relatorio de Log do Sistema"));
    tela.Confirmar();
    const QStringList eventos = log.eventos();
    ASSERT_EQ(eventos.size(), 100);
    EXPECT_EQ(eventos.front(), QStringLiteral("EVENTO 150"));
    EXPECT_EQ(eventos.back(), QStringLiteral("EVENTO 051"));
    EXPECT_TRUE(
        log.visto.paginas.front().contem(QStringLiteral("Empresa.:MERCADO BOA VISTA LTDA")));
    // The confirm button must be usable again after a generation.
    EXPECT_TRUE(tela.botaoConfirmar()->isEnabled());

    // After option 2 the next Confirmar replaces visto with a document holding all 150 events.
    tela.definirOpcao(2);
    tela.Confirmar();
    EXPECT_EQ(log.eventos().size(), 150);
    // Cleared so that later tests sharing the session do not print this name.
    data::Sessao().DadosEmpresa.Nome.clear();
}

// An empty log still yields exactly one page carrying the title and every column heading.
TEST(RelatorioLog, LogVazioImprimeOsCabecalhos)
{
    Log log(0);
    TFormLogs tela(&log.e.l());
    tela.Confirmar();
    ASSERT_EQ(log.visto.totalPaginas(), 1);
    const relatorio::Pagina &p = log.visto.paginas.front();
    for (const char *titulo :
         {"Relatório de Controle de Acesso do Sistema", "Data/Hora", "Usuario", "Historico"})
        EXPECT_TRUE(p.contem(QString::fromUtf8(titulo))) << titulo;
    EXPECT_TRUE(log.eventos().isEmpty());
}

// The rows as the program writes them (exit, product save, a movement whose description fills
// all 60 characters of its column), printed through the screen, against the checked-in
// rendering: column positions, the company line, the heading and the newest-first order.
TEST(RelatorioLog, RenderizacaoDeUmLogPequenoConfereComOEsperado)
{
    Log log(0);
    const struct
    {
        int minuto;
        const char *usuario;
        const char *historico;
    } linhas[] = {
        {0, "ANA", "Alt/Cad Produto"},
        {5, "JOAO", "MOV ENTRADA 000012 QTD 24,5 NF 44712 FORNEC MOINHO BOA VISTA"},
        {9, "ANA", "Saiu do sistema nessa data e hora"},
    };
    for (const auto &l : linhas) {
        // Fixes the clock before each RegistrarLog, so the rows are stamped 17:00:30, 17:05:30 and
        // 17:09:30 on 19/03/2024 under the session user set next.
        platform::Relogio::fixar(QDateTime(QDate(2024, 3, 19), QTime(17, l.minuto, 30)));
        data::Sessao().UsuarioLogado = QString::fromLatin1(l.usuario);
        log.e.l().RegistrarLog(QString::fromLatin1(l.historico));
    }
    // Restores the fixture's fixed time, so the print time on the page matches the stored file.
    platform::Relogio::fixar(relatorios::teste::agoraFixo());
    data::Sessao().UsuarioLogado.clear();
    data::Sessao().DadosEmpresa.Nome = QStringLiteral("Padaria Pão Quente");
    TFormLogs tela(&log.e.l());
    tela.Confirmar();
    // Cleared before the ASSERT below, because a failing ASSERT returns early and would leave the
    // name set.
    data::Sessao().DadosEmpresa.Nome.clear();
    ASSERT_EQ(log.visto.totalPaginas(), 1);
    // The plain-text export is compared line for line with the stored expected file.
    relatorios::teste::ConferirComEsperado(relatorio::exportarTexto(log.visto),
                                           QStringLiteral("relatorio_log.txt"));
}
