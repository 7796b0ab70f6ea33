/*
 * Shows the message dialog behind DialogosApp::mostrarMensagem. It cleans the text and picks an
 * alert, confirmation, success or information look from the title and highlight. It then sizes a
 * read-only text area to the text within screen limits. A tipo of "1" makes a single OK dialog,
 * and anything else makes a Sim/Não question. Buttons, Enter, Esc and closing all end in responder
 * or closeEvent, which record "S" or "N" once for the caller to read.
 */
#include "app/FormMensagem.h"

#include "app/Cores.h"
#include "data/Sessao.h"
#include "platform/Fontes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace app {

namespace {

// Round white icon with one glyph, on the header's colour.
class IconeMensagem : public QWidget
{
public:
    IconeMensagem(const QString &glifo, QWidget *pai) : QWidget(pai), FGlifo(glifo)
    {
        setFixedSize(46, 46);
    }

protected:
    // Fills the square with the session's title colour, then draws a white circle inset 5 pixels
    // with the glyph centred on it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), CorQt(data::Sessao().CorTitulo));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(rect().adjusted(5, 5, -5, -5));
        QFont f(platform::FonteTela());
        f.setPointSize(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, FGlifo);
    }

private:
    QString FGlifo;
};

} // namespace

TTipoMensagemVisual TFormMensagem::EscolherVisual(const QString &titulo, const QString &destaque,
                                                  bool somenteOk)
{
    const QString texto = (titulo.trimmed() + QLatin1Char(' ') + destaque.trimmed()).toUpper();
    // Keywords are matched on the upper-cased title plus highlight, and the alert test runs first:
    // "Erro ao concluir" is an alert although it contains CONCLU. A highlight of exactly "1"
    // forces the alert look.
    if (destaque.trimmed() == QLatin1String("1") || texto.contains(QLatin1String("ALERTA")) ||
        texto.contains(QLatin1String("ATEN")) || texto.contains(QLatin1String("ERRO")))
        return TTipoMensagemVisual::tmAlerta;
    if (texto.contains(QLatin1String("SUCESS")) || texto.contains(QLatin1String("CONCLU")))
        return TTipoMensagemVisual::tmSucesso;
    // With no keyword, an OK-only message is shown as information and a question as confirmation.
    return somenteOk ? TTipoMensagemVisual::tmInformacao : TTipoMensagemVisual::tmConfirmacao;
}

QString TFormMensagem::Glifo(TTipoMensagemVisual visual)
{
    switch (visual) {
    case TTipoMensagemVisual::tmAlerta:
        return QStringLiteral("!");
    case TTipoMensagemVisual::tmConfirmacao:
        return QStringLiteral("?");
    case TTipoMensagemVisual::tmSucesso:
        return QStringLiteral("✓");
    case TTipoMensagemVisual::tmInformacao:
        break;
    }
    return QStringLiteral("i");
}

static QString subtituloDe(TTipoMensagemVisual visual)
{
    switch (visual) {
    case TTipoMensagemVisual::tmAlerta:
        return QStringLiteral("Esta mensagem requer sua atenção.");
    case TTipoMensagemVisual::tmConfirmacao:
        return QStringLiteral("Revise as informações antes de continuar.");
    case TTipoMensagemVisual::tmSucesso:
        return QStringLiteral("Operação concluída.");
    case TTipoMensagemVisual::tmInformacao:
        break;
    }
    return QStringLiteral("Informação do sistema.");
}

QString TFormMensagem::LimparTexto(const QString &texto)
{
    QString normalizado = texto;
    // CRLF and lone CR both become LF before splitting.
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas;
    for (QString linha : normalizado.split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        // Bars, and the spaces right after them, are stripped from each end: "| Total: 5 |"
        // becomes "Total: 5". A bar that follows those spaces stays, so "| |x" gives "|x".
        while (linha.startsWith(QLatin1Char('|')))
            linha.remove(0, 1);
        while (!linha.isEmpty() && linha.at(0).isSpace())
            linha.remove(0, 1);
        while (linha.endsWith(QLatin1Char('|')))
            linha.chop(1);
        while (!linha.isEmpty() && linha.back().isSpace())
            linha.chop(1);
        linhas << linha;
    }
    // Blank lines are dropped only at the start and end; blank lines between paragraphs stay.
    while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty())
        linhas.removeFirst();
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    QString resultado = linhas.join(QLatin1Char('\n'));
    while (!resultado.isEmpty() && (resultado.back().isSpace()))
        resultado.chop(1);
    // Never returns an empty string: when nothing is left, the result is a single space.
    return resultado.isEmpty() ? QStringLiteral(" ") : resultado;
}

