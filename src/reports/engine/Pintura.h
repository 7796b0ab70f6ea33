#pragma once

#include "reports/engine/Documento.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPrinter;

namespace relatorio {

// Told after each page; answering false cancels the work.
using Progresso = std::function<bool(int feitas, int total)>;

// Draws one page on a device whose origin is the paper's top-left corner: a preview image,
// a printer set to full page or a PDF writer without margins. Millimetres become device
// pixels through the device's resolution, and fonts keep their point sizes, so the same
// function serves the screen, the printer and PDF.
void pintarPagina(const Documento &documento, int indice, QPainter &pintor);

// The page as a picture at the given scale (the preview's zoom).
QImage imagemPagina(const Documento &documento, int indice, qreal pixelsPorMm);

// Sets paper, orientation, zero margins and job name of a printer for this document.
void prepararImpressora(const Documento &documento, QPrinter &impressora);

// Prints every page; false with the reason in `erro` when it could not or was cancelled.
bool imprimirDocumento(const Documento &documento, QPrinter &impressora, QString *erro,
                       const Progresso &progresso = {});

// The whole PDF of the document; nullopt with the reason in `erro` when cancelled.
std::optional<QByteArray> pdfDoDocumento(const Documento &documento, QString *erro,
                                         const Progresso &progresso = {});
// Writes the PDF through platform::GravarArquivo: refused over a database, and a failed
// write leaves the earlier file as it was.
bool salvarPdf(const Documento &documento, const QString &arquivo, QString *erro,
               const Progresso &progresso = {});

} // namespace relatorio
