#pragma once

#include "data/Conexao.h"
#include "data/Consulta.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace data {

class ConexaoFirebird;

// Generators whose next value is read before the insert that uses it.
enum class Gerador { Tipos, Clientes, Fornecedor, ForProd, Genero, Senha };

// The data module: owns the process's one database connection, the named queries every screen
// shares and the data operations. Only the user-interface thread uses it.
class TLogon
{
public:
    // Asked when the server cannot be reached; true = "Conectar" (use the local file),
    // false = "Abortar" (end the program).
    using AoFalharServidor = std::function<bool(const QString &servidor)>;

    TLogon();
    ~TLogon();
    TLogon(const TLogon &) = delete;
    TLogon &operator=(const TLogon &) = delete;

    // Chooses the local file or the server (locator, SetupRede.ini) and connects. A failed
    // server connection asks `aoFalhar` and falls back to the local file.
    void Conectar(const AoFalharServidor &aoFalhar);
    // What Conectar would open now (locator answer and settings file).
    static DecisaoConexao DecisaoAtual();
    // Opens a database string directly: a file path (embedded) or "address:path".
    bool ConectarEm(const QString &stringBanco, const QString &senha = QString());
    void Desconectar();
    bool Conectado() const;
    // The data module a screen needs; raises the screen's refusal without a connection.
    static TLogon &Exigir(TLogon *logon,
                          const QString &mensagem = QStringLiteral(
                              "A conexão principal do sistema não está disponível."));
    QString ErroConexao() const;
    const QString &NomeConexao() const { return FNomeConexao; }
    const QString &StringBanco() const { return FStringBanco; }

    // Named queries.
    Consulta QGeraId{QStringLiteral("QGeraId")};
    Consulta TabLogs{QStringLiteral("TabLogs")};
    Consulta Atualiza{QStringLiteral("Atualiza")};
    Consulta Atualiza2{QStringLiteral("Atualiza2")};
    Consulta Atualiza3{QStringLiteral("Atualiza3")};
    Consulta Pesquisa{QStringLiteral("Pesquisa")};
    Consulta PesqBusca{QStringLiteral("PesqBusca")};
    Consulta Pesquisa2{QStringLiteral("Pesquisa2")};
    Consulta Clientes{QStringLiteral("Clientes")};
    Consulta Fornecedor{QStringLiteral("Fornecedor")};
    Consulta Produtos{QStringLiteral("Produtos")};
    Consulta Tipos{QStringLiteral("Tipos")};
    Consulta Empresa{QStringLiteral("Empresa")};
    Consulta MIRTELO{QStringLiteral("MIRTELO")};
    Consulta EstFic{QStringLiteral("EstFic")};
    Consulta ForneProd{QStringLiteral("ForneProd")};
    Consulta COMPPED{QStringLiteral("COMPPED")};
    Consulta COMPRAS{QStringLiteral("COMPRAS")};
    Consulta KitProd{QStringLiteral("KitProd")};
    Consulta KitMaster{QStringLiteral("KitMaster")};
    Consulta Navegar{QStringLiteral("Navegar")};
    Consulta Genero{QStringLiteral("Genero")};

    // The query a name selects, compared without regard to case; unknown names -> Atualiza.
    Consulta &ConsultaPorNome(const QString &nome);

    // Runs one statement on a named query: mode "open" opens, "exec" executes (any case),
    // anything else only sets the text. Database errors reach the caller.
    Consulta &ExecutarSQL(const QString &nome, const QString &texto, const QString &modo);
    // The same with bound parameters, for every statement that carries typed values.
    Consulta &ExecutarSQL(const QString &nome, const QString &texto, const QString &modo,
                          const QVariantMap &parametros);

    void FecharConsultas();

    // A statement on a query of the caller's own (the screens' queries), values bound.
    Consulta Consultar(const QString &texto, const QVariantMap &parametros = {});
    int Executar(const QString &texto, const QVariantMap &parametros = {});

    // Transaction state; the rule itself lives in TransacaoSegura. Every transaction is read
    // committed and waits a few seconds for a row another workstation holds.
    bool EmTransacao() const;
    void IniciarTransacao();
    void ConfirmarTransacao();
    void DesfazerTransacao();

    // Reads the next value of a generator the way its table does it.
    int NovoId(Gerador gerador);

