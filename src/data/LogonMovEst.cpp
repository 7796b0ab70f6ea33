/*
 * Builds and runs the ledger (ESTFIC), product, kit, partner, cost-centre and company statements
 * used by the movement, invoice and correction screens. Every public function first hands the
 * caller's query to preparar, which closes it, attaches it to the logon's connection, clears its
 * parameters and marks it read-only for SELECTs or writable for writes. It then sets one statement
 * and its named parameters and opens or executes it. AbrirProdutoBloqueadoMovEst and
 * BloquearProdutosMovEst lock product rows and belong inside a transaction, which
 * BloquearProdutosMovEst checks. SaldoProdutoMovEst picks between monthly totals plus this month's
 * ledger rows and the whole ledger, helped by a process-wide cache of databases known to have the
 * code-and-date index.
 */
#include "data/LogonMovEst.h"
#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/TotaisMensais.h"
#include "data/Transacao.h"
#include "platform/Relogio.h"

#include <QSet>

#include <algorithm>

namespace data {

namespace {

// The caller's query, closed, on the main connection, ready for a new statement.
Consulta &preparar(Consulta *AQuery, const QString &nomeConexao, const char *faltando, bool leitura)
{
    // A null query is refused with the caller's own message, before anything is touched.
    if (!AQuery)
        throw ErroDados(QString::fromUtf8(faltando));
    // Closing first lets a query still open from the caller's last use take a new statement;
    // clearing the parameters keeps no value of the previous statement bound under a name the new
    // text reuses.
    AQuery->fechar();
    AQuery->anexar(nomeConexao);
    AQuery->limparParametros();
    AQuery->definirSomenteLeitura(leitura);
    return *AQuery;
}

// Only the date part is bound, so any time of day is dropped; an invalid date-time binds a typed
// null QDate, which writes NULL and, as a BETWEEN bound, matches no row.
QVariant dataDe(const QDateTime &d)
{
    return d.isValid() ? QVariant(d.date()) : QVariant(QMetaType(QMetaType::QDate));
}

// Text bound as given; an empty text is '' in the row, not NULL.
QVariant textoNaoNulo(const QString &texto)
{
    return texto.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(texto);
}

// CCUSTO, CLIENTE and PEDIDO arrive as doubles from the callers and are bound as the integer
// InteiroArredondadoPar gives back.
QVariant inteiroDe(double valor)
{
    return QVariant(InteiroArredondadoPar(valor));
}

// The index a product's balance reads this month's rows by: made after the monthly totals, so
// a database may lack it for a while. Once there it stays.
bool IndiceCodigoDataPronto(TLogon &ALogon)
{
    // Keyed by StringBanco, so each database is cached on its own; only a found index is
    // remembered, so a database still lacking it is asked again on every balance until the index
    // appears.
    static QSet<QString> prontos;
    const QString chave = ALogon.StringBanco();
    if (prontos.contains(chave))
        return true;
    // Looks the index up by name in the server's RDB$INDICES system table; an empty answer returns
    // false without caching.
    if (ALogon
            .Consultar(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                      "'IX_ESTFIC_CODIGO_DATA'"))
            .vazia())
        return false;
    prontos.insert(chave);
    return true;
}

} // namespace

// Read-only lookup of one product by trimmed code; FIRST 1 keeps it to a single row.
void AbrirProdutoMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta do produto nao foi informada.", true);
    q.definirTexto(
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME, CUSTO, FORNECEDOR, LOCACAO, MINIMO, MEDIO "
                       "FROM PRODUTOS WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    q.abrir();
}

