/*
 * Builds the frame shared by the program's screens and gives the window the first say over the
 * keyboard. The constructor lays out header, body and action band and paints the theme so the
 * layouts size with its fonts. showEvent remembers the window that had the keyboard, repaints,
 * fits the window to the screen, rounds it and installs it as an application-wide event filter;
 * hideEvent removes the filter and hands the keyboard back. Meanwhile eventFilter passes key
 * presses of this window's widgets to tratarTecla, which serves routed Enter through rotaDe and
 * seguirRota, and drags the window by its header.
 */
#include "app/TelaBase.h"

#include "app/Arredondador.h"
#include "app/Cores.h"
#include "data/Sessao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace app {

// Defined here because the header only declares QAbstractButton: turning botao into the QWidget*
// field Alvo needs the full class, which this file includes.
RotaEnter Acionar(QWidget *campo, QAbstractButton *botao, std::function<bool()> conferir)
{
    return {campo, RotaEnter::Acao::Acionar, botao, std::move(conferir)};
}

namespace {

// A null widget counts as unable, so an Avancar row without Alvo falls through to the walk over
// the table in seguirRota; hidden, disabled and NoFocus widgets are passed over the same way.
bool podeReceberFoco(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

QString CssCor(int corWindows)
{
    return CorQt(corWindows).name();
}

TelaBase::TelaBase(QWidget *pai, const QString &titulo, const QString &subtitulo) : QDialog(pai)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(titulo);
    setObjectName(QStringLiteral("TelaBase"));

    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(6, 6, 6, 6);
    externo->setSpacing(0);

    FCabecalho = new QFrame(this);
    FCabecalho->setObjectName(QStringLiteral("cabecalho"));
    auto *cab = new QHBoxLayout(FCabecalho);
    cab->setContentsMargins(18, 10, 10, 10);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    FTitulo = new QLabel(titulo, FCabecalho);
    FTitulo->setObjectName(QStringLiteral("titulo"));
    FSubtitulo = new QLabel(subtitulo, FCabecalho);
    FSubtitulo->setObjectName(QStringLiteral("subtitulo"));
    FSubtitulo->setVisible(!subtitulo.isEmpty());
    textos->addWidget(FTitulo);
    textos->addWidget(FSubtitulo);
    cab->addLayout(textos, 1);
    FFechar = new QPushButton(QStringLiteral("X"), FCabecalho);
    FFechar->setObjectName(QStringLiteral("fechar"));
    // The X takes no focus, so Tab and Enter routes never stop on it and it closes the screen only
    // by a click.
    FFechar->setFocusPolicy(Qt::NoFocus);
    FFechar->setFixedSize(30, 30);
    FFechar->setAutoDefault(false);
    connect(FFechar, &QPushButton::clicked, this, &TelaBase::reject);
    cab->addWidget(FFechar, 0, Qt::AlignTop);
    FCabecalho->installEventFilter(this);
    externo->addWidget(FCabecalho);

    FCorpo = new QFrame(this);
    FCorpo->setObjectName(QStringLiteral("corpo"));
    externo->addWidget(FCorpo, 1);

    FAcoes = new QFrame(this);
    FAcoes->setObjectName(QStringLiteral("acoes"));
    auto *acoes = new QHBoxLayout(FAcoes);
    acoes->setContentsMargins(18, 10, 18, 10);
    FDica = new QLabel(FAcoes);
    FDica->setObjectName(QStringLiteral("dica"));
    acoes->addWidget(FDica);
    FSituacao = new QLabel(FAcoes);
    FSituacao->setObjectName(QStringLiteral("situacao"));
    // A long line of what was booked never widens the screen.
    FSituacao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    acoes->addWidget(FSituacao, 1);
    FBotoes = new QHBoxLayout;
    FBotoes->setSpacing(8);
    acoes->addLayout(FBotoes);
    externo->addWidget(FAcoes);
    // Fonts of the theme count in the sizes the layouts compute, so they are set from the start.
    TelaBase::aplicarTema();
}

TelaBase::~TelaBase()
{
    qApp->removeEventFilter(this);
}

void TelaBase::aoSairDoCampo(QLineEdit *campo, std::function<void()> acao)
{
    connect(campo, &QLineEdit::editingFinished, &FCamposVivos, std::move(acao));
}

QPushButton *TelaBase::adicionarBotao(const QString &texto, bool padrao, bool cancelar)
{
    auto *b = new QPushButton(texto, FAcoes);
    b->setMinimumHeight(32);
    // autoDefault off keeps a focused button from becoming the dialog's default; only the one
    // marked padrao is default, and it is what Ctrl+Enter presses in tratarTecla. With several
    // padrao buttons the last one is kept.
    b->setAutoDefault(false);
    b->setDefault(padrao);
    if (padrao)
        FBotaoPadrao = b;
    // A cancel button closes through reject, so the screen's podeFechar can still refuse.
    if (cancelar) {
        FBotaoCancelar = b;
        connect(b, &QPushButton::clicked, this, &TelaBase::reject);
    }
    FBotoes->addWidget(b);
    return b;
}

void TelaBase::definirDica(const QString &dica)
{
    FDica->setText(dica);
}

void TelaBase::definirSituacao(const QString &texto)
{
    FSituacao->setText(texto);
}

QString TelaBase::situacao() const
{
    return FSituacao->text();
}

void TelaBase::definirSubtitulo(const QString &subtitulo)
{
    FSubtitulo->setText(subtitulo);
    FSubtitulo->setVisible(!subtitulo.isEmpty());
}

void TelaBase::definirArredondamento(int raio, bool comBorda)
{
    FRaio = raio;
    FComBorda = comBorda;
}

void TelaBase::definirFecharVisivel(bool visivel)
{
    FFechar->setVisible(visivel);
}

void TelaBase::definirIconeCabecalho(QWidget *icone)
{
    auto *cab = static_cast<QHBoxLayout *>(FCabecalho->layout());
    icone->setParent(FCabecalho);
    cab->insertWidget(0, icone, 0, Qt::AlignVCenter);
}

void TelaBase::adicionarAoCabecalho(QWidget *widget)
{
    auto *cab = static_cast<QHBoxLayout *>(FCabecalho->layout());
    widget->setParent(FCabecalho);
    cab->insertWidget(cab->indexOf(FFechar), widget, 0, Qt::AlignVCenter);
}

void TelaBase::definirBandaAcoesVisivel(bool visivel)
{
    FAcoes->setVisible(visivel);
}

// Esc, the X and each cancel button land here; QDialog::reject, which closes the window, runs only
// when podeFechar agrees.
void TelaBase::reject()
{
    if (podeFechar())
        QDialog::reject();
}

void TelaBase::aplicarTema()
{
    const data::TSessao &s = data::Sessao();
    // A CorFundo of zero means no background was chosen: the body then takes a colour derived from
    // the border by ClarearCor with 80.
    aplicarCores(s.CorBorda, s.CorFundo ? s.CorFundo : ClarearCor(s.CorBorda, 80), s.CorTitulo);
}

void TelaBase::aplicarCores(int corBorda, int fundo, int corTitulo)
{
    // Each call replaces the window's whole sheet. "app--TelaBase" is Qt's style sheet spelling of
    // app::TelaBase and also matches subclasses; %1 paints the window itself, seen in the 6-pixel
    // margin around the bands, %2 the header and %3 the body and the action band.
    setStyleSheet(
        QStringLiteral("app--TelaBase { background: %1; }"
                       "#cabecalho { background: %2; border-top-left-radius: 10px;"
                       "  border-top-right-radius: 10px; }"
                       "#titulo { color: white; font-size: 15pt; font-weight: 600; }"
                       "#subtitulo { color: white; }"
                       "#fechar { color: white; background: transparent; border: none;"
                       "  font-weight: bold; font-size: 12pt; }"
                       "#fechar:hover { background: rgba(255,255,255,40); border-radius: 4px; }"
                       "#corpo { background: %3; }"
                       "#acoes { background: %3; border-bottom-left-radius: 10px;"
                       "  border-bottom-right-radius: 10px; }"
                       "#dica { color: #5e626b; }"
                       "#situacao { color: #1b5e20; font-weight: 600; padding-left: 16px; }"
                       "#painelLista, #painelEditor { background: white; border-radius: 10px; }")
            .arg(CssCor(corBorda), CssCor(corTitulo), CssCor(fundo)));
}

void TelaBase::ajustarAreaDeTrabalho()
{
    QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // The size only ever shrinks, then the window is centred on the free area: a 1000x600 screen
    // on a 1366x728 area keeps its size and gets its corner at the area's centre minus (500, 300);
    // on an 800x600 area it becomes 800x600.
    QSize tamanho = size().boundedTo(area.size());
    resize(tamanho);
    move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
}

void TelaBase::showEvent(QShowEvent *evento)
{
    // Read while this window is being shown: the active window is normally the one that opened it,
    // and when there is none other the parent's top-level window stands in.
    if (QWidget *ativa = QApplication::activeWindow(); ativa && ativa != this)
        FJanelaAnterior = ativa;
    else if (parentWidget())
        FJanelaAnterior = parentWidget()->window();
    aplicarTema();
    ajustarAreaDeTrabalho();
    ArredondarControle(this, FRaio, FComBorda, Qt::black, 1);
    // On the application rather than the window, so key presses reach eventFilter before the
    // focused field does; nested screens each filter and keep only keys of their own widgets.
    qApp->installEventFilter(this);
    QDialog::showEvent(evento);
}

void TelaBase::hideEvent(QHideEvent *evento)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(evento);
    // A borderless window hands nobody the keyboard when it closes (Qt does it for framed
    // dialogs only), so the keys typed next, the first Esc among them, went nowhere until a
    // click. The window that opened this one takes them again.
    QWidget *anterior = FJanelaAnterior;
    FJanelaAnterior = nullptr;
    const QWidget *ativa = QApplication::activeWindow();
    // Only when no other window has taken the keyboard meanwhile, and only if the opener still
    // exists and is shown.
    if (anterior && anterior->isVisible() && (!ativa || ativa == this))
        anterior->activateWindow();
}

