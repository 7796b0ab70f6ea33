#pragma once

#include <QImage>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace data {
class TLogon;
}

namespace registros {

// An entry of the product screen's pick lists: what is shown and the code that is stored.
struct OpcaoProduto
{
    QString Nome;
    QVariant Codigo;
};
// Groups by code (their code is stored as text in CLASSE), on the shared query "Tipos".
std::vector<OpcaoProduto> GruposDoProduto(data::TLogon &logon);
// Suppliers by code (stored as an integer in FORNECEDOR), on the shared query "fornecedor".
std::vector<OpcaoProduto> FornecedoresDoProduto(data::TLogon &logon);

// The first 500 products by code, as the product screen lists them.
std::vector<QSqlRecord> ListarProdutos(data::TLogon &logon);
int TotalProdutos(data::TLogon &logon);
// Exact code lookup over the whole table.
std::optional<QSqlRecord> ProdutoPorCodigo(data::TLogon &logon, const QString &codigo);
std::optional<QSqlRecord> ProdutoPorId(data::TLogon &logon, int id);
// Highest code (text order) plus one; nullopt when that code is not a number. Barcode numbers
// used as codes (13 or 14 digits: EAN-13, GTIN-14) are the products' own and not part of the
// shop's sequence, so they are passed over. Held in 64 bits: a long code never overflows.
std::optional<qint64> ProximoCodigoProduto(data::TLogon &logon);
// A new product with its code and the columns of `campos` (as SalvarProduto takes them), in one
// transaction; answers the ID. Raises ErroDados when the code is already taken.
int CriarProduto(data::TLogon &logon, const QString &codigo, const QVariantMap &campos);
// What the product screen asks before a product is written: a name. Empty when it may be saved.
QString ProblemaProduto(const QVariantMap &campos);
// Columns the product screen edits, by name; values as the editor holds them.
void SalvarProduto(data::TLogon &logon, int id, const QVariantMap &campos);
// The product and all its ledger rows, in one transaction.
void ExcluirProduto(data::TLogon &logon, int id, const QString &codigo);
// Entries minus exits over the whole ledger.
double SaldoProduto(data::TLogon &logon, const QString &codigo);
int LancamentosDoProduto(data::TLogon &logon, const QString &codigo);
// Copies every descriptive and price field of the product `origem` onto the row `idDestino`
// (not its code, ID, costs kept by movements, or stock). False when `origem` does not exist.
bool ClonarProduto(data::TLogon &logon, int idDestino, const QString &origem);
// Columns the screen edits and a clone copies.
const QStringList &ColunasEditaveisProduto();

// The product search dialog's search: rows with CODIGO, NOME and VALOR whose name (or code)
// contains the typed text ignoring case and accents ("agua" finds "ÁGUA" and "água" finds
// "AGUA"), in name (code) order, at most `limite` rows (25 when 0 or less). The text is taken
// as typed: "%" and "_" are characters like any other and a text longer than any name simply
// finds nothing. The products are held in memory per database; each search reads the count of
// changes to codes, names and prices (one small read) and reads the products again only when
// another search or workstation changed them since.
std::vector<QSqlRecord> PesquisarProdutos(data::TLogon &logon, const QString &filtro,
                                          bool porCodigo, int limite);
// Upper case without accents, character by character: what the product search compares.
QString ChaveBusca(const QString &texto);

// Kits whose code (or name) holds the filter, for the searches that take a kit too: CODIGO is
// "/" + the kit's code (how a movement names a kit), NOME, VALOR (the kit's VALOT) and TIPO
// "KIT". At most `limite` rows, by code or by name.
std::vector<QSqlRecord> PesquisarKits(data::TLogon &logon, const QString &filtro, bool porCodigo,
                                      int limite);

// "VALOR / CUSTO x 100 - 100" with the mask "0.0%" (decimal comma); "0,0%" without a cost.
QString MargemProduto(double valor, double custo);
// Fits a picture to the 268 x 198 box by whole divisors; small pictures are scaled in proportion,
// never enlarged.
QImage EscalarFotoProduto(const QImage &imagem);

} // namespace registros
