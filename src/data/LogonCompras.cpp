/*
 * Reads and writes purchase orders (COMPRAS), their items (COMPPED) and the link between orders
 * and incoming invoices (PEDIDONF). The opening functions reset a query through preparar and give
 * it a read-only SELECT: COMPRAS and COMPPED are queries held by TLogon, and the others belong to
 * the caller. Writes go through TLogon::Executar with named parameters. Order numbering and order
 * deletion run inside ExecutarEmTransacao, so their statements belong to one transaction. Every
 * item is checked by ProblemaItemCompra and rounded in parametrosItem before it is inserted or
 * updated.
 */
#include "data/LogonCompras.h"

#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/LeituraRelatorio.h"
#include "data/Logon.h"
#include "data/Transacao.h"

#include <cmath>

namespace data {

namespace {

// Throws ErroDados with `faltando` before touching anything when the pointer is null. Otherwise it
// closes the query, attaches it to the logon's connection, drops parameters left from the previous
// use and sets the read-only flag, so each caller only has to set the text and its own parameters.
Consulta &preparar(TLogon &logon, Consulta *AQuery, const char *faltando, bool leitura)
{
    if (!AQuery)
        throw ErroDados(QString::fromUtf8(faltando));
    AQuery->fechar();
    AQuery->anexar(logon.NomeConexao());
    AQuery->limparParametros();
    AQuery->definirSomenteLeitura(leitura);
    return *AQuery;
}

// An invalid QDate, such as a default-constructed one for a date left blank, becomes a null
// QVariant typed as a date, so the column is written as NULL.
QVariant dataOuNula(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

void AbrirCompras(TLogon &ALogon)
{
    Consulta &q =
        preparar(ALogon, &ALogon.COMPRAS, "A consulta de compras nao foi informada.", true);
    // The supplier's name comes with each order instead of through a copy of the whole
    // supplier table kept for look-ups.
    q.definirTexto(QStringLiteral(
        "SELECT C.ID, C.CODIGO, C.FORNE, C.DATA, C.ENTREGA, C.PRAZO, C.OBS, C.APLICACAO, "
        "C.PAGAMENTO, F.NOME AS FORNENOME FROM COMPRAS C "
        "LEFT JOIN FORNECEDOR F ON F.CODIGO = C.FORNE ORDER BY C.CODIGO"));
    q.abrir();
}

// Closes the items before the orders, then the supplier and product queries. Nothing is reopened
// here.
void FecharCompras(TLogon &ALogon)
{
    for (Consulta *q : {&ALogon.COMPPED, &ALogon.COMPRAS, &ALogon.Fornecedor, &ALogon.Produtos})
        q->fechar();
}

void AbrirItensCompra(TLogon &ALogon, int ACodigoPedido)
{
    Consulta &q =
        preparar(ALogon, &ALogon.COMPPED, "A consulta dos itens nao foi informada.", true);
    q.definirTexto(QStringLiteral(
        "SELECT I.ID, I.CODPED, I.CODIGO, I.QUANT, I.CUSTO, I.ICM, I.IPI, P.NOME, "
        "COALESCE(I.QUANT * I.CUSTO, 0) AS TOTAL FROM COMPPED I "
        "LEFT JOIN PRODUTOS P ON P.CODIGO = I.CODIGO WHERE I.CODPED = :CODPED ORDER BY I.ID"));
    // The parameter is set after the text because preparar cleared the parameters of the previous
    // use. TOTAL falls back to 0 when QUANT or CUSTO is null.
    q.definirParametro(QStringLiteral("CODPED"), ACodigoPedido);
    q.abrir();
}

void AtualizarTotaisCompra(TLogon &ALogon, int ACodigoPedido, double &ATotalPedido,
                           double &ATotalIPI)
{
    // IPI / 100.0: the rate is an integer column and must not be divided as one.
    const Consulta c = ALogon.Consultar(
        QStringLiteral("SELECT COALESCE(SUM(QUANT * CUSTO), 0) AS TOTAL_PEDIDO, "
                       "COALESCE(SUM((QUANT * CUSTO) * (CAST(IPI AS DOUBLE PRECISION) / 100)), 0) "
                       "AS TOTAL_IPI "
                       "FROM COMPPED WHERE CODPED = :CODPED"),
        {{QStringLiteral("CODPED"), ACodigoPedido}});
    // COALESCE makes an order without items give 0 for both totals. Example: 2 x 10.00 at IPI 5
    // and 1 x 4.00 at IPI 0 gives TOTAL_PEDIDO 24 and TOTAL_IPI 20 x 0.05 = 1.0.
    ATotalPedido = c.numero(QStringLiteral("TOTAL_PEDIDO"));
    ATotalIPI = c.numero(QStringLiteral("TOTAL_IPI"));
}

int NovoPedidoCompra(TLogon &ALogon)
{
    return ExecutarEmTransacao(ALogon, [&] {
        // Advancing the counter in place locks the company row before anything is read: a
        // second workstation waits here and then gets the next number.
        RepetirEmConflito([&] {
            ALogon.Executar(QStringLiteral("UPDATE EMPRESA SET SCL5 = COALESCE(SCL5, 0) + 1"));
        });
        // The SELECT runs in the same transaction as the UPDATE, so it sees the incremented value.
        // Example: SCL5 null becomes 1 and order 1 is created. With no company row the exception
        // is raised before any COMPRAS row is inserted.
        const Consulta c =
            ALogon.Consultar(QStringLiteral("SELECT FIRST 1 SCL5 AS CODIGO FROM EMPRESA"));
        if (c.vazia())
            throw ErroDados(QStringLiteral("Os dados da empresa nao foram encontrados."));
        const int codigo = c.inteiro(QStringLiteral("CODIGO"));
        // Only the number is inserted. The supplier, dates and notes are written later through
        // AtualizarFornecedorCompra or SalvarCabecalhoCompra.
        ALogon.Executar(QStringLiteral("INSERT INTO COMPRAS (CODIGO) VALUES (:CODIGO)"),
                        {{QStringLiteral("CODIGO"), codigo}});
        return codigo;
    });
}

void ExcluirPedidoCompra(TLogon &ALogon, int ACodigoPedido)
{
    ExecutarEmTransacao(ALogon, [&] {
        // The items are deleted before the order they point to, both keyed on the same order
        // number.
        ALogon.Executar(QStringLiteral("DELETE FROM COMPPED WHERE CODPED = :CODPED"),
                        {{QStringLiteral("CODPED"), ACodigoPedido}});
        ALogon.Executar(QStringLiteral("DELETE FROM COMPRAS WHERE CODIGO = :CODIGO"),
                        {{QStringLiteral("CODIGO"), ACodigoPedido}});
    });
}

bool FornecedorCompraExiste(TLogon &ALogon, int ACodigo)
{
    // True as soon as one supplier row has the code.
    return !ALogon
                .Consultar(
                    QStringLiteral("SELECT FIRST 1 CODIGO FROM FORNECEDOR WHERE CODIGO = :CODIGO"),
                    {{QStringLiteral("CODIGO"), ACodigo}})
                .vazia();
}

bool ProdutoCompraExiste(TLogon &ALogon, const QString &ACodigo, QString &ANome, double &ACusto)
{
    // The code is trimmed before the lookup, and both out-parameters are overwritten in every
    // case, so the caller never keeps values from a previous product.
    const Consulta c = ALogon.Consultar(
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME, CUSTO FROM PRODUTOS WHERE CODIGO = :CODIGO"),
        {{QStringLiteral("CODIGO"), ACodigo.trimmed()}});
    if (c.vazia()) {
        ANome.clear();
        ACusto = 0;
        return false;
    }
    ANome = c.texto(QStringLiteral("NOME")).trimmed();
    ACusto = c.numero(QStringLiteral("CUSTO"));
    return true;
}

void AtualizarFornecedorCompra(TLogon &ALogon, int ACodigoPedido, int ACodigoFornecedor)
{
    // Changes only FORNE and leaves the rest of the header as it was.
    ALogon.Executar(
        QStringLiteral("UPDATE COMPRAS SET FORNE = :FORNE WHERE CODIGO = :CODIGO"),
        {{QStringLiteral("FORNE"), ACodigoFornecedor}, {QStringLiteral("CODIGO"), ACodigoPedido}});
}

void SalvarCabecalhoCompra(TLogon &ALogon, const CabecalhoCompra &ACabecalho)
{
    // Rewrites every header field except the number. Blank or invalid dates are stored as NULL
    // through dataOuNula.
    ALogon.Executar(
        QStringLiteral("UPDATE COMPRAS SET FORNE = :FORNE, DATA = :DATA, ENTREGA = :ENTREGA, "
                       "PRAZO = :PRAZO, OBS = :OBS WHERE CODIGO = :CODIGO"),
        {{QStringLiteral("FORNE"), ACabecalho.Fornecedor},
         {QStringLiteral("DATA"), dataOuNula(ACabecalho.Data)},
         {QStringLiteral("ENTREGA"), dataOuNula(ACabecalho.Entrega)},
         {QStringLiteral("PRAZO"), ACabecalho.Prazo},
         {QStringLiteral("OBS"), ACabecalho.Obs},
         {QStringLiteral("CODIGO"), ACabecalho.Codigo}});
}

namespace {

QString numeroItem(double v)
{
    // Up to 12 significant digits with a decimal comma, for the messages. Example: 0.5 gives "0,5"
    // and -2.25 gives "-2,25".
    return QString::number(v, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Quantities keep three decimals and unit costs four, as the ledger does.
double arredondar(double v, double escala)
{
    // Example: arredondar(1.23456, 1e3) gives round(1234.56) / 1000 = 1.235. std::round sends
    // halves away from zero.
    return std::round(v * escala) / escala;
}

QVariantMap parametrosItem(int ACodigoPedido, const ItemCompra &AItem)
{
    // Validation comes first, so an invalid item raises ErroDados before any statement is built or
    // run.
    const QString problema = ProblemaItemCompra(AItem);
    if (!problema.isEmpty())
        throw ErroDados(problema);
    return {{QStringLiteral("CODPED"), ACodigoPedido},
            {QStringLiteral("CODIGO"), AItem.CodigoProduto.trimmed()},
            {QStringLiteral("QUANT"), arredondar(AItem.Quantidade, 1e3)},
            {QStringLiteral("CUSTO"), arredondar(AItem.Custo, 1e4)},
            {QStringLiteral("ICM"), InteiroArredondadoPar(AItem.Icm)},
            {QStringLiteral("IPI"), InteiroArredondadoPar(AItem.Ipi)}};
}

} // namespace

// Returns the first problem in the order: product, Quantidade, Custo, ICMS, IPI. Example: a
// quantity of 0 gives "\"Quantidade\" deve ser maior que zero (informado: 0)". Rates of exactly 0
// pass.
QString ProblemaItemCompra(const ItemCompra &AItem)
{
    if (AItem.CodigoProduto.trimmed().isEmpty())
        return QStringLiteral("Informe o produto.");
    const struct
    {
        const char *campo;
        double valor;
        bool positivo; // else zero is accepted too
    } campos[] = {{"Quantidade", AItem.Quantidade, true},
                  {"Custo", AItem.Custo, true},
                  {"Aliq ICMS", AItem.Icm, false},
                  {"Aliq IPI", AItem.Ipi, false}};
    for (const auto &c : campos) {
        // NaN and infinity fail isfinite and are rejected like negatives. Zero is rejected only
        // for fields marked positivo.
        if (!std::isfinite(c.valor) || c.valor < 0 || (c.positivo && c.valor == 0))
            return QStringLiteral("\"%1\" deve ser %2 (informado: %3).")
                .arg(QLatin1String(c.campo),
                     c.positivo ? QStringLiteral("maior que zero")
                                : QStringLiteral("zero ou maior"),
                     numeroItem(c.valor));
    }
    return {};
}

void InserirItemCompra(TLogon &ALogon, int ACodigoPedido, const ItemCompra &AItem)
{
    // parametrosItem is evaluated as the argument, so an invalid item throws before the INSERT
    // runs.
    ALogon.Executar(QStringLiteral("INSERT INTO COMPPED (CODPED, CODIGO, QUANT, CUSTO, ICM, IPI) "
                                   "VALUES (:CODPED, :CODIGO, :QUANT, :CUSTO, :ICM, :IPI)"),
                    parametrosItem(ACodigoPedido, AItem));
}

void AtualizarItemCompra(TLogon &ALogon, int AIdItem, int ACodigoPedido, const ItemCompra &AItem)
{
    // An id of 0 or less is refused before the item itself is validated.
    if (AIdItem <= 0)
        throw ErroDados(QStringLiteral("A consulta dos itens nao foi informada."));
    QVariantMap p = parametrosItem(ACodigoPedido, AItem);
    // The ID is added after validation. CODPED is rewritten too, so the UPDATE can move the item
    // to another order.
    p.insert(QStringLiteral("ID"), AIdItem);
    ALogon.Executar(
        QStringLiteral("UPDATE COMPPED SET CODPED = :CODPED, CODIGO = :CODIGO, QUANT = :QUANT, "
                       "CUSTO = :CUSTO, ICM = :ICM, IPI = :IPI WHERE ID = :ID"),
        p);
}

void InserirItemCompra(TLogon &ALogon, int ACodigoPedido, const QString &ACodigoProduto,
                       double AQuantidade, double ACusto, double AICM, double AIPI)
{
    // The values go into ItemCompra in field order: code, quantity, cost, ICM, IPI.
    InserirItemCompra(ALogon, ACodigoPedido,
                      ItemCompra{ACodigoProduto, AQuantidade, ACusto, AICM, AIPI});
}

void AtualizarItemCompra(TLogon &ALogon, int AIdItem, int ACodigoPedido,
                         const QString &ACodigoProduto, double AQuantidade, double ACusto,
                         double AICM, double AIPI)
{
    AtualizarItemCompra(ALogon, AIdItem, ACodigoPedido,
                        ItemCompra{ACodigoProduto, AQuantidade, ACusto, AICM, AIPI});
}

void ExcluirItemCompra(TLogon &ALogon, int AIdItem)
{
    // Removes one item by its ID. Totals are not stored here: AtualizarTotaisCompra computes them
    // when it is called.
    ALogon.Executar(QStringLiteral("DELETE FROM COMPPED WHERE ID = :ID"),
                    {{QStringLiteral("ID"), AIdItem}});
}

void AbrirPedidosCompraPendentes(TLogon &ALogon, Consulta *AQuery)
{
    Consulta &q = preparar(ALogon, AQuery, "A consulta dos pedidos nao foi informada.", true);
    // Lists every order with the highest number first, with the supplier name as FORNENOME.
    q.definirTexto(QStringLiteral(
        "SELECT C.ID, C.CODIGO, C.FORNE, C.DATA, C.ENTREGA, C.PRAZO, C.OBS, F.NOME AS FORNENOME "
        "FROM COMPRAS C LEFT JOIN FORNECEDOR F ON F.CODIGO = C.FORNE ORDER BY C.CODIGO DESC"));
    q.abrir();
}

void AbrirResumoCompras(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                        const QDateTime &ADataFinal)
{
    Consulta &q =
        preparar(ALogon, AQuery, "A consulta do resumo de compras nao foi informada.", true);
    // Only the date parts are compared, so two times on the same day never raise the error.
    // preparar has already closed the query by this point.
    if (ADataInicial.date() > ADataFinal.date())
        throw ErroDados(QStringLiteral("A data inicial nao pode ser maior que a data final."));
    // Keeps ledger rows whose ENTRADA is neither null nor 0, with BETWEEN including both the first
    // and the last day.
    q.definirTexto(
        QStringLiteral(
            "SELECT EF.ID, EF.CODIGO, EF.DATA, EF.HISTORICO, EF.ENTRADA, EF.SAIDA, EF.NFISCAL, "
            "EF.PEDIDO, EF.VENDEDOR, EF.VALOR, EF.CLIENTE, EF.CCUSTO, EF.SDATA, EF.APLICACAO, "
            "EF.PAGAMENTO, EF.FORNECEDOR, P.NOME, F.NOME AS NOMEFORNE, T.NOME AS NOMETIPO "
            "FROM ESTFIC EF LEFT JOIN PRODUTOS P ON P.CODIGO = EF.CODIGO "
            "LEFT JOIN FORNECEDOR F ON F.CODIGO = EF.FORNECEDOR "
            "LEFT JOIN TIPOS T ON T.CODIGO = ") +
        ClasseProdutoComoCodigo() +
        QStringLiteral(" WHERE EF.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL "
                       "AND COALESCE(EF.ENTRADA, 0) <> 0 "
                       "ORDER BY EF.DATA, F.NOME, P.NOME, EF.CODIGO"));
    q.definirParametro(QStringLiteral("DATA_INICIAL"), ADataInicial.date());
    q.definirParametro(QStringLiteral("DATA_FINAL"), ADataFinal.date());
    q.abrir();
}

void RegistrarPedidoNaNota(TLogon &ALogon, int APedido, int ANotaFiscal, int AFornecedor,
                           const QDate &AData)
{
    // Writes one row for each order and invoice pair.
    ALogon.Executar(QStringLiteral("INSERT INTO PEDIDONF (PEDIDO, NFISCAL, FORNECEDOR, DATA) "
                                   "VALUES (:PEDIDO, :NFISCAL, :FORNECEDOR, :DATA)"),
                    {{QStringLiteral("PEDIDO"), APedido},
                     {QStringLiteral("NFISCAL"), ANotaFiscal},
                     {QStringLiteral("FORNECEDOR"), AFornecedor},
                     {QStringLiteral("DATA"), AData}});
}

std::optional<NotaDoPedido> NotaComPedido(TLogon &ALogon, int APedido)
{
    // When an order went into several invoices, ORDER BY DATA with FIRST 1 returns the earliest.
    // An order with no rows gives nullopt.
    const Consulta c = ALogon.Consultar(
        QStringLiteral("SELECT FIRST 1 NFISCAL, DATA FROM PEDIDONF WHERE PEDIDO = :PEDIDO "
                       "ORDER BY DATA"),
        {{QStringLiteral("PEDIDO"), APedido}});
    if (c.vazia())
        return std::nullopt;
    return NotaDoPedido{c.inteiro(QStringLiteral("NFISCAL")),
                        c.campo(QStringLiteral("DATA")).toDate()};
}

} // namespace data
