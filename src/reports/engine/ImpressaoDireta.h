#pragma once

#include "reports/engine/Documento.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace relatorio {

// Hands out the printer to print on, or nullptr with the reason in `erro`. Tests give one
// that writes a PDF file, or none at all.
using CriarImpressora = std::function<std::unique_ptr<QPrinter>(QString &erro)>;

// The system's default printer; fails with "Nenhuma impressora instalada." when there is no
// printer at all.
std::unique_ptr<QPrinter> impressoraPadrao(QString &erro);

// Prints one copy of every page on the default printer, showing a progress window. Answers
// an empty text, or the message the caller shows; the document is left untouched either
// way, so the caller can still preview or save it.
QString imprimirDireto(const Documento &documento, QWidget *pai = nullptr,
                       const CriarImpressora &criar = impressoraPadrao);

} // namespace relatorio
