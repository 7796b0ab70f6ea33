#pragma once

#include <QSqlRecord>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class TLogon;
}

namespace acesso {

// The seven access bits user maintenance grants; bit 128 is never given.
constexpr int PermissoesConcedidas = 127;

// Users whose name contains the filter (any case), at most 300, by name then ID: ID, NOME,
// MASTER, CODVEND. No password column ever leaves the database through here.
std::vector<QSqlRecord> AbrirUsuarios(data::TLogon &logon, const QString &filtro);
// One user by ID, with TEMSENHA 1 when a password hash is stored.
std::optional<QSqlRecord> CarregarUsuario(data::TLogon &logon, int id);
bool NomeUsuarioExiste(data::TLogon &logon, const QString &nome, int excetoId);
// True when the stored hash of another user accepts this password (as it would be stored).
bool SenhaUsuarioExiste(data::TLogon &logon, const QString &senha, int excetoId);
bool ExisteOutroUsuarioMaster(data::TLogon &logon, int excetoId);
void ExcluirUsuario(data::TLogon &logon, int id);
// Inserts (id <= 0) or updates a user under the transaction rule and answers the ID. A given
// password is stored only as its hash; nullopt keeps the stored hash of an existing user.
int SalvarUsuario(data::TLogon &logon, int id, const QString &nome,
                  const std::optional<QString> &senha, const QString &master, int permissoes);

} // namespace acesso
