#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

#include "registries/DadosPessoas.h"

#include <optional>
#include <vector>

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace registros {

// The supplier editor's values as typed.
struct TFornecedor : TPessoa
{
    QString Fax;     // "Celular / adicional"
    QString Contato; // "Observação"
};

// The first thing that keeps a supplier from being saved, in the order the user is told.
// `codigoOcupado`: another supplier holds the code (the database's answer).
std::optional<ProblemaPessoa> ValidarFornecedor(const TFornecedor &fornecedor, bool codigoOcupado);

// Values of the columns a save writes: trimmed and cut to their columns; UF in upper case.
QVariantMap ColunasFornecedor(const TFornecedor &fornecedor, const QString &operador);

std::vector<QSqlRecord> PesquisarFornecedores(data::TLogon &logon, const QString &filtro);
std::optional<QSqlRecord> CarregarFornecedor(data::TLogon &logon, int id);
int ProximoCodigoFornecedor(data::TLogon &logon);
bool CodigoFornecedorExiste(data::TLogon &logon, int codigo, int exceto);
// Inserts (`id` 0, with a fresh key from the generator) or updates the row `id` under the
// transaction rule. OPERADOR is the logged-in user.
PessoaSalva SalvarFornecedor(data::TLogon &logon, int id, const TFornecedor &fornecedor);
void ExcluirFornecedor(data::TLogon &logon, int id);

// Supplier search of purchase orders, on the data module's general search query.
data::Consulta &AbrirFornecedoresBuscaFor(data::TLogon &logon);
data::Consulta &PesquisarFornecedoresBuscaFor(data::TLogon &logon, const QString &texto);
// Supplier search of the movement screens, on the shared supplier query.
data::Consulta &AbrirFornecedoresBuscaForne(data::TLogon &logon);
data::Consulta &PesquisarFornecedoresBuscaForne(data::TLogon &logon, const QString &texto);

} // namespace registros
