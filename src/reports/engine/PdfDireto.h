#pragma once

#include "reports/engine/Documento.h"
#include "reports/engine/Pintura.h"

#include <QByteArray>

namespace relatorio {

// A report of texts, rules and frames written straight as PDF operators with the standard PDF
// fonts (Helvetica, Times, Courier), which every reader carries, so nothing is embedded. Qt's
// PDF writer takes about ten times longer on a report of hundreds of pages, because it shapes
// and subsets every text. The report fonts (Arial, Times New Roman, Courier New) resolve here to
// the Liberation families, which have the same widths as the standard fonts, so a text is
// aligned in its box exactly as the preview shows it.
//
// False when the document holds something this writer does not draw (a picture, another font,
// underlined text, a character outside the Windows Latin alphabet): Qt's writer takes those.
bool pdfDiretoServe(const Documento &documento);
// The whole file. `progresso` is told after each page; answering false cancels and gives a null
// array. `comprimir` false leaves the page contents readable, for tests.
QByteArray pdfDireto(const Documento &documento, const Progresso &progresso = {},
                     bool comprimir = true);

} // namespace relatorio
