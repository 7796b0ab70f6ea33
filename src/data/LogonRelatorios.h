#pragma once

#include "data/Logon.h"

namespace data {

// Report operations: each fills the caller's query read-only and opens it. A missing query or
// a period that ends before it starts raises ErroDados; dates count as whole days.

void AbrirEmpresaRelatorio(TLogon &ALogon, Consulta *AQuery);
void AbrirGruposBalancete(TLogon &ALogon, Consulta *AQuery);
void AbrirBalanceteMensal(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                          const QDateTime &ADataFinal, int ACodigoGrupo);
void AbrirGruposListagemGeral(TLogon &ALogon, Consulta *AQuery);
void AbrirFornecedoresBalancete(TLogon &ALogon, Consulta *AQuery);
void AbrirCentrosCustoBalancete(TLogon &ALogon, Consulta *AQuery);
void AbrirClientesBalancete(TLogon &ALogon, Consulta *AQuery);
void AbrirBalanceteFornecedor(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                              const QDateTime &ADataFinal, int ACodigoFornecedor);
// ATipoValor: 1 sales price, 2 average cost, anything else the current cost.
void AbrirSaidasCentroCusto(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                            const QDateTime &ADataFinal, int ACodigoCentro, int ATipoValor);
void AbrirMovimentosCliente(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                            const QDateTime &ADataFinal, int ACodigoCliente, int ATipoValor);
// ANFiscal <= 0: every invoice.
void AbrirEntradasEstoque(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                          const QDateTime &ADataFinal, int ANFiscal);
void AbrirSaidasEstoque(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                        const QDateTime &ADataFinal, int ANFiscal);
void AbrirProdutosEstoqueMinimo(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataReferencia,
                                int ACodigoGrupo);
void AbrirProdutosValidade(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataReferencia);
void AbrirProdutosListagemGeral(TLogon &ALogon, Consulta *AQuery, int ACodigoGrupo,
                                bool AOrdenarPorCodigo);
void AbrirProdutoFicha(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo);
// Opens the balance before the period (ASaldo) first, then the period's rows; the supplier
// and client filters (> 0) hold for both.
void AbrirFichaMovimento(TLogon &ALogon, Consulta *AMovimentos, Consulta *ASaldo,
                         const QString &ACodigo, const QDateTime &ADataInicial,
                         const QDateTime &ADataFinal, int ACodigoFornecedor, int ACodigoCliente);
void AbrirClientesRelatorio(TLogon &ALogon, Consulta *AQuery, bool AOrdenarPorCodigo);
void AbrirFornecedoresRelatorio(TLogon &ALogon, Consulta *AQuery, bool AOrdenarPorCodigo);
// Audit rows newest first on the shared query Pesquisa: option 0 the last 100, 1 the last
// 200, anything else all of them.
Consulta &AbrirLogsRelatorio(TLogon &ALogon, int AOpcao);

} // namespace data
