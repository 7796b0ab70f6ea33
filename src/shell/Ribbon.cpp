/*
 * Builds a tab widget of large command buttons from a flat, ordered list of commands. A new tab
 * starts whenever a command's Aba differs from the previous one, and a new captioned group starts
 * whenever Grupo changes within a tab. Groups are separated by vertical lines. Each button shown
 * is recorded in FEntradas with its tab, group, caption and glyph. `aplicarDestaque` repaints
 * every icon and the style sheet from that record, and `botao`, `legendas` and `grupos` answer
 * from it too. A click passes a copy of its command to the dispatcher given at construction.
 */
#include "shell/Ribbon.h"

#include "platform/Fontes.h"
#include "shell/Comandos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

// Draws a 64-pixel icon: a rounded square filled with `cor`, with the glyph centred in white. The
// text box sits 2 pixels above the square. The buttons show it at 36 pixels.
static QIcon iconeComando(const QString &glifo, const QColor &cor)
{
    QPixmap imagem(64, 64);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
    QFont f(platform::FonteTela());
    f.setPixelSize(32);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 2, 56, 56), Qt::AlignCenter, glifo);
    return QIcon(imagem);
}

// A long caption is shown on two lines, broken at the blank nearest its middle, so the large
// buttons keep their width without cutting it.
static QString legendaEmDuasLinhas(const QString &legenda)
{
    // Example: "Relatório de vendas" has 19 characters, so the middle is 9. Blanks sit at 9 and
    // 12, 9 is closest, and the result is "Relatório\nde vendas". When two blanks are equally
    // near, the strict < keeps the earlier one.
    const QString t = legenda.trimmed();
    if (t.size() <= 16)
        return legenda;
    int melhor = -1;
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char(' ') &&
            (melhor < 0 || qAbs(i - t.size() / 2) < qAbs(melhor - t.size() / 2)))
            melhor = i;
    }
    // A long caption with no blank stays on one line, within the button's maximum width.
    if (melhor < 0)
        return legenda;
    return t.left(melhor).trimmed() + QLatin1Char('\n') + t.mid(melhor + 1).trimmed();
}

// Builds tabs and groups in one pass over `comandos`. It compares each command with the tab and
// group open so far, so a tab or group name that appears again later, apart from its first run,
// opens a second one.
TRibbon::TRibbon(const std::vector<ComandoRibbon> &comandos,
                 const std::function<bool(const ComandoRibbon &)> &visivel, Disparo aoDisparar,
                 QWidget *pai)
    : QTabWidget(pai), FDisparar(std::move(aoDisparar))
{
    setObjectName(QStringLiteral("ribbon"));
    setDocumentMode(true);
    QHBoxLayout *abaAtual = nullptr;
    QHBoxLayout *botoesGrupo = nullptr;
    QString nomeAba;
    QString nomeGrupo;
    bool primeiroGrupo = true;
    for (const ComandoRibbon &c : comandos) {
        // The tab is created before the visibility test, so a tab whose commands are all rejected
        // by `visivel` still appears, empty.
        if (!abaAtual || c.Aba != nomeAba) {
            auto *pagina = new QWidget(this);
            pagina->setObjectName(QStringLiteral("paginaRibbon"));
            abaAtual = new QHBoxLayout(pagina);
            abaAtual->setContentsMargins(8, 6, 8, 4);
            abaAtual->setSpacing(6);
            // The stretch goes in first, and groups and separators are inserted before it (count()
            // - 1), so they pack to the left in command order.
            abaAtual->addStretch(1);
            addTab(pagina, c.Aba);
            nomeAba = c.Aba;
            // Clearing botoesGrupo forces a new group for the first visible command of the tab,
            // even if its Grupo equals the last group of the previous tab.
            botoesGrupo = nullptr;
            primeiroGrupo = true;
        }
        if (!visivel(c))
            continue;
        if (!botoesGrupo || c.Grupo != nomeGrupo) {
            if (!primeiroGrupo) {
                auto *sep = new QFrame(abaAtual->parentWidget());
                sep->setFrameShape(QFrame::VLine);
                sep->setStyleSheet(QStringLiteral("color: #c8ccd2;"));
                abaAtual->insertWidget(abaAtual->count() - 1, sep);
            }
            primeiroGrupo = false;
            auto *grupo = new QWidget(abaAtual->parentWidget());
            auto *gl = new QVBoxLayout(grupo);
            gl->setContentsMargins(0, 0, 0, 0);
            gl->setSpacing(2);
            botoesGrupo = new QHBoxLayout;
            botoesGrupo->setSpacing(2);
            gl->addLayout(botoesGrupo);
            auto *legenda = new QLabel(c.Grupo, grupo);
            legenda->setAlignment(Qt::AlignCenter);
            legenda->setStyleSheet(QStringLiteral("color: #5e626b; font-size: 8pt;"));
            gl->addWidget(legenda);
            abaAtual->insertWidget(abaAtual->count() - 1, grupo);
            nomeGrupo = c.Grupo;
        }
        auto *b = new QToolButton(botoesGrupo->parentWidget());
        b->setText(legendaEmDuasLinhas(c.Legenda));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(36, 36));
        b->setAutoRaise(true);
        b->setMinimumWidth(92);
        b->setMaximumWidth(150);
        b->setMinimumHeight(84);
        // A copy is captured, so the click handler does not depend on the caller's vector staying
        // alive.
        const ComandoRibbon comando = c;
        connect(b, &QToolButton::clicked, this, [this, comando] { FDisparar(comando); });
        botoesGrupo->addWidget(b);
        // Stores the caption as given, not the two-line text, so `botao` is looked up by the
        // command's Legenda.
        FEntradas.push_back({c.Aba, c.Grupo, c.Legenda, c.Glifo, b});
    }
    // Icons are painted here first; a later call with the theme colour replaces them.
    aplicarDestaque(QColor(0, 105, 148));
}

// Regenerates every recorded button's icon in `cor`. The colour also fills the selected tab and
// the page's bottom border, and the button hover uses cor.lighter(185).
void TRibbon::aplicarDestaque(const QColor &cor)
{
    for (const Entrada &e : FEntradas)
        e.botao->setIcon(iconeComando(e.glifo, cor));
    setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 6px 16px; color: #2b2e34; }"
                       "QTabBar::tab:selected { color: white; background: %1;"
                       "  border-top-left-radius: 6px; border-top-right-radius: 6px; }"
                       "#paginaRibbon { background: #f7f8fa; border-bottom: 3px solid %1; }"
                       "QToolButton { border-radius: 6px; padding: 2px; color: #2b2e34; }"
                       "QToolButton:hover { background: %2; }")
            .arg(cor.name(), cor.lighter(185).name()));
}

// First match in building order; commands rejected by `visivel` were never recorded, hence
// nullptr.
QToolButton *TRibbon::botao(const QString &aba, const QString &legenda) const
{
    for (const Entrada &e : FEntradas)
        if (e.aba == aba && e.legenda == legenda)
            return e.botao;
    return nullptr;
}

QStringList TRibbon::legendas(const QString &aba) const
{
    QStringList r;
    for (const Entrada &e : FEntradas)
        if (e.aba == aba)
            r << e.legenda;
    return r;
}

// Groups in the order first seen, without repeats.
QStringList TRibbon::grupos(const QString &aba) const
{
    QStringList r;
    for (const Entrada &e : FEntradas)
        if (e.aba == aba && !r.contains(e.grupo))
            r << e.grupo;
    return r;
}

} // namespace shell