TFormMensagem::TFormMensagem(const QString &titulo, const QString &texto, const QString &tipo,
                             const QString &destaque, QWidget *pai)
    : TelaBase(pai, titulo.trimmed().isEmpty() ? QStringLiteral("Mensagem") : titulo.trimmed()),
      FSomenteOk(tipo.trimmed() == QLatin1String("1")),
      FTipoVisual(EscolherVisual(titulo, destaque, FSomenteOk))
{
    setObjectName(QStringLiteral("TFormMensagem"));
    setWindowTitle(QStringLiteral("Mensagem do sistema"));
    definirFecharVisivel(false);
    definirSubtitulo(subtituloDe(FTipoVisual));
    rotuloTitulo()->setTextFormat(Qt::PlainText);
    FIcone = new IconeMensagem(Glifo(FTipoVisual), this);
    definirIconeCabecalho(FIcone);

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(24, 24, 24, 24);
    FMemo = new QPlainTextEdit(corpo());
    FMemo->setReadOnly(true);
    FMemo->setFrameShape(QFrame::NoFrame);
    FMemo->setPlainText(LimparTexto(texto));
    FMemo->moveCursor(QTextCursor::Start);
    FMemo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; font-family: '%1';"
                                        " font-size: 10pt; padding: 4px; }")
                             .arg(platform::FonteTela()));
    l->addWidget(FMemo);

    FPrimeiro = adicionarBotao(FSomenteOk ? QStringLiteral("OK") : QStringLiteral("Sim"), true);
    FSegundo = adicionarBotao(QStringLiteral("Não"));
    // In OK-only mode the Não button exists but stays hidden.
    FSegundo->setVisible(!FSomenteOk);
    definirDica(FSomenteOk ? QStringLiteral("Enter ou Esc para fechar")
                           : QStringLiteral("Enter confirma  ·  Esc cancela"));
    connect(FPrimeiro, &QPushButton::clicked, this,
            [this] { responder(QStringLiteral("S"), true); });
    connect(FSegundo, &QPushButton::clicked, this,
            [this] { responder(QStringLiteral("N"), false); });
    // This is the answer if the dialog ends without one being chosen: "S" for OK-only, "N" for a
    // question.
    FResposta = FSomenteOk ? QStringLiteral("S") : QStringLiteral("N");
    setFixedWidth(520);
    ajustarAltura();
}

void TFormMensagem::ajustarAltura()
{
    const int larguraTexto = 520 - 12 - 48 - 16 - 8;
    const QFontMetrics fm(FMemo->font());
    const int medida =
        fm.boundingRect(QRect(0, 0, larguraTexto, 100000), Qt::TextWordWrap, FMemo->toPlainText())
            .height();
    // The wanted height is the wrapped text height plus 12, at least 64. The room allowed is the
    // screen height less header, actions and 120, kept between 120 and 300. With 800 pixels free,
    // a 60 header and 50 actions, the room is 300, so a text measuring 500 gets a 300-pixel memo
    // and a scroll bar.
    const int desejada = qMax(medida + 12, 64);
    QScreen *tela = QGuiApplication::primaryScreen();
    const int areaAltura = tela ? tela->availableGeometry().height() : 768;
    const int cabecalhoAltura = cabecalho()->sizeHint().height();
    const int acoesAltura = bandaAcoes()->sizeHint().height();
    const int disponivel = qBound(120, areaAltura - cabecalhoAltura - acoesAltura - 120, 300);
    FAlturaMemo = qMin(desejada, disponivel);
    FRolagem = desejada > FAlturaMemo;
    FMemo->setFixedHeight(FAlturaMemo);
    FMemo->setVerticalScrollBarPolicy(FRolagem ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The window height is fixed to header, actions and memo plus 68.
    setFixedHeight(cabecalhoAltura + acoesAltura + FAlturaMemo + 68);
}

bool TFormMensagem::barraDeRolagem() const
{
    return FRolagem;
}

void TFormMensagem::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    // Centres on the parent's top-level window; with no parent it keeps its position.
    if (QWidget *principal = parentWidget() ? parentWidget()->window() : nullptr)
        move(principal->geometry().center() - QPoint(width() / 2, height() / 2));
    FPrimeiro->setFocus();
}

void TFormMensagem::responder(const QString &resposta, bool aceitar)
{
    // Only the first answer sticks, so a later close or key cannot overwrite it.
    if (!FRespostaDefinida) {
        FRespostaDefinida = true;
        FResposta = resposta;
    }
    // A refusal calls QDialog::reject directly rather than the virtual reject().
    if (aceitar)
        accept();
    else
        QDialog::reject();
}

bool TFormMensagem::tratarTecla(QWidget *, QKeyEvent *tecla)
{
    // Enter always answers "S" and accepts. Esc answers "S" and accepts for OK-only, and answers
    // "N" and rejects for a question. Returning true consumes the key; other keys pass on.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        responder(QStringLiteral("S"), true);
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        responder(FSomenteOk ? QStringLiteral("S") : QStringLiteral("N"), FSomenteOk);
        return true;
    }
    return false;
}

void TFormMensagem::closeEvent(QCloseEvent *evento)
{
    // Closing without an answer records the same default as Esc.
    if (!FRespostaDefinida) {
        FRespostaDefinida = true;
        FResposta = FSomenteOk ? QStringLiteral("S") : QStringLiteral("N");
    }
    TelaBase::closeEvent(evento);
}

} // namespace app
