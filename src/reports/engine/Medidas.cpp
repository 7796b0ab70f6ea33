#include "reports/engine/Medidas.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

namespace relatorio {

namespace {
constexpr int dpiMedida = 1200;

const QImage &superficieMedida()
{
    static const QImage superficie = [] {
        QImage imagem(1, 1, QImage::Format_ARGB32);
        const int pontosPorMetro = qRound(dpiMedida / 0.0254);
        imagem.setDotsPerMeterX(pontosPorMetro);
        imagem.setDotsPerMeterY(pontosPorMetro);
        return imagem;
    }();
    return superficie;
}
} // namespace

QFont fonteDesenho(const QFont &fonte)
{
    QFont f(fonte);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QSizeF medirTexto(const QFont &fonte, const QString &texto)
{
    const QFontMetricsF metricas(fonteDesenho(fonte), &superficieMedida());
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    qreal largura = 0;
    for (const QString &linha : linhas)
        largura = std::max(largura, metricas.horizontalAdvance(linha));
    const qreal escala = mmPorPolegada / dpiMedida;
    return QSizeF(largura * escala, metricas.height() * linhas.size() * escala);
}

} // namespace relatorio
