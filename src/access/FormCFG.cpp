/*
 * Builds a dialog that shows and saves one company-wide switch: whether an exit that would leave
 * stock negative is refused. The constructor lays out the checkbox and a status line and connects
 * the buttons. The stored value is read only on the first show, through carregar and the member
 * query FConsulta, and Confirmar writes the checkbox state back through the same query. After each
 * database call FConsulta.fechar() runs, whether the call succeeded or raised ErroDados, and
 * errors go to a message box instead of being passed on.
 */
#include "access/FormCFG.h"

#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace acesso {

TFormCFG::TFormCFG(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Configuracao do sistema"),
                    QStringLiteral("Defina as regras utilizadas no controle de estoque")),
      FLogon(logon)
{
    // The connection is checked before any widget exists, so a missing connection stops
    // construction right away.
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormCFG"));
    setWindowTitle(QStringLiteral("Configuracao do Sistema"));
    resize(640, 360);

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(24, 18, 24, 18);
    auto *secao = new QLabel(QStringLiteral("Controle de estoque"), corpo());
    secao->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    auto *orientacao = new QLabel(QStringLiteral("Configure o comportamento quando uma saida "
                                                 "superar o saldo atual."),
                                  corpo());
    orientacao->setWordWrap(true);
    orientacao->setStyleSheet(QStringLiteral("color: #5e626b;"));
    CheckBloqueio =
        new QCheckBox(QStringLiteral("Nao permitir saida que deixe o estoque negativo"), corpo());
    LinhaStatus = new QLabel(QStringLiteral("Carregando a configuracao..."), corpo());
    LinhaStatus->setWordWrap(true);
    l->addWidget(secao);
    l->addWidget(orientacao);
    l->addSpacing(10);
    l->addWidget(CheckBloqueio);
    l->addWidget(LinhaStatus);
    l->addStretch(1);

    definirDica(QStringLiteral("Esc fecha  |  Ctrl+Enter confirma"));
    BotaoCancelar = adicionarBotao(QStringLiteral("Cancelar"), false, true);
    BotaoConfirmar = adicionarBotao(QStringLiteral("Confirmar"), true);
    connect(BotaoConfirmar, &QPushButton::clicked, this, &TFormCFG::Confirmar);
    // QCheckBox::clicked fires only on user action, not on setChecked, so carregar calls
    // atualizarStatus itself after loading.
    connect(CheckBloqueio, &QCheckBox::clicked, this, &TFormCFG::atualizarStatus);
}

void TFormCFG::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    // FCarregado makes the read happen once: hiding and showing the dialog again keeps what the
    // user checked instead of reloading it.
    if (!FCarregado) {
        FCarregado = true;
        carregar();
    }
    CheckBloqueio->setFocus();
}

void TFormCFG::carregar()
{
    // On failure the checkbox keeps its default unchecked state and the status line reports the
    // failure; the dialog stays open and Confirmar can still write.
    try {
        CheckBloqueio->setChecked(data::EmpresaBloqueiaSaldoNegativo(*FLogon, &FConsulta));
        atualizarStatus();
    } catch (const data::ErroDados &e) {
        LinhaStatus->setText(QStringLiteral("Nao foi possivel carregar a configuracao."));
        app::MostrarMensagem(QStringLiteral("ATENCAO"),
                             QStringLiteral("Erro ao consultar a configuracao.\r\n") + e.mensagem(),
                             QStringLiteral("1"));
    }
    FConsulta.fechar();
}

void TFormCFG::atualizarStatus()
{
    LinhaStatus->setText(CheckBloqueio->isChecked()
                             ? QStringLiteral("Saidas que deixem o estoque negativo serao "
                                              "bloqueadas.")
                             : QStringLiteral("O sistema permitira saidas mesmo sem saldo em "
                                              "estoque."));
}

void TFormCFG::Confirmar()
{
    BotaoConfirmar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The error text is held in an optional so that the query is closed, the cursor restored and
    // the button re-enabled before the message box appears. On success accept() closes the dialog;
    // on failure it stays open with the user's choice.
    std::optional<QString> erro;
    try {
        data::AtualizarBloqueioSaldoNegativo(*FLogon, &FConsulta, CheckBloqueio->isChecked());
    } catch (const data::ErroDados &e) {
        erro = e.mensagem();
    }
    FConsulta.fechar();
    QApplication::restoreOverrideCursor();
    BotaoConfirmar->setEnabled(true);
    if (erro)
        app::MostrarMensagem(QStringLiteral("ATENCAO"),
                             QStringLiteral("Erro ao gravar a configuracao.\r\n") + *erro,
                             QStringLiteral("1"));
    else
        accept();
}

} // namespace acesso
