/*
 * Draws barcodes through zint as QImages with one pixel per module. DesenharCodigo configures a
 * zint symbol for one symbology and copies its RGB bitmap into a picture. DesenharCodigoEtiqueta
 * tries EAN-13 for 13-digit codes before the alternative, and NaTela places a picture on a white
 * canvas. When a code is refused, the result is the 1×40 white picture with Simbologia::Nenhuma.
 */
#include "labels/CodigoBarras.h"

#include <QPainter>

#include <zint.h>

#include <memory>

namespace etiquetas {

namespace {

// The bar height in modules, which is also the height of the white placeholder.
constexpr int alturaModulos = 40;

int codigoZint(Simbologia simbologia)
{
    switch (simbologia) {
    case Simbologia::Ean13:
        return BARCODE_EANX;
    case Simbologia::Code39:
        return BARCODE_CODE39;
    case Simbologia::Code93:
        return BARCODE_CODE93;
    case Simbologia::Nenhuma:
        break;
    }
    // Nenhuma maps to 0, but DesenharCodigo returns before a symbol is created for it.
    return 0;
}

bool trezeDigitos(const QString &texto)
{
    if (texto.size() != 13)
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QImage branca()
{
    QImage imagem(1, alturaModulos, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    return imagem;
}

} // namespace

CodigoDesenhado DesenharCodigo(const QString &codigo, Simbologia simbologia)
{
    const QByteArray dados = codigo.trimmed().toLatin1();
    // An empty code, or Nenhuma, returns the blank result without calling zint.
    if (simbologia == Simbologia::Nenhuma || dados.isEmpty() ||
        dados.size() != codigo.trimmed().size())
        return {Simbologia::Nenhuma, branca()};
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> simbolo(ZBarcode_Create(),
                                                                  ZBarcode_Delete);
    if (!simbolo)
        return {Simbologia::Nenhuma, branca()};
    simbolo->symbology = codigoZint(simbologia);
    simbolo->show_hrt = 0;
    simbolo->scale = 0.5f; // one pixel per module
    simbolo->height = alturaModulos;
    simbolo->guard_descent = 0;
    // DATA_MODE passes the bytes to zint unchanged.
    simbolo->input_mode = DATA_MODE;
    const int erro = ZBarcode_Encode_and_Buffer(
        simbolo.get(), reinterpret_cast<const unsigned char *>(dados.constData()),
        static_cast<int>(dados.size()), 0);
    // Warnings below ZINT_ERROR still produce a drawing.
    if (erro >= ZINT_ERROR || !simbolo->bitmap || simbolo->bitmap_width <= 0)
        return {Simbologia::Nenhuma, branca()};
    // zint's bitmap holds 3 bytes per pixel with rows unpadded, hence the stride of width*3.
    // convertToFormat makes a copy that owns its pixels, which matters because the bitmap is freed
    // together with simbolo on return.
    QImage imagem(simbolo->bitmap, simbolo->bitmap_width, simbolo->bitmap_height,
                  simbolo->bitmap_width * 3, QImage::Format_RGB888);
    return {simbologia, imagem.convertToFormat(QImage::Format_RGB32)};
}

CodigoDesenhado DesenharCodigoEtiqueta(const QString &codigo, Simbologia alternativa)
{
    const QString limpo = codigo.trimmed();
    // If EAN-13 refuses the 13 digits, the same trimmed text goes on to the alternative symbology.
    if (trezeDigitos(limpo)) {
        CodigoDesenhado ean = DesenharCodigo(limpo, Simbologia::Ean13);
        if (ean.simbologia == Simbologia::Ean13)
            return ean;
    }
    return DesenharCodigo(limpo, alternativa);
}

QImage NaTela(const QImage &simbolo, int largura, int altura)
{
    QImage tela(largura, altura, QImage::Format_RGB32);
    tela.fill(Qt::white);
    QPainter pintor(&tela);
    // Only the height is stretched to the canvas. A symbol wider than the canvas is cut at the
    // right edge.
    pintor.drawImage(QRect(0, 0, simbolo.width(), altura), simbolo);
    return tela;
}

} // namespace etiquetas
