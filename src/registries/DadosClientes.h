#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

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

// The client editor's values as typed.
struct TCliente
{
    int Codigo = 0; // 0: the save takes the next free code
    QString Nome;
    QString Cnpj;
    QString Estadual;
    QString Nascimento;
    QVariant Vendedor; // key of the preferred professional, null for none
    bool Bloqueado = false;
    QString Fone;
    QString Celular;
    QString FoneAdicional;
    QString Email;
    QString Endereco;
    QString Cidade;
    QString Estado;
    QString Cep;
};

// The first thing that keeps a client from being saved, in the order the user is told.
enum class CampoCliente { Nome, Estado, Email, Nascimento };
struct ProblemaCliente
{
    CampoCliente Campo;
    QString Mensagem;
};
std::optional<ProblemaCliente> ValidarCliente(const TCliente &cliente);

// Values of the columns a save writes: trimmed, cut to their columns, cased as stored; the
// phone goes to FAX too. OBS, MEMO and the other columns are never among them.
QVariantMap ColunasCliente(const TCliente &cliente, const QString &operador);

std::vector<QSqlRecord> PesquisarClientes(data::TLogon &logon, const QString &filtro);
std::optional<QSqlRecord> CarregarCliente(data::TLogon &logon, int id);
int ProximoCodigoCliente(data::TLogon &logon);

struct ClienteSalvo
{
    int Id = 0;
    int Codigo = 0;
};
// Inserts (`novo`) or updates the row `id`; `id` 0 takes a fresh key from the generator. A
// code another client already holds gives way to the next free one without a word, so two
// workstations creating clients at once both succeed.
ClienteSalvo SalvarCliente(data::TLogon &logon, int id, bool novo, const TCliente &cliente);
void ExcluirCliente(data::TLogon &logon, int id);

// "%" + the upper-cased text (not trimmed) + "%": the search dialogs' name pattern.
QString PadraoBusca(const QString &texto);
// The client search dialog's statements, run on the data module's shared client query.
data::Consulta &AbrirClientesBusca(data::TLogon &logon);
data::Consulta &PesquisarClientesBusca(data::TLogon &logon, const QString &texto, bool porEndereco);

} // namespace registros