// Prepared writable, unlike the plain read, because the statement takes a row lock with WITH LOCK;
// it has no FIRST 1.
void AbrirProdutoBloqueadoMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta do produto nao foi informada.", false);
    q.definirTexto(QStringLiteral("SELECT CODIGO, NOME, CUSTO, FORNECEDOR, LOCACAO, MINIMO, MEDIO "
                                  "FROM PRODUTOS WHERE CODIGO = :CODIGO WITH LOCK"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    // The whole read runs inside RepetirEmConflito; the empty-but-existing case is turned into an
    // ErroDados of type Conflito thrown from within the lambda, so an empty result reaching the
    // caller means only that no such product exists.
    RepetirEmConflito([&] {
        q.abrir();
        // With many workstations on one row the server has answered a locked read with no row
        // although the product exists; asked again it returns the row, locked.
        if (q.vazia() && !ALogon
                              .Consultar(QStringLiteral("SELECT FIRST 1 1 FROM PRODUTOS "
                                                        "WHERE CODIGO = :CODIGO"),
                                         {{QStringLiteral("CODIGO"), ACodigo.trimmed()}})
                              .vazia())
            throw ErroDados(QStringLiteral("O produto esta sendo alterado por outra estacao."),
                            ErroDados::Tipo::Conflito);
    });
}

std::map<QString, ProdutoBloqueado> BloquearProdutosMovEst(TLogon &ALogon,
                                                           const std::vector<QString> &ACodigos)
{
    // Checked before any lock is taken, as the locks are meant to last until the transaction ends.
    if (!ALogon.EmTransacao())
        throw ErroDados(QStringLiteral("Os produtos so podem ser bloqueados dentro de uma "
                                       "transacao."));
    // std::map orders the codes and keeps each once.
    std::map<QString, ProdutoBloqueado> produtos;
    // Trimming before insertion merges codes that differ only in surrounding spaces: " A1", "A1 "
    // and "A1" give one entry "A1", locked once.
    for (const QString &codigo : ACodigos)
        produtos.emplace(codigo.trimmed(), ProdutoBloqueado());
    // One local query is reused for every code; AbrirProdutoBloqueadoMovEst closes and re-prepares
    // it on each call.
    Consulta q(QStringLiteral("ProdutosBloqueados"));
    // Walking the map goes in ascending code order, which is what makes the lock order the same on
    // every workstation.
    for (auto it = produtos.begin(); it != produtos.end();) {
        AbrirProdutoBloqueadoMovEst(ALogon, &q, it->first);
        // A code with no product is dropped; erase hands back the next entry, so the iterator is
        // not advanced here.
        if (q.vazia()) {
            it = produtos.erase(it);
            continue;
        }
        // Only these five fields are kept from the locked row; FORNECEDOR and LOCACAO are selected
        // but not stored.
        ProdutoBloqueado &p = it->second;
        p.Codigo = it->first;
        p.Nome = q.texto(QStringLiteral("NOME")).trimmed();
        p.Custo = q.numero(QStringLiteral("CUSTO"));
        p.Medio = q.numero(QStringLiteral("MEDIO"));
        p.Minimo = q.numero(QStringLiteral("MINIMO"));
        ++it;
    }
    return produtos;
}

// The invoice-entry variant of the product read, adding the sale price VALOR and leaving out
// LOCACAO and MINIMO.
void AbrirProdutoNFEntrada(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta do produto nao foi informada.", true);
    q.definirTexto(
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME, CUSTO, VALOR, MEDIO, FORNECEDOR FROM PRODUTOS "
                       "WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    q.abrir();
}

// Kit header by trimmed code, one row at most.
void AbrirKitMasterMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta do kit nao foi informada.", true);
    q.definirTexto(
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME, VALOT FROM KITMASTER WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    q.abrir();
}

// Every item row of the kit, matched on the kit's code in KITPROD; no order is asked for.
void AbrirKitProdutosMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigoKit)
{
    Consulta &q = preparar(AQuery, ALogon.NomeConexao(),
                           "A consulta dos itens do kit nao foi informada.", true);
    q.definirTexto(
        QStringLiteral("SELECT CODIGO, CODPROD, QUANT FROM KITPROD WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigoKit.trimmed());
    q.abrir();
}

// Suppliers and clients are looked up by an integer code, bound as given without trimming.
void AbrirFornecedorMovEst(TLogon &ALogon, Consulta *AQuery, int ACodigo)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta do fornecedor nao foi informada.", true);
    q.definirTexto(
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME FROM FORNECEDOR WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo);
    q.abrir();
}

void AbrirClienteMovEst(TLogon &ALogon, Consulta *AQuery, int ACodigo)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta do cliente nao foi informada.", true);
    q.definirTexto(
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME FROM CLIENTES WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo);
    q.abrir();
}

// Every cost centre, with no filter, in code order.
void AbrirGenerosMovEst(TLogon &ALogon, Consulta *AQuery)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta de generos nao foi informada.", true);
    q.definirTexto(QStringLiteral("SELECT CODIGO, GENERO FROM GENERO ORDER BY CODIGO"));
    q.abrir();
}

