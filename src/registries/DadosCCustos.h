#pragma once

#include <QSqlRecord>

#include <optional>

namespace data {
class TLogon;
}

namespace registros {

// One cost centre (ID, CODIGO, GENERO) read by its key, whatever the list's filter shows;
// nullopt when it is gone.
std::optional<QSqlRecord> CarregarCentroCusto(data::TLogon &logon, int id);

} // namespace registros
