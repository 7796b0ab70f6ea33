#pragma once

#include "data/ErroDados.h"
#include "fiscal/Decimal.h"
#include "fiscal/LeitorNFe.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace data {
class TLogon;
} // namespace data

namespace estoque {

// How an invoice line found this shop's product.
enum class OrigemLinha {
    Vinculo, // a link remembered for (supplier, cProd)
    Gtin,    // the line's GTIN is a product's code
    Decidir, // nothing found: the user decides
    Decisao, // decided in this import (remembered when the invoice is booked)
};
// "vínculo", "GTIN", "decidir", "decisão"
QString TextoOrigem(OrigemLinha origem);

struct LinhaNFe
{
    fiscal::ItemNFe Item;
    OrigemLinha Origem = OrigemLinha::Decidir;
    QString Produto; // this shop's code; empty while undecided or skipped
    QString NomeProduto;
    double Venda = 0; // the product's sale price before the entry
    fiscal::Decimal Fator{1};
    bool Ignorar = false;

    bool pronta() const { return Ignorar || !Produto.isEmpty(); }
    // qCom x factor: what enters, in this shop's units.
    fiscal::Decimal quantidade() const;
    // (vProd - vDesc + vFrete + vSeg + vOutro + vIPI + vICMSST) / (qCom x factor), four places.
    fiscal::Decimal custoUnitario() const;
};

// One NF-e file on its way into stock: read, checked, its supplier and lines matched.
struct ImportacaoNFe
{
    QString Arquivo;
    fiscal::NFe Nota;
    bool Lida = false;
    // Why it cannot be booked: not an NF-e, cancelled, wrong key, another recipient, already
    // booked. Nothing of a refused invoice is ever written.
    QStringList Recusas;
    int Fornecedor = 0; // 0: none found by the emitter's CNPJ
    QString NomeFornecedor;
    QString ProblemaFornecedor; // none or several suppliers with the emitter's document
    std::vector<LinhaNFe> Linhas;
    // Purchase orders of the supplier this invoice delivers (chosen on the screen): what it
    // brings is credited to them when it is booked.
    std::vector<int> Pedidos;

    bool recusada() const { return !Recusas.isEmpty(); }
    // Lines that still need the user's decision.
    std::vector<int> linhasADecidir() const;
    // What can be booked now: read, not refused, a supplier, every line decided.
    bool pronta() const;
    // Sum of quantity x unit cost of the lines that enter, to the cent.
    fiscal::Decimal totalLinhas() const;
    // vNF minus that: what the booking does not account for (zero when they agree).
    fiscal::Decimal diferencaTotal() const { return Nota.ValorNota - totalLinhas(); }
    QString nome() const;
};

// Reads `arquivo`, checks it against the company's CNPJ and the keys already booked, finds the
// supplier and each line's product. What is wrong with the file goes to Recusas; only a
// database failure raises (data::ErroDados).
ImportacaoNFe PrepararImportacaoNFe(data::TLogon &logon, const QString &arquivo);
// The same from an invoice already read (benchmarks, tests).
ImportacaoNFe PrepararImportacaoNFe(data::TLogon &logon, const fiscal::NFe &nota,
                                    const QString &arquivo = QString());

// The supplier chosen or created on the screen; the lines are matched again with its links.
void DefinirFornecedorNFe(data::TLogon &logon, ImportacaoNFe &importacao, int fornecedor);

// A line's decision: the product (with its name) and the factor, or skip it.
void DecidirLinhaNFe(LinhaNFe &linha, const QString &produto, const QString &nome,
                     const fiscal::Decimal &fator);
void IgnorarLinhaNFe(LinhaNFe &linha);
// The code a product created from the line gets: its GTIN when it has one, else the next
// free number.
QString CodigoParaProdutoDaLinha(data::TLogon &logon, const LinhaNFe &linha);
// Creates the product from the line (name, NCM, unit, the supplier) and decides the line for it.
void CriarProdutoDaLinhaNFe(data::TLogon &logon, const ImportacaoNFe &importacao, LinhaNFe &linha,
                            const QString &codigo);

// A booking refused for what the invoice is (refused, no supplier, undecided lines, booked
// meanwhile by another workstation), not for a database failure.
class RecusaNFe : public data::ErroDados
{
public:
    using data::ErroDados::ErroDados;
};

struct LancamentoNFe
{
    int Linhas = 0;    // ledger rows written
    int Ignoradas = 0; // lines skipped
    fiscal::Decimal Total;
};

// Books the invoice in one transaction: its key (refused when another workstation booked it
// meanwhile), the decisions of this import remembered for the supplier, and one incoming
// invoice entry per line dated `data`, through the incoming-invoice operation. Raises
// data::ErroDados with the refusal or the failure; nothing is then written.
LancamentoNFe LancarImportacaoNFe(data::TLogon &logon, const ImportacaoNFe &importacao,
                                  const QDate &data);

} // namespace estoque
