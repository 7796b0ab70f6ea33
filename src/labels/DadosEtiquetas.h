#pragma once

#include "labels/LinhasEtiqueta.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {
class TLogon;
}

namespace etiquetas {

// The products of a code range, in code order; the codes are normalised first.
std::vector<ProdutoEtiqueta> LerProdutosEtiqueta(data::TLogon &logon, const QString &codigoInicial,
                                                 const QString &codigoFinal);

// One product by its code, or nothing when the code is empty or unknown.
std::optional<ProdutoEtiqueta> LerProdutoEtiqueta(data::TLogon &logon, const QString &codigo);

// First and last product codes, for the range fields when a label screen opens.
std::pair<QString, QString> PrimeiroEUltimoCodigo(data::TLogon &logon);

} // namespace etiquetas
