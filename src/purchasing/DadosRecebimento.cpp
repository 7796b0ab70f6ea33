/*
 * Reads purchase orders together with what has arrived of each product, and books an invoice's
 * quantities against them. itensDosPedidos sums the ordered lines per order and product from
 * COMPPED, sums the received quantities from PEDIDOREC, and joins the two in memory. montar reads
 * order headers from a query, attaches those item lists and derives each order's state and value
 * still to come through SituacaoDoPedido and ValorAReceber. The readers share the header query in
 * cabecalhos. RegistrarRecebimentoNota locks each order, rereads its items and inserts one
 * PEDIDOREC row per assignment that AtribuirRecebimento returns.
 */
#include "purchasing/DadosRecebimento.h"

#include "app/Mascara.h"
#include "data/Logon.h"
#include "data/Transacao.h"

#include <algorithm>
#include <set>

namespace compras {

namespace {

// Header query shared by every reader; callers append their own WHERE and ORDER BY. The LEFT JOIN
// keeps an order whose supplier row is missing, with FORNENOME null.
const QString cabecalhos = QStringLiteral(
    "SELECT C.CODIGO, C.FORNE, C.DATA, C.PRAZO, C.OBS, F.NOME AS FORNENOME FROM COMPRAS C "
    "LEFT JOIN FORNECEDOR F ON F.CODIGO = C.FORNE ");

// The products of the orders (lines of one product summed; the cost weighted by quantity)
// with what arrived of each, by order number.
std::map<int, std::vector<ItemRecebimento>> itensDosPedidos(data::TLogon &logon,
                                                            std::optional<int> pedido)
{
    // The filters and the parameter map all depend on `pedido`, so the :PEDIDO placeholder is in
    // the text only when it is bound; with no order, every order's items are read.
    const QString filtroItens = pedido ? QStringLiteral("WHERE I.CODPED = :PEDIDO ") : QString();
    const QString filtroRec = pedido ? QStringLiteral("WHERE PEDIDO = :PEDIDO ") : QString();
    const QVariantMap p = pedido ? QVariantMap{{QStringLiteral("PEDIDO"), *pedido}} : QVariantMap{};
    // Cost is weighted by quantity through VALOR / QUANT at the cost line below: lines of 10 at
    // 2.00 and 30 at 3.00 give QUANT 40, VALOR 110, Custo 2.75. MAX(P.NOME) only picks the one
    // name of the grouped product.
    data::Consulta itens = logon.Consultar(
        QStringLiteral("SELECT I.CODPED, I.CODIGO, MAX(P.NOME) AS NOME, SUM(I.QUANT) AS QUANT, "
                       "SUM(I.QUANT * I.CUSTO) AS VALOR FROM COMPPED I "
                       "LEFT JOIN PRODUTOS P ON P.CODIGO = I.CODIGO ") +
            filtroItens + QStringLiteral("GROUP BY I.CODPED, I.CODIGO ORDER BY I.CODPED, I.CODIGO"),
        p);
    data::Consulta recebidos = logon.Consultar(
        QStringLiteral("SELECT PEDIDO, CODIGO, SUM(QUANT) AS QUANT FROM PEDIDOREC ") + filtroRec +
            QStringLiteral("GROUP BY PEDIDO, CODIGO"),
        p);
    // Keyed by order and trimmed code, so it matches the trimmed item code looked up below; a
    // product received but never ordered in that order is never read from it.
    std::map<std::pair<int, QString>, double> chegou;
    for (recebidos.primeiro(); !recebidos.fim(); recebidos.proximo())
        chegou[{recebidos.inteiro(QStringLiteral("PEDIDO")),
                recebidos.texto(QStringLiteral("CODIGO")).trimmed()}] =
            recebidos.numero(QStringLiteral("QUANT"));
    std::map<int, std::vector<ItemRecebimento>> r;
    // Rows arrive ordered by order and code, so each order's vector ends up in product code order.
    for (itens.primeiro(); !itens.fim(); itens.proximo()) {
        ItemRecebimento i;
        const int codped = itens.inteiro(QStringLiteral("CODPED"));
        i.Codigo = itens.texto(QStringLiteral("CODIGO")).trimmed();
        i.Nome = itens.texto(QStringLiteral("NOME")).trimmed();
        i.Pedida = itens.numero(QStringLiteral("QUANT"));
        // A summed quantity of zero or less gives cost 0 instead of a division by it.
        i.Custo = i.Pedida > 0 ? itens.numero(QStringLiteral("VALOR")) / i.Pedida : 0.0;
        if (const auto c = chegou.find({codped, i.Codigo}); c != chegou.end())
            i.Recebida = c->second;
        // An order with no COMPPED lines gets no entry at all.
        r[codped].push_back(i);
    }
    return r;
}

// Moves each order's vector out of `itens`, so the map is left holding emptied vectors and cannot
// be used again.
std::vector<PedidoComSituacao> montar(data::Consulta &c,
                                      std::map<int, std::vector<ItemRecebimento>> &itens)
{
    std::vector<PedidoComSituacao> r;
    for (c.primeiro(); !c.fim(); c.proximo()) {
        PedidoComSituacao p;
        p.Codigo = c.inteiro(QStringLiteral("CODIGO"));
        p.Fornecedor = c.inteiro(QStringLiteral("FORNE"));
        p.NomeFornecedor = c.texto(QStringLiteral("FORNENOME")).trimmed();
        p.Data = c.data(QStringLiteral("DATA"));
        p.Prazo = c.texto(QStringLiteral("PRAZO")).trimmed();
        p.Obs = c.texto(QStringLiteral("OBS")).trimmed();
        if (auto i = itens.find(p.Codigo); i != itens.end())
            p.Itens = std::move(i->second);
        p.Situacao = SituacaoDoPedido(p.Itens);
        p.AReceber = ValorAReceber(p.Itens);
        r.push_back(std::move(p));
    }
    return r;
}

} // namespace

// Lists only items with falta() above zero, quantities shown with up to three decimals; an order
// lacking nothing gives an empty string.
QString PedidoComSituacao::textoFalta() const
{
    QStringList partes;
    for (const ItemRecebimento &i : Itens)
        if (i.falta() > 0)
            partes << QStringLiteral("%1 %2: %3 de %4")
                          .arg(i.Codigo, i.Nome,
                               app::FormatarMascara(i.falta(), QStringLiteral("#,##0.###")),
                               app::FormatarMascara(i.Pedida, QStringLiteral("#,##0.###")));
    return partes.join(QStringLiteral("; "));
}

std::vector<PedidoComSituacao> LerPedidosComSituacao(data::TLogon &logon, int fornecedor)
{
    // Items of all orders are read even when only one supplier's headers are wanted.
    auto itens = itensDosPedidos(logon, std::nullopt);
    data::Consulta c =
        fornecedor > 0
            ? logon.Consultar(cabecalhos +
                                  QStringLiteral("WHERE C.FORNE = :FORNE ORDER BY C.CODIGO DESC"),
                              {{QStringLiteral("FORNE"), fornecedor}})
            : logon.Consultar(cabecalhos + QStringLiteral("ORDER BY C.CODIGO DESC"));
    return montar(c, itens);
}

std::optional<PedidoComSituacao> LerPedidoComSituacao(data::TLogon &logon, int pedido)
{
    // Only this order's items are read.
    auto itens = itensDosPedidos(logon, pedido);
    data::Consulta c = logon.Consultar(cabecalhos + QStringLiteral("WHERE C.CODIGO = :CODIGO"),
                                       {{QStringLiteral("CODIGO"), pedido}});
    std::vector<PedidoComSituacao> r = montar(c, itens);
    // A missing header gives nullopt even if item rows exist for that number.
    if (r.empty())
        return std::nullopt;
    return r.front();
}

std::vector<PedidoComSituacao> PedidosEmAbertoDoFornecedor(data::TLogon &logon, int fornecedor)
{
    std::vector<PedidoComSituacao> r;
    if (fornecedor <= 0)
        return r;
    // LerPedidosComSituacao answers newest first; orders already received or without items are
    // dropped, and the reverse turns the rest oldest first.
    for (PedidoComSituacao &p : LerPedidosComSituacao(logon, fornecedor))
        if (p.Situacao != SituacaoPedido::Recebido && !p.Itens.empty())
            r.push_back(std::move(p));
    std::reverse(r.begin(), r.end());
    return r;
}

void RegistrarRecebimentoNota(data::TLogon &logon, const std::vector<int> &pedidos,
                              const std::map<QString, double> &recebido, int notaFiscal,
                              int fornecedor, const QDate &data)
{
    // The set sorts ascending and removes repeats, so locks are always taken in ascending order
    // and an order listed twice is credited once.
    const std::set<int> ordem(pedidos.begin(), pedidos.end());
    std::vector<PedidoEmAberto> abertos;
    for (const int pedido : ordem) {
        // Locked first: two invoices booked at once for one order credit it one after the
        // other, each seeing what the other brought.
        data::RepetirEmConflito([&] {
            // A no-op update that takes the order row's write lock in the caller's transaction,
            // wrapped in data::RepetirEmConflito.
            logon.Executar(QStringLiteral("UPDATE COMPRAS SET CODIGO = CODIGO WHERE CODIGO = :P"),
                           {{QStringLiteral("P"), pedido}});
        });
        // Read after the lock, so receipts committed by another booking are counted; an order with
        // no items yields an empty vector through operator[].
        auto itens = itensDosPedidos(logon, pedido);
        abertos.push_back({pedido, std::move(itens[pedido])});
    }
    // One PEDIDOREC row per assignment, each stamped with the same invoice, supplier and date.
    for (const Atribuicao &a : AtribuirRecebimento(abertos, recebido))
        logon.Executar(
            QStringLiteral("INSERT INTO PEDIDOREC (PEDIDO, CODIGO, QUANT, NFISCAL, FORNECEDOR, "
                           "DATA) VALUES (:PEDIDO, :CODIGO, :QUANT, :NFISCAL, :FORNECEDOR, :DATA)"),
            {{QStringLiteral("PEDIDO"), a.Pedido},
             {QStringLiteral("CODIGO"), a.Codigo},
             {QStringLiteral("QUANT"), a.Quantidade},
             {QStringLiteral("NFISCAL"), notaFiscal},
             {QStringLiteral("FORNECEDOR"), fornecedor},
             {QStringLiteral("DATA"), data}});
}

} // namespace compras
