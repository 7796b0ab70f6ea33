#pragma once

#include <QString>

namespace data {

// A product code as every screen stores it: trimmed; a whole number that fits a signed 32-bit
// integer is written with at least six digits ("12" -> "000012"); anything else (letters, a
// 13-digit barcode) stays as typed.
QString NormalizarCodigoProduto(const QString &codigo);

} // namespace data
