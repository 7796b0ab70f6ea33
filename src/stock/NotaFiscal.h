#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace estoque {

// A line of an invoice as values. The screen formats it for its grid and never reads it back.
struct LinhaNota
{
    QString Codigo;
    QString Nome;
    double Quantidade = 0; // stored with three decimals
    double Custo = 0;      // unit cost, stored with four decimals
    double Venda = 0;      // sale price, two decimals
    // Quantity x cost, as the grid's "Total" column shows it (two decimals).
    double total() const;
};

// The lines of an invoice screen; a line counts only while its code is not empty.
class ItensNota
{
public:
    void adicionar(const LinhaNota &linha) { FLinhas.push_back(linha); }
    // Removes line `indice` when it exists and has a code.
    bool remover(int indice);
    void limpar() { FLinhas.clear(); }
    const std::vector<LinhaNota> &linhas() const { return FLinhas; }
    int quantidade() const { return static_cast<int>(FLinhas.size()); }
    // Sum of the line totals as the grid shows them; "Total custo" is it with "#0.00" padded
    // to 12.
    double totalCusto() const;
    QString textoTotalCusto() const;

private:
    std::vector<LinhaNota> FLinhas;
};

// The cost of an order item once its IPI is added: CUSTO x (1 + IPI / 100).
double CustoComIPI(double custo, double ipi);

// A purchase order brought into an incoming invoice: its header fields and one line per item.
struct PedidoImportado
{
    bool Encontrado = false;
    int Fornecedor = 0;
    QString Aplicacao;
    QString Pagamento;
    std::vector<LinhaNota> Linhas;
};
PedidoImportado ImportarPedido(data::TLogon &logon, int codigoPedido);

// "NF:" + invoice number (nothing for 0) + " OBS:" + observation; the ledger keeps its first 30
// characters.
QString HistoricoNota(int notaFiscal, const QString &observacao);

// The invoice number typed: empty is 0 (no number), a whole number is itself (blanks around
// allowed); anything else ("4512-A") is not an invoice number.
std::optional<int> LerNumeroNota(const QString &texto);

struct CabecalhoNFEntrada
{
    int NotaFiscal = 0; // 0: none
    QDate Data;         // already today when the typed date was not valid
    QString Observacao;
    int Fornecedor = 0;
    QString Aplicacao;        // the field captioned "Aplicacao"
    QString Pagamento;        // the field captioned "Pagamento"
    std::vector<int> Pedidos; // purchase orders imported into it
};

struct CabecalhoNFSaida
{
    int NotaFiscal = 0; // 0: none
    QDate Data;
    QString Observacao;
    int Cliente = 0;
    int CentroCusto = 0;
};

// Books the incoming invoice: per line, in the user's order, one ledger entry and the product's
// new average (from the ledger balance, earlier lines included), last cost and sale price. One
// transaction: the invoice's products are locked first (BloquearProdutosMovEst), so either the
// whole invoice is booked or nothing; a conflict that outlasts a few attempts raises ErroDados.
void ConfirmarNFEntrada(data::TLogon &logon, const CabecalhoNFEntrada &cabecalho,
                        const std::vector<LinhaNota> &linhas);
// Books the outgoing invoice: one ledger exit per line, in one transaction, its products locked
// first as the incoming invoice's are. Outgoing invoices may take a balance below zero.
void ConfirmarNFSaida(data::TLogon &logon, const CabecalhoNFSaida &cabecalho,
                      const std::vector<LinhaNota> &linhas);

} // namespace estoque
