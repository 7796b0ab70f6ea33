/*
 * Prints a purchase summary for a date range. The dialog checks the range, then GerarResumoCompras
 * opens the summary query into the dialog's FCompras, builds the report document from it, and the
 * document goes to the preview. GerarResumoCompras answers false for a period without purchases,
 * so the caller can tell the user instead of showing an empty report. The wait cursor and the
 * disabled print button cover the query and report work and are undone on each way out.
 */
#include "purchasing/FormResumo.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "purchasing/FormResumoQui.h"
#include "reports/Producao.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace compras {

bool GerarResumoCompras(data::TLogon &logon, data::Consulta &consulta, const QDate &inicio,
                        const QDate &fim, const QString &empresa, relatorio::Documento &saida)
{
    // Both bounds are passed as the start of their day; AbrirResumoCompras decides how the final
    // day counts.
    data::AbrirResumoCompras(logon, &consulta, inicio.startOfDay(), fim.startOfDay());
    // Nothing is built for an empty period, and saida is left as it was.
    if (consulta.vazia())
        return false;
    TFormResumoQui relatorio;
    const QString formato = QStringLiteral("dd/MM/yy");
    // The subtitle gives the period with two-digit years, from inicio to fim.
    relatorio.Configurar(&consulta, empresa,
                         QStringLiteral("Periodo de ") + inicio.toString(formato) +
                             QStringLiteral(" a ") + fim.toString(formato));
    saida = relatorio.Gerar();
    return true;
}

TFormResumo::TFormResumo(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Resumo de Compras")), FLogon(logon)
{
    setObjectName(QStringLiteral("TFormResumo"));
    resize(459, 241);
    // Enter moves between the date fields the way Tab does.
    definirEnterComoTab(true);
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(20, 16, 20, 10);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Periodo de"), corpo()));
    const QDate hoje = platform::Relogio::hoje();
    // The range opens on the last 30 days, ending today by the platform clock.
    DataInicial = new QDateEdit(hoje.addDays(-30), corpo());
    DataFinal = new QDateEdit(hoje, corpo());
    for (QDateEdit *d : {DataInicial, DataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    linha->addWidget(DataInicial, 1);
    linha->addWidget(new QLabel(QStringLiteral("a"), corpo()));
    linha->addWidget(DataFinal, 1);
    l->addLayout(linha);
    l->addStretch(1);
    BotaoImprimir = adicionarBotao(QStringLiteral("&Imprimir"), true);
    BotaoRetornar = adicionarBotao(QStringLiteral("Retornar"), false, true);
    connect(BotaoImprimir, &QPushButton::clicked, this, &TFormResumo::Imprimir);
    connect(BotaoRetornar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormResumo::Imprimir()
{
    auto &dialogos = platform::Dialogos::atual();
    // A reversed range is refused before any query runs; equal dates are accepted.
    if (DataInicial->date() > DataFinal->date()) {
        dialogos.caixa(platform::TipoCaixa::Aviso, windowTitle(),
                       QStringLiteral("A data final nao pode ser menor que a data inicial."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BotaoImprimir->setEnabled(false);
    // restaurar undoes the cursor and button on the empty and error paths; the success path undoes
    // them separately, around the preview.
    const auto restaurar = [this] {
        QApplication::restoreOverrideCursor();
        BotaoImprimir->setEnabled(true);
    };
    try {
        // Data errors raised here or while building the report end in the error box below.
        data::TLogon &logon = data::TLogon::Exigir(
            FLogon, QStringLiteral("A conexao principal do sistema nao esta disponivel."));
        relatorio::Documento documento;
        if (!GerarResumoCompras(logon, FCompras, DataInicial->date(), DataFinal->date(),
                                data::Sessao().DadosEmpresa.Nome, documento)) {
            restaurar();
            dialogos.caixa(platform::TipoCaixa::Informacao, windowTitle(),
                           QStringLiteral("Nao existem compras para o periodo informado."));
            return;
        }
        // The wait cursor is removed before the preview opens, while the button stays disabled
        // until ExibirVisualizacao returns.
        QApplication::restoreOverrideCursor();
        relatorios::ExibirVisualizacao(std::move(documento), this);
        BotaoImprimir->setEnabled(true);
    } catch (const data::ErroDados &e) {
        restaurar();
        dialogos.caixa(platform::TipoCaixa::Erro, windowTitle(),
                       QStringLiteral("Nao foi possivel gerar o resumo de compras.\n\n") +
                           e.mensagem());
    }
    // The query is closed after the preview or an error; the two early returns above leave before
    // this line.
    FCompras.fechar();
}

} // namespace compras