void AbrirGeneroMovEst(TLogon &ALogon, Consulta *AQuery, int ACodigo)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta do genero nao foi informada.", true);
    q.definirTexto(
        QStringLiteral("SELECT FIRST 1 CODIGO, GENERO FROM GENERO WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo);
    q.abrir();
}

// True only when a company row exists, SCL1 is not NULL and it equals exactly 1; a 2 or a NULL
// reads as false.
bool EmpresaBloqueiaSaldoNegativo(TLogon &ALogon, Consulta *AQuery)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta da empresa nao foi informada.", true);
    q.definirTexto(QStringLiteral("SELECT FIRST 1 SCL1 FROM EMPRESA"));
    q.abrir();
    return !q.vazia() && !q.campo(QStringLiteral("SCL1")).isNull() &&
           q.inteiro(QStringLiteral("SCL1")) == 1;
}

// The UPDATE has no WHERE, so it sets SCL1 to 1 or 0 on every EMPRESA row.
void AtualizarBloqueioSaldoNegativo(TLogon &ALogon, Consulta *AQuery, bool ABloquear)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta da empresa nao foi informada.", false);
    q.definirTexto(QStringLiteral("UPDATE EMPRESA SET SCL1 = :BLOQUEAR"));
    q.definirParametro(QStringLiteral("BLOQUEAR"), ABloquear ? 1 : 0);
    q.executar();
}

// Any non-zero VENDA counts as set, unlike SCL1, which must be exactly 1.
bool EmpresaCopiaCustoParaVenda(TLogon &ALogon, Consulta *AQuery)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta da empresa nao foi informada.", true);
    q.definirTexto(QStringLiteral("SELECT FIRST 1 VENDA FROM EMPRESA"));
    q.abrir();
    return !q.vazia() && !q.campo(QStringLiteral("VENDA")).isNull() &&
           q.inteiro(QStringLiteral("VENDA")) != 0;
}

double SaldoProdutoMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                          const QString &ASData, bool AFiltrarSData)
{
    // The ESTMES part of the query filters on code and month only, so a lot-filtered balance
    // always takes the ledger-only branch below.
    const bool comTotais = !AFiltrarSData && TotaisMensaisProntos(ALogon);
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta de saldo nao foi informada.", true);
    // Both branches build the statement piece by piece with adicionarLinha, so any earlier text is
    // cleared first.
    q.limparTexto();
    if (comTotais) {
        // Whole months from 1901 to the last one from the monthly totals, this month's days up
        // to today from the ledger (by code and date).
        const QDate hoje = platform::Relogio::hoje();
        const QDate inicioMes(hoje.year(), hoje.month(), 1);
        // The plan names the code-and-date index: the statistics of a database whose indexes
        // were made on empty tables and never recomputed send the optimiser to the date index
        // too, walking every row of the month for each product; "T.MES + 0" likewise keeps the
        // product's months on the primary key, off the index of one month of every product.
        q.adicionarLinha(
            QStringLiteral(
                "SELECT COALESCE(SUM(X.SAIDA), 0) AS TSAI, COALESCE(SUM(X.ENTRADA), 0) AS TENT "
                "FROM (SELECT T.SAIDA, T.ENTRADA FROM ESTMES T WHERE T.CODIGO = :CODIGO AND "
                "T.MES + 0 BETWEEN 190101 AND :MES_ANTERIOR UNION ALL SELECT E.SAIDA, E.ENTRADA "
                "FROM "
                "ESTFIC E WHERE E.CODIGO = :CODIGO AND E.DATA BETWEEN :INICIO_MES AND "
                ":DATA_FINAL") +
            (IndiceCodigoDataPronto(ALogon)
                 ? QStringLiteral(" PLAN (E INDEX (IX_ESTFIC_CODIGO_DATA))) X")
                 : QStringLiteral(") X")));
        q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
        // On day 15 of a month, MES_ANTERIOR is the key of the previous month's last day: whole
        // months up to then come from ESTMES and days 1 to 15 of the current month from ESTFIC,
        // with no day counted twice or left out.
        q.definirParametro(QStringLiteral("MES_ANTERIOR"), ChaveMes(inicioMes.addDays(-1)));
        // The ledger window never starts before 1 January 1901, the same start the ledger-only
        // branch uses.
        q.definirParametro(QStringLiteral("INICIO_MES"), std::max(inicioMes, QDate(1901, 1, 1)));
        q.definirParametro(QStringLiteral("DATA_FINAL"), hoje);
        q.abrir();
        // Entries minus exits, passed through QuantidadeExata as in the other branch, so both ways
        // give the same form of result.
        return QuantidadeExata(q.numero(QStringLiteral("TENT")) - q.numero(QStringLiteral("TSAI")));
    }
    // One aggregate pass over the product's ledger rows; COALESCE makes a product with no rows
    // give 0 rather than NULL.
    q.adicionarLinha(
        QStringLiteral("SELECT COALESCE(SUM(SAIDA), 0) AS TSAI, COALESCE(SUM(ENTRADA), 0) AS TENT "
                       "FROM ESTFIC WHERE CODIGO = :CODIGO "));
    // The lot is compared after trimming ASData, so " 12" and "12" select the same rows.
    if (AFiltrarSData) {
        q.adicionarLinha(QStringLiteral("AND SDATA = :SDATA "));
        q.definirParametro(QStringLiteral("SDATA"), ASData.trimmed());
    }
    // The window spans nearly the whole ledger: "+ 0" keeps the optimiser off the DATA index,
    // whose range would cover every row, and on the product's code index.
    q.adicionarLinha(QStringLiteral("AND DATA + 0 BETWEEN :DATA_INICIAL AND :DATA_FINAL"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    // Rows dated after today are left out in both branches, so future-dated movements do not reach
    // the balance.
    q.definirParametro(QStringLiteral("DATA_INICIAL"), QDate(1901, 1, 1));
    q.definirParametro(QStringLiteral("DATA_FINAL"), platform::Relogio::hoje());
    q.abrir();
    return QuantidadeExata(q.numero(QStringLiteral("TENT")) - q.numero(QStringLiteral("TSAI")));
}

void CorrigirSDataMovEst(TLogon &ALogon, Consulta *AQuery)
{
    Consulta &q = preparar(AQuery, ALogon.NomeConexao(),
                           "A consulta de atualizacao nao foi informada.", false);
    q.definirTexto(
        QStringLiteral("UPDATE ESTFIC SET SDATA = '0' WHERE SDATA IS NULL OR SDATA = :VAZIO"));
    // VAZIO is bound as the empty text, not NULL: SDATA = NULL would match no row, and rows
    // holding '' would keep their empty lot.
    q.definirParametro(QStringLiteral("VAZIO"), textoNaoNulo(QString()));
    q.executar();
}

// Generic ledger insert; each call draws a new ID from the ESTFIC generator inside the statement,
// and the text fields go through textoNaoNulo so an empty value is stored as ''.
void InserirEstFicMovEst(TLogon &ALogon, Consulta *AQuery, const QString &APagamento,
                         const QString &AAplicacao, const QString &ACodigo, const QString &ASData,
                         const QDateTime &AData, int ANFiscal, const QString &AHistorico,
                         double AEntrada, double ASaida, double ACCusto, double AValor,
                         double ACliente, double APedido)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta de movimento nao foi informada.", false);
    q.definirTexto(QStringLiteral("INSERT INTO ESTFIC (ID, PAGAMENTO, APLICACAO, CODIGO, SDATA, "
                                  "DATA, NFISCAL, HISTORICO, ENTRADA, "
                                  "SAIDA, CCUSTO, VALOR, CLIENTE, PEDIDO) VALUES (GEN_ID(ESTFIC, "
                                  "1), :PAGAMENTO, :APLICACAO, :CODIGO, "
                                  ":SDATA, :DATA, :NFISCAL, :HISTORICO, :ENTRADA, :SAIDA, :CCUSTO, "
                                  ":VALOR, :CLIENTE, :PEDIDO)"));
    q.definirParametro(QStringLiteral("PAGAMENTO"), textoNaoNulo(APagamento));
    q.definirParametro(QStringLiteral("APLICACAO"), textoNaoNulo(AAplicacao));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo);
    q.definirParametro(QStringLiteral("SDATA"), textoNaoNulo(ASData));
    q.definirParametro(QStringLiteral("DATA"), dataDe(AData));
    q.definirParametro(QStringLiteral("NFISCAL"), ANFiscal);
    // HISTORICO keeps at most its first 30 characters: a 45-character history is stored cut to 30.
    q.definirParametro(QStringLiteral("HISTORICO"), AHistorico.left(30));
    q.definirParametro(QStringLiteral("ENTRADA"), AEntrada);
    q.definirParametro(QStringLiteral("SAIDA"), ASaida);
    q.definirParametro(QStringLiteral("CCUSTO"), inteiroDe(ACCusto));
    q.definirParametro(QStringLiteral("VALOR"), AValor);
    q.definirParametro(QStringLiteral("CLIENTE"), inteiroDe(ACliente));
    q.definirParametro(QStringLiteral("PEDIDO"), inteiroDe(APedido));
    q.executar();
}

