#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace exportacao {

// A value as the list files write it: NULL empty, whole numbers in decimal, other numbers in
// general format (up to 15 significant digits, no trailing zeros, decimal comma), text as
// stored.
QString TextoValor(const QVariant &valor);

// Line breaks (CR LF, CR, LF) become one blank each; a text holding ";" or a double quote is
// enclosed in double quotes with its quotes doubled.
QString Escapar(const QString &texto);

// Every value escaped and followed by ";".
QString Linha(const QVariantList &valores);

// The text in Windows-1252, the code page Brazilian spreadsheet programs read. Characters it
// cannot hold become "?" and are counted in `semEquivalente`.
QByteArray ParaWindows1252(const QString &texto, int *semEquivalente = nullptr);

// Rows after which the progress bar moves: every 50th and the last.
std::vector<int> PontosProgresso(int total);

} // namespace exportacao
