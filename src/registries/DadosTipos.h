#pragma once

#include <QSqlRecord>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class TLogon;
}

namespace registros {

// Groups (families) of products: the rows of TIPOS.
std::vector<QSqlRecord> PesquisarTipos(data::TLogon &logon, const QString &filtro);
std::optional<QSqlRecord> CarregarTipo(data::TLogon &logon, int id);
int ProximoCodigoTipo(data::TLogon &logon);
bool CodigoTipoExiste(data::TLogon &logon, int codigo, int exceto);
bool TipoEmUso(data::TLogon &logon, int codigo);
// Inserts (id 0) or updates a group; a changed code moves its products along, all in one
// transaction. Answers the group's ID.
int SalvarTipo(data::TLogon &logon, int id, int codigo, int codigoOriginal, const QString &nome);
void ExcluirTipo(data::TLogon &logon, int id);

// Integer of a text when it is one ("12" -> 12), for code searches.
std::optional<int> InteiroDe(const QString &texto);
// Integer made of the digits of a text ("12.345-6" -> 123456).
std::optional<int> InteiroDosDigitos(const QString &texto);

} // namespace registros
