#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace registros {

// The supplier editor's values as typed.
struct TFornecedor
{
    int Codigo = 0;
    QString Nome;
    QString Cnpj;
    QString Estadual;
    QString Endereco;
    QString Cidade;
    QString Estado;
    QString Cep;
    QString Fone;
    QString Fax;     // "Celular / adicional"
    QString Contato; // "Observação"
};

// Values of the columns a save writes: trimmed and cut to their columns; UF in upper case.
QVariantMap ColunasFornecedor(const TFornecedor &fornecedor, const QString &operador);
// A UF is either left empty or has exactly two letters.
bool UFFornecedorValida(const QString &uf);

std::vector<QSqlRecord> PesquisarFornecedores(data::TLogon &logon, const QString &filtro);
std::optional<QSqlRecord> CarregarFornecedor(data::TLogon &logon, int id);
int ProximoCodigoFornecedor(data::TLogon &logon);
bool CodigoFornecedorExiste(data::TLogon &logon, int codigo, int exceto);
// Inserts (id 0, with a fresh key) or updates a supplier under the transaction rule; answers
// its ID. OPERADOR is the logged-in user.
int SalvarFornecedor(data::TLogon &logon, int id, const TFornecedor &fornecedor);
void ExcluirFornecedor(data::TLogon &logon, int id);

// Supplier search of purchase orders, on the data module's general search query.
data::Consulta &AbrirFornecedoresBuscaFor(data::TLogon &logon);
data::Consulta &PesquisarFornecedoresBuscaFor(data::TLogon &logon, const QString &texto);
// Supplier search of the movement screens, on the shared supplier query.
data::Consulta &AbrirFornecedoresBuscaForne(data::TLogon &logon);
data::Consulta &PesquisarFornecedoresBuscaForne(data::TLogon &logon, const QString &texto);

} // namespace registros
