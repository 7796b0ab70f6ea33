#pragma once

#include "reports/engine/Documento.h"
#include "reports/engine/Pintura.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace relatorio {

// Text exports place each item in a character grid of this pitch.
constexpr qreal mmPorCaracterePadrao = 1.8;

// Plain text: one line per printed line, columns lined up with spaces (right-aligned items
// end where they end on paper); horizontal rules become dashes; a form feed separates pages.
QString exportarTexto(const Documento &documento, qreal mmPorCaractere = mmPorCaracterePadrao);

// RTF: one paragraph per printed line with tab stops where the items hang on paper, fonts
// and rules kept, pictures embedded, a page break per page.
QByteArray exportarRtf(const Documento &documento);

// Spreadsheet: items that hang on the same point across the report share a column; every
// printed line is a row. Data fields with a mask keep their number and the mask as the
// cell format.
bool salvarXlsx(const Documento &documento, const QString &arquivo, QString *erro,
                const Progresso &progresso = {});

// Writes the document in one of the offered formats.
bool exportar(const Documento &documento, Formato formato, const QString &arquivo, QString *erro,
              const Progresso &progresso = {});

QString extensao(Formato formato);  // "pdf", "txt", "rtf", "xlsx"
QString descricao(Formato formato); // for the file dialog's filter
// The formats a document offers, in the order the save command lists them.
std::vector<Formato> formatosOferecidos(const Documento &documento);

} // namespace relatorio
