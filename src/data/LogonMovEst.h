#pragma once

#include "data/Logon.h"

#include <map>
#include <vector>

namespace data {

// Stock ledger operations of the movement, invoice and correction screens: each fills the
// caller's query (reads read-only) and runs it.

void AbrirProdutoMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo);
// The same columns with the product row locked until the transaction ends (call it inside a
// transaction): waits for another workstation holding the row and reads what it committed.
// Empty only when there is no such product.
void AbrirProdutoBloqueadoMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo);

// A product row as it stood once locked.
struct ProdutoBloqueado
{
    QString Codigo;
    QString Nome;
    double Custo = 0;
    double Medio = 0;
    double Minimo = 0;
};
// Locks the product rows of `ACodigos` until the transaction ends (call it inside one, before
// any balance is read), each product once and in ascending code order whatever order the codes
// come in. Every operation that moves several products takes its locks here and only here: with
// one order everywhere no two workstations ever wait for each other in a circle. Answers the
// locked products by trimmed code; a code with no product is left out.
std::map<QString, ProdutoBloqueado> BloquearProdutosMovEst(TLogon &ALogon,
                                                           const std::vector<QString> &ACodigos);
void AbrirProdutoNFEntrada(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo);
void AbrirKitMasterMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo);
void AbrirKitProdutosMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigoKit);
void AbrirFornecedorMovEst(TLogon &ALogon, Consulta *AQuery, int ACodigo);
void AbrirClienteMovEst(TLogon &ALogon, Consulta *AQuery, int ACodigo);
void AbrirGenerosMovEst(TLogon &ALogon, Consulta *AQuery);
void AbrirGeneroMovEst(TLogon &ALogon, Consulta *AQuery, int ACodigo);
bool EmpresaBloqueiaSaldoNegativo(TLogon &ALogon, Consulta *AQuery);
void AtualizarBloqueioSaldoNegativo(TLogon &ALogon, Consulta *AQuery, bool ABloquear);
bool EmpresaCopiaCustoParaVenda(TLogon &ALogon, Consulta *AQuery);
// Entries minus exits from 1 January 1901 to today; with the filter, of one lot only. Exact to
// the three decimals quantities are stored with.
double SaldoProdutoMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                          const QString &ASData, bool AFiltrarSData);
// Rows without a lot get "0".
void CorrigirSDataMovEst(TLogon &ALogon, Consulta *AQuery);
void InserirEstFicMovEst(TLogon &ALogon, Consulta *AQuery, const QString &APagamento,
                         const QString &AAplicacao, const QString &ACodigo, const QString &ASData,
                         const QDateTime &AData, int ANFiscal, const QString &AHistorico,
                         double AEntrada, double ASaida, double ACCusto, double AValor,
                         double ACliente, double APedido);
void InserirEntradaNFEstoque(TLogon &ALogon, Consulta *AQuery, const QString &APagamento,
                             const QString &AAplicacao, int AFornecedor, const QString &ACodigo,
                             const QDateTime &AData, int ANFiscal, const QString &AHistorico,
                             double AEntrada, double AValor, double APedido);
void InserirSaidaNFEstoque(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                           const QDateTime &AData, int ANFiscal, const QString &AHistorico,
                           double ASaida, double AValor, double ACliente, double ACCusto);
void AtualizarProdutoCustoMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                                 double ACusto);
void AtualizarProdutoMedioMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                                 double AMedio);
void AtualizarProdutoFornecedorMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                                      int ACodigoFornecedor);
void AtualizarProdutoEntradaNF(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                               double AMedio, double ACusto, double AValorVenda);
// Correction of ledger rows.
void AbrirLancamentosAlteracao(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                               const QDateTime &ADataInicial, const QDateTime &ADataFinal);
void AtualizarLancamentoEstoque(TLogon &ALogon, Consulta *AQuery, int AID, const QDateTime &AData,
                                const QString &AHistorico, double AEntrada, double ASaida,
                                double ACCusto);
void ExcluirLancamentoEstoque(TLogon &ALogon, Consulta *AQuery, int AID);

} // namespace data