bool TelaBase::tratarTecla(QWidget *w, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Esc is always used up, even when podeFechar refuses, and Ctrl+Enter is used up even with no
    // enabled default button. With routes declared, a field with a row follows it, multi-line
    // editors keep their Enter, a focused button is pressed, and any other widget moves on only
    // with enter-as-tab, Enter being swallowed either way.
    if (tecla->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
        if (FBotaoPadrao && FBotaoPadrao->isEnabled())
            FBotaoPadrao->click();
        return true;
    }
    if (enter && !FRotas.empty()) {
        if (const RotaEnter *rota = rotaDe(w))
            return seguirRota(*rota);
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return false;
        if (auto *botao = qobject_cast<QAbstractButton *>(w)) {
            if (botao->isEnabled())
                botao->click();
            return true;
        }
        if (FEnterComoTab)
            focusNextChild();
        return true;
    }
    if (enter && FEnterComoTab) {
        // Multi-line editors keep their Enter; buttons are pressed by it.
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
            qobject_cast<QAbstractButton *>(w))
            return false;
        // While the combo's list is open, Enter picks the highlighted item, so the key is left to
        // the combo.
        if (qobject_cast<QComboBox *>(w) && static_cast<QComboBox *>(w)->view()->isVisible())
            return false;
        focusNextChild();
        return true;
    }
    return false;
}