// Invoice entry: supplier and order are written, while SAIDA, SDATA, CLIENTE and CCUSTO are not in
// the column list.
void InserirEntradaNFEstoque(TLogon &ALogon, Consulta *AQuery, const QString &APagamento,
                             const QString &AAplicacao, int AFornecedor, const QString &ACodigo,
                             const QDateTime &AData, int ANFiscal, const QString &AHistorico,
                             double AEntrada, double AValor, double APedido)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta de entrada nao foi informada.", false);
    q.definirTexto(QStringLiteral("INSERT INTO ESTFIC (ID, PAGAMENTO, APLICACAO, FORNECEDOR, "
                                  "CODIGO, DATA, NFISCAL, HISTORICO, "
                                  "ENTRADA, VALOR, PEDIDO) VALUES (GEN_ID(ESTFIC, 1), :PAGAMENTO, "
                                  ":APLICACAO, :FORNECEDOR, :CODIGO, "
                                  ":DATA, :NFISCAL, :HISTORICO, :ENTRADA, :VALOR, :PEDIDO)"));
    q.definirParametro(QStringLiteral("PAGAMENTO"), textoNaoNulo(APagamento));
    q.definirParametro(QStringLiteral("APLICACAO"), textoNaoNulo(AAplicacao));
    q.definirParametro(QStringLiteral("FORNECEDOR"), AFornecedor);
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo);
    q.definirParametro(QStringLiteral("DATA"), dataDe(AData));
    q.definirParametro(QStringLiteral("NFISCAL"), ANFiscal);
    q.definirParametro(QStringLiteral("HISTORICO"), AHistorico.left(30));
    q.definirParametro(QStringLiteral("ENTRADA"), AEntrada);
    q.definirParametro(QStringLiteral("VALOR"), AValor);
    q.definirParametro(QStringLiteral("PEDIDO"), inteiroDe(APedido));
    q.executar();
}

// Invoice exit: only code, date, invoice, history, quantity out, value, client and cost centre are
// written; the code is trimmed here.
void InserirSaidaNFEstoque(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                           const QDateTime &AData, int ANFiscal, const QString &AHistorico,
                           double ASaida, double AValor, double ACliente, double ACCusto)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta de saida nao foi informada.", false);
    q.definirTexto(QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, NFISCAL, HISTORICO, "
                                  "SAIDA, VALOR, CLIENTE, CCUSTO) VALUES "
                                  "(GEN_ID(ESTFIC, 1), :CODIGO, :DATA, :NFISCAL, :HISTORICO, "
                                  ":SAIDA, :VALOR, :CLIENTE, :CCUSTO)"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    q.definirParametro(QStringLiteral("DATA"), dataDe(AData));
    q.definirParametro(QStringLiteral("NFISCAL"), ANFiscal);
    q.definirParametro(QStringLiteral("HISTORICO"), AHistorico.left(30));
    q.definirParametro(QStringLiteral("SAIDA"), ASaida);
    q.definirParametro(QStringLiteral("VALOR"), AValor);
    q.definirParametro(QStringLiteral("CLIENTE"), inteiroDe(ACliente));
    q.definirParametro(QStringLiteral("CCUSTO"), inteiroDe(ACCusto));
    q.executar();
}

// The product updates below each set their column(s) on the row with the trimmed code; an unknown
// code updates no row.
void AtualizarProdutoCustoMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                                 double ACusto)
{
    Consulta &q = preparar(AQuery, ALogon.NomeConexao(),
                           "A consulta de atualizacao do produto nao foi informada.", false);
    q.definirTexto(QStringLiteral("UPDATE PRODUTOS SET CUSTO = :CUSTO WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CUSTO"), ACusto);
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    q.executar();
}

void AtualizarProdutoMedioMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                                 double AMedio)
{
    Consulta &q = preparar(AQuery, ALogon.NomeConexao(),
                           "A consulta de atualizacao do produto nao foi informada.", false);
    q.definirTexto(QStringLiteral("UPDATE PRODUTOS SET MEDIO = :MEDIO WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("MEDIO"), AMedio);
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    q.executar();
}

void AtualizarProdutoFornecedorMovEst(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                                      int ACodigoFornecedor)
{
    Consulta &q = preparar(AQuery, ALogon.NomeConexao(),
                           "A consulta de atualizacao do produto nao foi informada.", false);
    q.definirTexto(
        QStringLiteral("UPDATE PRODUTOS SET FORNECEDOR = :FORNECEDOR WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("FORNECEDOR"), ACodigoFornecedor);
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    q.executar();
}

// Average cost, cost and sale price are written in one statement, so the three change together.
void AtualizarProdutoEntradaNF(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                               double AMedio, double ACusto, double AValorVenda)
{
    Consulta &q = preparar(AQuery, ALogon.NomeConexao(),
                           "A consulta de atualizacao do produto nao foi informada.", false);
    q.definirTexto(
        QStringLiteral("UPDATE PRODUTOS SET MEDIO = :MEDIO, CUSTO = :CUSTO, VALOR = :VALOR "
                       "WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("MEDIO"), AMedio);
    q.definirParametro(QStringLiteral("CUSTO"), ACusto);
    q.definirParametro(QStringLiteral("VALOR"), AValorVenda);
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    q.executar();
}

void AbrirLancamentosAlteracao(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo,
                               const QDateTime &ADataInicial, const QDateTime &ADataFinal)
{
    Consulta &q = preparar(AQuery, ALogon.NomeConexao(),
                           "A consulta de lancamentos nao foi informada.", true);
    // Rows of one product between two dates inclusive; ordering by ID after DATA keeps same-day
    // rows in a fixed order.
    q.definirTexto(
        QStringLiteral("SELECT ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, CCUSTO FROM ESTFIC "
                       "WHERE CODIGO = :CODIGO AND DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL "
                       "ORDER BY DATA, ID"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    // An invalid start or end date binds NULL, and BETWEEN against NULL returns no rows.
    q.definirParametro(QStringLiteral("DATA_INICIAL"), dataDe(ADataInicial));
    q.definirParametro(QStringLiteral("DATA_FINAL"), dataDe(ADataFinal));
    q.abrir();
}

void AtualizarLancamentoEstoque(TLogon &ALogon, Consulta *AQuery, int AID, const QDateTime &AData,
                                const QString &AHistorico, double AEntrada, double ASaida,
                                double ACCusto)
{
    Consulta &q = preparar(AQuery, ALogon.NomeConexao(),
                           "A consulta de atualizacao nao foi informada.", false);
    // preparar has already run, so the caller's query is closed even when the ID is refused.
    if (AID <= 0)
        throw ErroDados(QStringLiteral("O lancamento para atualizacao nao foi informado."));
    q.definirTexto(QStringLiteral(
        "UPDATE ESTFIC SET DATA = :DATA, HISTORICO = :HISTORICO, ENTRADA = :ENTRADA, "
        "SAIDA = :SAIDA, CCUSTO = :CCUSTO WHERE ID = :ID"));
    q.definirParametro(QStringLiteral("DATA"), dataDe(AData));
    // The history is trimmed before being cut to 30 characters, unlike the inserts, which cut it
    // as given.
    q.definirParametro(QStringLiteral("HISTORICO"), AHistorico.trimmed().left(30));
    q.definirParametro(QStringLiteral("ENTRADA"), AEntrada);
    q.definirParametro(QStringLiteral("SAIDA"), ASaida);
    q.definirParametro(QStringLiteral("CCUSTO"), inteiroDe(ACCusto));
    q.definirParametro(QStringLiteral("ID"), AID);
    q.executar();
}

void ExcluirLancamentoEstoque(TLogon &ALogon, Consulta *AQuery, int AID)
{
    Consulta &q =
        preparar(AQuery, ALogon.NomeConexao(), "A consulta de exclusao nao foi informada.", false);
    // The same order holds here: the query is prepared and closed before a non-positive ID is
    // refused.
    if (AID <= 0)
        throw ErroDados(QStringLiteral("O lancamento para exclusao nao foi informado."));
    q.definirTexto(QStringLiteral("DELETE FROM ESTFIC WHERE ID = :ID"));
    q.definirParametro(QStringLiteral("ID"), AID);
    q.executar();
}

} // namespace data
