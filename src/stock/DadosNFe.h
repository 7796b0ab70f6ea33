#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace data {
class TLogon;
}

namespace fiscal {
struct EmitenteNFe;
}

namespace estoque {

// What the NF-e import reads and writes besides the ledger: suppliers by document, the
// remembered links of a supplier's codes and the keys of the invoices already booked.

struct FornecedorNFe
{
    int Codigo = 0;
    QString Nome;
};
// Suppliers whose CNPJ/CPF, punctuation dropped and letters upper-cased, is `documento`
// (given the same way), in code order.
std::vector<FornecedorNFe> FornecedoresPorDocumento(data::TLogon &logon, const QString &documento);
std::optional<FornecedorNFe> FornecedorPorCodigo(data::TLogon &logon, int codigo);
// A new supplier from the invoice's emitter, with the next free code; answers the code.
int CriarFornecedorDoEmitente(data::TLogon &logon, const fiscal::EmitenteNFe &emitente);

// What a supplier's own code (cProd) is in this shop.
struct VinculoNFe
{
    QString Produto;  // this shop's product code; empty when the line is skipped
    double Fator = 1; // this shop's units in one of the supplier's
    bool Ignorar = false;
};
// Every link remembered for the supplier, by cProd.
std::map<QString, VinculoNFe> VinculosDoFornecedor(data::TLogon &logon, int fornecedor);
void GravarVinculoNFe(data::TLogon &logon, int fornecedor, const QString &codigoFornecedor,
                      const VinculoNFe &vinculo);

struct ProdutoNFe
{
    QString Codigo;
    QString Nome;
    double Venda = 0; // VALOR: the sale price the entry keeps unless cost is copied to it
};
// The products among `codigos` that exist, by code.
std::map<QString, ProdutoNFe> ProdutosPorCodigo(data::TLogon &logon,
                                                const std::vector<QString> &codigos);
// A new product from an invoice line, its supplier as the usual one.
void CriarProdutoNFe(data::TLogon &logon, const QString &codigo, const QString &nome,
                     const QString &unidade, const QString &ncm, int fornecedor);

struct NotaLancadaNFe
{
    int Fornecedor = 0;
    int NotaFiscal = 0;
    QDate Data;        // the entry's date
    QDateTime Gravada; // when it was booked
    QString Usuario;
};
std::optional<NotaLancadaNFe> NotaLancadaPorChave(data::TLogon &logon, const QString &chave);
void RegistrarNotaLancada(data::TLogon &logon, const QString &chave, int fornecedor, int notaFiscal,
                          int serie, const QDate &emissao, const QDate &data, double valor);

} // namespace estoque
