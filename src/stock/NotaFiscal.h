#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace estoque {

// A line of an invoice grid as the screen shows it. The grid is the invoice until it is
// confirmed, so what gets written is read back from these texts: at most three decimals of
// quantity and two of cost and sale price.
struct LinhaNota
{
    QString Codigo;
    QString Nome;
    QString Qtde;  // "0.###"
    QString Custo; // "0.00"
    QString Venda; // "0.00"
    QString Total; // quantity x cost, "0.00"
};

LinhaNota MontarLinhaNota(const QString &codigo, const QString &nome, double quantidade,
                          double custo, double venda);

// The values a grid line stands for.
struct ValoresLinha
{
    double Quantidade = 0;
    double Custo = 0;
    double Venda = 0;
};
ValoresLinha LerLinhaNota(const LinhaNota &linha);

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
    // Sum of the line totals as shown; "Total custo" is it with "#0.00" padded to 12.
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

// "NF:" + invoice number + " OBS:" + observation; the ledger keeps its first 30 characters.
QString HistoricoNota(const QString &notaFiscal, const QString &observacao);

struct CabecalhoNFEntrada
{
    QString NotaFiscal; // as typed; stored as a whole number or 0
    QDate Data;         // already today when the typed date was not valid
    QString Observacao;
    int Fornecedor = 0;
    QString Aplicacao; // the field captioned "Aplicacao"
    QString Pagamento; // the field captioned "Pagamento"
};

struct CabecalhoNFSaida
{
    QString NotaFiscal;
    QDate Data;
    QString Observacao;
    double Cliente = 0;
    double CentroCusto = 0;
};

// What each line's new average is computed from, read inside the invoice's transaction after
// the product row is locked, so a second workstation booking the same product waits instead
// of computing from a balance that is about to change.
struct ProdutoTravado
{
    double Medio = 0; // 0 when the product does not exist
    double Saldo = 0; // ledger balance up to today, earlier lines of this invoice included
};
ProdutoTravado TravarProdutoEntrada(data::TLogon &logon, data::Consulta &consulta,
                                    const QString &codigo);

// Books the incoming invoice: per line one ledger entry and the product's new average, last
// cost and sale price, all in one transaction: either the whole invoice is booked or nothing.
void ConfirmarNFEntrada(data::TLogon &logon, const CabecalhoNFEntrada &cabecalho,
                        const std::vector<LinhaNota> &linhas);
// Books the outgoing invoice: one ledger exit per line, in one transaction. Outgoing invoices
// may take a balance below zero.
void ConfirmarNFSaida(data::TLogon &logon, const CabecalhoNFSaida &cabecalho,
                      const std::vector<LinhaNota> &linhas);

} // namespace estoque
