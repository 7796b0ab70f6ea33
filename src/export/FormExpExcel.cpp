/*
 * Screen whose two buttons export the product or supplier list. Exportar opens the list's query on
 * a local Consulta, then writes it with GravarCsv to ArquivoDaLista while the progress bar follows
 * the rows written. It then reports the count and, on request, shows the written lines in
 * TFormVisao. During the work the cursor waits and both buttons are disabled, and a scope guard
 * undoes this on every return. Errors from opening or writing end the export with a message box.
 */
#include "export/FormExpExcel.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "export/FormVisao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace exportacao {

TFormExpExcel::TFormExpExcel(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Exportar para Excel"),
                    QStringLiteral("Gere arquivos CSV de produtos ou fornecedores")),
      FLogon(&data::TLogon::Exigir(logon))
{
    setObjectName(QStringLiteral("TFormExpExcel"));
    setWindowTitle(QStringLiteral("Exportar para Excel"));
    resize(640, 380);
    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(18, 14, 18, 14);
    auto *titulo = new QLabel(QStringLiteral("Escolha os dados para exportar"), corpo());
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    layout->addWidget(titulo);
    layout->addWidget(new QLabel(QStringLiteral("O arquivo sera gravado em ") +
                                     QDir::toNativeSeparators(platform::raiz()) +
                                     QStringLiteral(" e podera ser aberto no Excel."),
                                 corpo()));
    Status = new QLabel(QStringLiteral("Escolha o arquivo que deseja exportar."), corpo());
    Status->setObjectName(QStringLiteral("Status"));
    layout->addWidget(Status);
    auto *botoes = new QHBoxLayout;
    BotaoProdutos = new QPushButton(QStringLiteral("Exportar produtos"), corpo());
    BotaoFornecedores = new QPushButton(QStringLiteral("Exportar fornecedores"), corpo());
    for (QPushButton *b : {BotaoProdutos, BotaoFornecedores}) {
        b->setMinimumHeight(40);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    Progresso = new QProgressBar(corpo());
    Progresso->setValue(0);
    layout->addWidget(Progresso);
    layout->addStretch(1);
    // The hint matches tratarTecla, where Ctrl+Enter starts an export.
    definirDica(QStringLiteral("Esc fecha  |  Ctrl+Enter exporta"));
    adicionarBotao(QStringLiteral("Retornar"), false, true);
    // The lambdas supply the list, which the clicked signal does not carry.
    connect(BotaoProdutos, &QPushButton::clicked, this, [this] { Exportar(Lista::Produtos); });
    connect(BotaoFornecedores, &QPushButton::clicked, this,
            [this] { Exportar(Lista::Fornecedores); });
    BotaoProdutos->setFocus();
}

bool TFormExpExcel::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    // The main Return key and the keypad Enter both count.
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
        // Suppliers are exported only when their button has focus, and any other focus exports
        // products. Returning true keeps the key from the base screen, which handles every other
        // key.
        Exportar(focusWidget() == BotaoFornecedores ? Lista::Fornecedores : Lista::Produtos);
        return true;
    }
    return app::TelaBase::tratarTecla(origem, tecla);
}

void TFormExpExcel::Exportar(Lista lista)
{
    const bool produtos = lista == Lista::Produtos;
    auto &dialogos = platform::Dialogos::atual();
    // The query lives only for this call, and the viewer later gets the text lines kept in the
    // result instead.
    data::Consulta consulta(QStringLiteral("Exportacao"));
    try {
        // The query is opened before the cursor and buttons change, so a failed open returns with
        // nothing to restore.
        AbrirLista(*FLogon, consulta, lista);
    } catch (const data::ErroDados &e) {
        dialogos.mostrarMensagem(QStringLiteral("ATENCAO"),
                                 (produtos
                                      ? QStringLiteral("Erro ao consultar os produtos.\r\n")
                                      : QStringLiteral("Erro ao consultar os fornecedores.\r\n")) +
                                     e.mensagem(),
                                 QStringLiteral("1"));
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    BotaoProdutos->setEnabled(false);
    BotaoFornecedores->setEnabled(false);
    // The guard runs on every return below. Several paths already restored the cursor before a
    // message box so the box shows a normal cursor, and the overrideCursor check then keeps the
    // guard from restoring a second time.
    const auto fim = qScopeGuard([this] {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        BotaoProdutos->setEnabled(true);
        BotaoFornecedores->setEnabled(true);
    });
    Progresso->setValue(0);
    Status->setText(QStringLiteral("Preparando a exportacao de ") +
                    (produtos ? QStringLiteral("produtos") : QStringLiteral("fornecedores")) +
                    QStringLiteral("..."));
    // The export runs without returning to the event loop, so the label is painted now or it would
    // not show until the end.
    Status->repaint();

    // An empty query is reported after the status text is shown, and the cursor is restored first
    // for the message.
    if (consulta.vazia()) {
        QApplication::restoreOverrideCursor();
        dialogos.mostrarMensagem(QStringLiteral("ATENCAO"),
                                 QStringLiteral("Nenhum registro encontrado para exportar."),
                                 QStringLiteral("1"));
        return;
    }
    ResultadoExportacao resultado;
    try {
        // The maximum is the record count, and each callback sets the rows written and paints at
        // once for the same reason as the status label.
        Progresso->setMaximum(consulta.totalRegistros());
        resultado = GravarCsv(consulta, ArquivoDaLista(lista), [this](int escritos) {
            Progresso->setValue(escritos);
            Progresso->repaint();
        });
    } catch (const data::ErroDados &e) {
        QApplication::restoreOverrideCursor();
        Status->setText(QStringLiteral("Nao foi possivel concluir a exportacao."));
        dialogos.mostrarMensagem(QStringLiteral("ATENCAO"),
                                 QStringLiteral("Erro ao gravar o arquivo.\r\n") + e.mensagem(),
                                 QStringLiteral("1"));
        return;
    }
    QString status =
        QString::number(resultado.registros) + QStringLiteral(" registros exportados.");
    // Windows-1252 has no place for some characters (an emoji in a name): say how many.
    if (resultado.semEquivalente > 0)
        status += QStringLiteral(" %1 caractere(s) sem equivalente no Excel gravado(s) como \"?\".")
                      .arg(resultado.semEquivalente);
    Status->setText(status);
    QApplication::restoreOverrideCursor();
    const QString resposta = dialogos.mostrarMensagem(
        QStringLiteral("ATENCAO"),
        QStringLiteral("Arquivo gravado com sucesso:\r\n") +
            QDir::toNativeSeparators(resultado.arquivo) + QStringLiteral("\r\nDeseja visualizar?"),
        QStringLiteral("2"), QStringLiteral("1"));
    // Only the answer "S" opens the viewer, with the written lines, header first.
    if (resposta == QLatin1String("S")) {
        TFormVisao visao(resultado.linhas, this);
        dialogos.exibirModal(visao);
    }
}

} // namespace exportacao