    // Audit row written with the row layout of the text-built insert ("insert into LOGS ...")
    // on Atualiza; the values travel as parameters. `duasBrancos` is the main window's exit row.
    void RegistrarLog(const QString &historico, bool duasBrancos = false);
    // Parametrised audit row on the caller's query.
    void RegistrarLogMovEst(Consulta *AQuery, const QString &AHistorico, const QString &AUsuario);
    // "dd/mm/yy hh:mm:ss" from the program's clock.
    static QString TextoDataHoraLog();

    // Products whose name (or code) contains the filter, at most ALimite (25 when <= 0) rows.
    void PesquisarProdutosLocalizacao(Consulta *AQuery, const QString &AFiltro,
                                      bool APesquisarPorCodigo, int ALimite);

    // Stock ledger operations: each fills the caller's query (reads read-only) and runs it.
    void AbrirProdutoMovEst(Consulta *AQuery, const QString &ACodigo);
    // The same columns with the product row locked until the transaction ends (call it inside a
    // transaction, through RepetirEmConflito).
    void AbrirProdutoBloqueadoMovEst(Consulta *AQuery, const QString &ACodigo);
    void AbrirProdutoNFEntrada(Consulta *AQuery, const QString &ACodigo);
    void AbrirKitMasterMovEst(Consulta *AQuery, const QString &ACodigo);
    void AbrirKitProdutosMovEst(Consulta *AQuery, const QString &ACodigoKit);
    void AbrirFornecedorMovEst(Consulta *AQuery, int ACodigo);
    void AbrirClienteMovEst(Consulta *AQuery, int ACodigo);
    void AbrirGenerosMovEst(Consulta *AQuery);
    void AbrirGeneroMovEst(Consulta *AQuery, int ACodigo);
    bool EmpresaBloqueiaSaldoNegativo(Consulta *AQuery);
    void AtualizarBloqueioSaldoNegativo(Consulta *AQuery, bool ABloquear);
    bool EmpresaCopiaCustoParaVenda(Consulta *AQuery);
    // Entries minus exits from 1 January 1901 to today; with the filter, of one lot only.
    double SaldoProdutoMovEst(Consulta *AQuery, const QString &ACodigo, const QString &ASData,
                              bool AFiltrarSData);
    // Rows without a lot get "0".
    void CorrigirSDataMovEst(Consulta *AQuery);
    void InserirEstFicMovEst(Consulta *AQuery, const QString &APagamento, const QString &AAplicacao,
                             const QString &ACodigo, const QString &ASData, const QDateTime &AData,
                             const QString &ANFiscal, const QString &AHistorico, double AEntrada,
                             double ASaida, double ACCusto, double AValor, double ACliente,
                             double APedido);
    void InserirEntradaNFEstoque(Consulta *AQuery, const QString &APagamento,
                                 const QString &AAplicacao, int AFornecedor, const QString &ACodigo,
                                 const QDateTime &AData, const QString &ANFiscal,
                                 const QString &AHistorico, double AEntrada, double AValor,
                                 double APedido);
    void InserirSaidaNFEstoque(Consulta *AQuery, const QString &ACodigo, const QDateTime &AData,
                               const QString &ANFiscal, const QString &AHistorico, double ASaida,
                               double AValor, double ACliente, double ACCusto);
    void AtualizarProdutoCustoMovEst(Consulta *AQuery, const QString &ACodigo, double ACusto);
    void AtualizarProdutoMedioMovEst(Consulta *AQuery, const QString &ACodigo, double AMedio);
    void AtualizarProdutoFornecedorMovEst(Consulta *AQuery, const QString &ACodigo,
                                          int ACodigoFornecedor);
    void AtualizarProdutoEntradaNF(Consulta *AQuery, const QString &ACodigo, double AMedio,
                                   double ACusto, double AValorVenda);
    // Correction of ledger rows.
    void AbrirLancamentosAlteracao(Consulta *AQuery, const QString &ACodigo,
                                   const QDateTime &ADataInicial, const QDateTime &ADataFinal);
    void AtualizarLancamentoEstoque(Consulta *AQuery, int AID, const QDateTime &AData,
                                    const QString &AHistorico, double AEntrada, double ASaida,
                                    double ACCusto);
    void ExcluirLancamentoEstoque(Consulta *AQuery, int AID);

    // Cost centres (GENERO), listed through the shared query Genero.
    void AbrirGeneros(const QString &AFiltro);
    void FecharGeneros();
    int ProximoCodigoGenero();
    bool CodigoGeneroExiste(int ACodigo, int AExcetoID);
    bool GeneroEmUso(int ACodigo);
    void ExcluirGenero(int AId);
    // Inserts (AId <= 0) or updates a centre; a changed code moves its ledger rows along, in one
    // transaction. Answers the row's ID.
    int SalvarGenero(int AId, int ACodigo, const QString &ANome);

