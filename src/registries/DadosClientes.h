#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "registries/DadosPessoas.h"

#include <optional>
#include <vector>

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace registros {

// A birthday typed as "DD/MM" (only day and month known) or "DD/MM/AAAA" (the full date);
// "-" works as "/".
struct Nascimento
{
    QDate Data;  // the full date; null when only day and month were given
    int Dia = 0; // 0 when there is no birthday
    int Mes = 0;
};
// nullopt when the text is no valid birthday; an empty text is valid and means none.
std::optional<Nascimento> InterpretarNascimento(const QString &texto);
// What the birthday field shows for the stored NASC, DEPEN3 (day) and DEPEN4 (month).
QString TextoNascimento(const QVariant &nasc, const QVariant &dia, const QVariant &mes);

// The client editor's values as typed. Codigo 0: the save takes the next free code.
struct TCliente : TPessoa
{
    QString Nascimento;
    QVariant Vendedor; // key of the preferred professional, null for none
    bool Bloqueado = false;
    QString Celular;
    QString FoneAdicional;
    QString Email;
};

// The first thing that keeps a client from being saved, in the order the user is told.
std::optional<ProblemaPessoa> ValidarCliente(const TCliente &cliente);

// Values of the columns a save writes: trimmed, cut to their columns, cased as stored; the
// phone goes to FAX too. OBS, MEMO and the other columns are never among them.
QVariantMap ColunasCliente(const TCliente &cliente, const QString &operador);

std::vector<QSqlRecord> PesquisarClientes(data::TLogon &logon, const QString &filtro);
std::optional<QSqlRecord> CarregarCliente(data::TLogon &logon, int id);
int ProximoCodigoCliente(data::TLogon &logon);

// Inserts (`id` 0, with a fresh key from the generator) or updates the row `id` under the
// transaction rule. A code another client already holds gives way to the next free one
// without a word, so two workstations creating clients at once both succeed.
PessoaSalva SalvarCliente(data::TLogon &logon, int id, const TCliente &cliente);
void ExcluirCliente(data::TLogon &logon, int id);

// The client search dialog's statements, run on the data module's shared client query.
data::Consulta &AbrirClientesBusca(data::TLogon &logon);
data::Consulta &PesquisarClientesBusca(data::TLogon &logon, const QString &texto, bool porEndereco);

} // namespace registros
