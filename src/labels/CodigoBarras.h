#pragma once

#include <QImage>
#include <QString>

namespace etiquetas {

enum class Simbologia { Nenhuma, Ean13, Code39, Code93 };

// A drawn barcode: one pixel per module, bars as tall as the picture, no digits under them.
// A code no symbology takes gives a white picture and Simbologia::Nenhuma.
struct CodigoDesenhado
{
    Simbologia simbologia = Simbologia::Nenhuma;
    QImage imagem;
};

// The label rule: a trimmed code of exactly 13 digits is tried as EAN-13 first; otherwise, or
// when EAN-13 refuses it (a wrong check digit), the `alternativa` symbology; when that refuses
// it too, an empty symbol.
CodigoDesenhado DesenharCodigoEtiqueta(const QString &codigo, Simbologia alternativa);

// One symbology only, no fall-back.
CodigoDesenhado DesenharCodigo(const QString &codigo, Simbologia simbologia);

// The picture on a white canvas of the given size, from the left edge, without scaling; what
// does not fit is cut.
QImage NaTela(const QImage &simbolo, int largura, int altura);

} // namespace etiquetas