    // Report operations: each fills the caller's query read-only and opens it. A missing query
    // or a period that ends before it starts raises ErroDados; dates count as whole days.
    void AbrirEmpresaRelatorio(Consulta *AQuery);
    void AbrirGruposBalancete(Consulta *AQuery);
    void AbrirBalanceteMensal(Consulta *AQuery, const QDateTime &ADataInicial,
                              const QDateTime &ADataFinal, int ACodigoGrupo);
    void AbrirGruposListagemGeral(Consulta *AQuery);
    void AbrirFornecedoresBalancete(Consulta *AQuery);
    void AbrirCentrosCustoBalancete(Consulta *AQuery);
    void AbrirClientesBalancete(Consulta *AQuery);
    void AbrirBalanceteFornecedor(Consulta *AQuery, const QDateTime &ADataInicial,
                                  const QDateTime &ADataFinal, int ACodigoFornecedor);
    // ATipoValor: 1 sales price, 2 average cost, anything else the current cost.
    void AbrirSaidasCentroCusto(Consulta *AQuery, const QDateTime &ADataInicial,
                                const QDateTime &ADataFinal, int ACodigoCentro, int ATipoValor);
    void AbrirMovimentosCliente(Consulta *AQuery, const QDateTime &ADataInicial,
                                const QDateTime &ADataFinal, int ACodigoCliente, int ATipoValor);
    // ANFiscal <= 0: every invoice.
    void AbrirEntradasEstoque(Consulta *AQuery, const QDateTime &ADataInicial,
                              const QDateTime &ADataFinal, int ANFiscal);
    void AbrirSaidasEstoque(Consulta *AQuery, const QDateTime &ADataInicial,
                            const QDateTime &ADataFinal, int ANFiscal);
    void AbrirProdutosEstoqueMinimo(Consulta *AQuery, const QDateTime &ADataReferencia,
                                    int ACodigoGrupo);
    void AbrirProdutosValidade(Consulta *AQuery, const QDateTime &ADataReferencia);
    void AbrirProdutosListagemGeral(Consulta *AQuery, int ACodigoGrupo, bool AOrdenarPorCodigo);
    void AbrirProdutoFicha(Consulta *AQuery, const QString &ACodigo);
    // Opens the balance before the period (ASaldo) first, then the period's rows; the supplier
    // and client filters (> 0) hold for both.
    void AbrirFichaMovimento(Consulta *AMovimentos, Consulta *ASaldo, const QString &ACodigo,
                             const QDateTime &ADataInicial, const QDateTime &ADataFinal,
                             int ACodigoFornecedor, int ACodigoCliente);
    void AbrirClientesRelatorio(Consulta *AQuery, bool AOrdenarPorCodigo);
    void AbrirFornecedoresRelatorio(Consulta *AQuery, bool AOrdenarPorCodigo);
    // Audit rows newest first on the shared query Pesquisa: option 0 the last 100, 1 the last
    // 200, anything else all of them.
    Consulta &AbrirLogsRelatorio(int AOpcao);

    // Labels: products of a code range (either end may be empty), compared as text.
    void AbrirProdutosEtiqueta(Consulta *AQuery, const QString &ACodigoInicial,
                               const QString &ACodigoFinal);
    // Export lists, in code order.
    void AbrirProdutosExportacao(Consulta *AQuery);
    void AbrirFornecedoresExportacao(Consulta *AQuery);

    // Stock reports (inventory and count sheet), same contract as the report operations.
    // Every product of the group with its ledger balance up to and including the day.
    void AbrirInventarioEstoque(Consulta *AQuery, const QDateTime &ADataReferencia,
                                int ACodigoGrupo);
    // Products of the group for counting; ESTOQUE is the ledger balance as of today, and
    // ASomenteComSaldo keeps the products whose balance is not 0.
    void AbrirProdutosContagemEstoque(Consulta *AQuery, int ACodigoGrupo, bool ASomenteComSaldo,
                                      bool AOrdenarPorCodigo);

    // Registries: products with their sale price and group name, for the price table.
    void AbrirProdutosTabelaVenda(Consulta *AQuery, int ACodigoGrupo);

    // Executes every statement of a script (";" terminated, SET TERM understood).
    void ExecutarScript(const QString &script);

private:
    void anexarConsultas();
    void declararConjuntos();

    QString FNomeConexao;
    QString FStringBanco;
    std::unique_ptr<ConexaoFirebird> FConexao;
};

} // namespace data