const RotaEnter *TelaBase::rotaDe(QWidget *w) const
{
    // An editable list or a date box hands the key to its inner editor: the row is its owner's.
    for (; w && w != this; w = w->parentWidget())
        for (const RotaEnter &r : FRotas)
            if (r.Campo == w)
                return &r;
    return nullptr;
}

bool TelaBase::seguirRota(const RotaEnter &rota)
{
    // The field is watched before the check runs, since the check may open dialogs or rebuild the
    // screen; if it is gone afterwards nothing more happens. A failed check uses up Enter and
    // leaves the focus where the check put it.
    const QPointer<QWidget> campo = rota.Campo;
    if (rota.Conferir && !rota.Conferir())
        return true;
    if (!campo)
        return true;
    switch (rota.Tipo) {
    case RotaEnter::Acao::Nada:
        break;
    case RotaEnter::Acao::Acionar:
        if (auto *botao = qobject_cast<QAbstractButton *>(rota.Alvo); botao && botao->isEnabled())
            botao->click();
        break;
    case RotaEnter::Acao::Avancar: {
        QWidget *destino = podeReceberFoco(rota.Alvo) ? rota.Alvo : nullptr;
        if (!destino) {
            // The next row after this one that can take the focus now.
            bool depois = false;
            // Example: rows A (Avancar), B (Nada), C (Avancar, hidden), D (Acionar); Enter on A
            // with no focusable Alvo skips B, where Enter does nothing, and C, which cannot take
            // focus, and lands on D. depois turns true only after the row itself, so that row is
            // never chosen; from the last row nothing is found and focusNextChild decides.
            for (const RotaEnter &r : FRotas) {
                if (depois && r.Tipo != RotaEnter::Acao::Nada && podeReceberFoco(r.Campo)) {
                    destino = r.Campo;
                    break;
                }
                depois = depois || &r == &rota;
            }
        }
        // The check may have moved the focus on purpose (a search dialog, a refusal). The
        // window's own focus child is asked: right after a box the check showed has closed, the
        // window may not be active again yet and the application has no focus widget.
        if (QWidget *foco = focusWidget(); foco && foco != campo && !campo->isAncestorOf(foco))
            break;
        if (destino)
            destino->setFocus(Qt::TabFocusReason);
        else
            focusNextChild();
        break;
    }
    }
    return true;
}

bool TelaBase::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(objeto);
        // Only keys aimed at this window's widgets are handled; a true from tratarTecla stops the
        // key before the widget sees it.
        if (w && w->window() == this && tratarTecla(w, static_cast<QKeyEvent *>(evento)))
            return true;
    }
    if (objeto == FCabecalho) {
        // Dragging the header moves the borderless window.
        if (evento->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(evento);
            if (m->button() == Qt::LeftButton) {
                FArrastando = true;
                // The cursor's offset from the window's corner is kept so the window follows
                // without jumping: a press at (150, 110) on a window at (100, 100) stores (50,
                // 10), and a move to (300, 200) puts the window at (250, 190).
                FInicioArraste = m->globalPosition().toPoint() - frameGeometry().topLeft();
            }
        } else if (evento->type() == QEvent::MouseMove && FArrastando) {
            move(static_cast<QMouseEvent *>(evento)->globalPosition().toPoint() - FInicioArraste);
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            FArrastando = false;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace app
