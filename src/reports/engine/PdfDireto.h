#pragma once

#include "reports/engine/Documento.h"
#include "reports/engine/Pintura.h"

#include <QByteArray>

#include <optional>

namespace relatorio {

// A report of texts, rules and frames written straight as PDF operators. Qt's PDF writer takes
// about ten times longer on a report of hundreds of pages, because it shapes every text. The
// report fonts (Arial, Times New Roman, Courier New) resolve here to the Liberation families
// the layout is measured with; each face drawn is embedded, cut down to the glyphs the
// document uses, with the layout's widths and a map back to Unicode, so the file looks the
// same on any reader and its text can still be copied.
//
// False when the document holds something this writer does not draw (a picture, another font,
// underlined text, a character outside the Windows Latin alphabet): Qt's writer takes those.
bool pdfDiretoServe(const Documento &documento);
// The whole file. `progresso` is told after each page; answering false cancels and gives a null
// array. `comprimir` false leaves the page contents readable, for tests.
QByteArray pdfDireto(const Documento &documento, const Progresso &progresso = {},
                     bool comprimir = true);
// pdfDireto when pdfDiretoServe would answer true, found out while writing (one pass over a
// long report instead of two); nullopt when it would not, after telling `progresso` of the
// pages written until the first item it cannot draw.
std::optional<QByteArray> pdfDiretoSeServir(const Documento &documento,
                                            const Progresso &progresso = {});

} // namespace relatorio
