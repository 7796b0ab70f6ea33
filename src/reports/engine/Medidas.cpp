/*
 * Sizes report fonts at the reference resolution and measures text with them, in millimetres, so
 * layout matches drawing.
 */
#include "reports/engine/Medidas.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

namespace relatorio {

QFont fonteReferencia(const QFont &fonte)
{
    QFont f(fonte);
    // Report designs give points; a pixel size is read as pixels of a 96 dpi screen.
    const qreal pontos = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : fonte.pixelSize() * 0.75;
    // E.g. 10 pt gives 10 × 1200 / 72 ≈ 166.7, so 167 px; a 16 px font reads as 12 pt, so 200 px.
    f.setPixelSize(std::max(1, qRound(pontos * dpiReferencia / 72.0)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QSizeF medirTexto(const QFont &fonte, const QString &texto)
{
    const QFontMetricsF metricas(fonteReferencia(fonte));
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    qreal largura = 0;
    for (const QString &linha : linhas)
        largura = std::max(largura, metricas.horizontalAdvance(linha));
    const qreal escala = mmPorPolegada / dpiReferencia;
    // Empty text splits into one empty line: zero wide, one line high.
    return QSizeF(largura * escala, metricas.height() * linhas.size() * escala);
}

} // namespace relatorio
