#pragma once

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QSet>

namespace relatorio {

// A TrueType font cut down to the glyphs a document draws, for a PDF's FontFile2 stream. The
// glyphs keep their numbers (the others are left empty), so the font's own character map,
// metrics and hinting still hold. Empty when the font's tables cannot be read.
struct SubconjuntoFonte
{
    QByteArray programa; // the TrueType file
    int unidadesPorEm = 1000;
    QRect caixa;         // font bounding box, in font units
    int ascendente = 0;  // font units
    int descendente = 0; // font units, negative below the baseline
    int alturaMaiusculas = 0;
    qreal anguloItalico = 0;
};

SubconjuntoFonte subconjuntoFonte(const QFont &fonte, const QSet<char16_t> &caracteres);

} // namespace relatorio
