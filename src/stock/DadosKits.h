#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace estoque {

// A kit (cost composition): a named list of products and the quantity one unit consumes.
struct Kit
{
    int Id = 0;
    QString Codigo;
    QString Nome;
    double Valot = 0;
};

// One component of a kit, with what its product holds today. A component whose product was
// deleted has no cost and no price.
struct ComponenteKit
{
    int Id = 0;
    QString CodProd;
    QString Nome;
    double Quant = 0;
    std::optional<double> Custo; // the product's current CUSTO, when the product exists
    std::optional<double> Valor; // the product's current sale price
};

// Kits in code order.
std::vector<Kit> LerKits(data::TLogon &logon);
// The components of a kit (its trimmed code), by product code.
std::vector<ComponenteKit> LerComponentes(data::TLogon &logon, const QString &codigoKit);
bool KitExiste(data::TLogon &logon, const QString &codigo);

// Inserts (Id 0; the database assigns the ID) or updates a kit. Answers the kit's ID.
int SalvarKit(data::TLogon &logon, const Kit &kit);
// The kit and all its components, in one transaction.
void ExcluirKit(data::TLogon &logon, int id, const QString &codigo);
// The product name is a copy for the listings: it is cut to the width of its column.
void InserirComponente(data::TLogon &logon, const QString &codigoKit, const QString &codProd,
                       const QString &nome, double quant);
void ExcluirComponente(data::TLogon &logon, int id);

// Sum of quantity x the product's current cost; a component without product adds nothing.
double CustoComposicao(const std::vector<ComponenteKit> &componentes);

// Report data, on the caller's query (read-only, open on return).
// Kit listing: one row per component, and one row without component (CODPROD NULL) for a kit
// that has none; KIT_CODIGO, KIT_NOME, VALOT, CODPROD, NOME, QUANT; by kit code, product code.
void AbrirListagemKits(data::TLogon &logon, data::Consulta &consulta);
// Technical sheet of one kit: CODPROD, NOME, QUANT, CUSTO and EXISTE (1 when the product is
// still registered), by product code.
void AbrirFichaTecnica(data::TLogon &logon, data::Consulta &consulta, const QString &codigoKit);

} // namespace estoque
