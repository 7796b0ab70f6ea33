/*
 * Computes the purchase suggestion and turns the accepted lines into purchase orders.
 * LerSugestaoCompra first gathers four lookups: ledger balance and recent exits per product,
 * quantity still awaited from orders, pack factor per supplier and product, and delivery days per
 * supplier. It then walks the products, fills a BaseSugestao for each from those maps and keeps a
 * line only when QuantidadeSugerida is above zero. PrazoFornecedor and GravarPrazoFornecedor read
 * and write the PRAZOFORNE table that also feeds the suggestion. GerarPedidosSugeridos checks
 * every item before opening its transaction, then writes one order per supplier.
 */
#include "purchasing/DadosSugestao.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/Transacao.h"
#include "purchasing/DadosRecebimento.h"
#include "purchasing/RegrasCompras.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace compras {

namespace {

// Supplier code to delivery days; if the table held two rows for one supplier, the last one read
// would win.
std::map<int, int> prazos(data::TLogon &logon)
{
    std::map<int, int> r;
    data::Consulta c = logon.Consultar(QStringLiteral("SELECT FORNECEDOR, DIAS FROM PRAZOFORNE"));
    for (c.primeiro(); !c.fim(); c.proximo())
        r[c.inteiro(QStringLiteral("FORNECEDOR"))] = c.inteiro(QStringLiteral("DIAS"));
    return r;
}

} // namespace

std::vector<LinhaSugestao> LerSugestaoCompra(data::TLogon &logon, const OpcoesSugestao &o)
{
    const QDate hoje = o.Hoje;
    // At least one day of history, whatever the options say.
    const int dias = std::max(1, o.Dias);
    // Balance up to today and exits of the last `dias` days, today included.
    data::Consulta mov = logon.Consultar(
        QStringLiteral("SELECT CODIGO, SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) AS SALDO, "
                       "SUM(CASE WHEN DATA > :INICIO THEN COALESCE(SAIDA, 0) ELSE 0 END) AS SAIDAS "
                       "FROM ESTFIC WHERE DATA <= :HOJE GROUP BY CODIGO"),
        {{QStringLiteral("INICIO"), hoje.addDays(-dias)}, {QStringLiteral("HOJE"), hoje}});
    // Product code to (balance, exits); a product with no ledger rows keeps the zeroes of
    // BaseSugestao.
    std::map<QString, std::pair<double, double>> movimento;
    for (mov.primeiro(); !mov.fim(); mov.proximo())
        movimento[mov.texto(QStringLiteral("CODIGO")).trimmed()] = {
            mov.numero(QStringLiteral("SALDO")), mov.numero(QStringLiteral("SAIDAS"))};

    // Adds what each item of every order still lacks, whatever the order's supplier, so a product
    // on several orders sums them all.
    std::map<QString, double> emPedido;
    for (const PedidoComSituacao &p : LerPedidosComSituacao(logon))
        for (const ItemRecebimento &i : p.Itens)
            emPedido[i.Codigo] += i.falta();

    // A null IGNORAR counts as not ignored; the largest factor is kept per supplier and product.
    std::map<std::pair<int, QString>, double> embalagens;
    data::Consulta emb = logon.Consultar(
        QStringLiteral("SELECT FORNECEDOR, PRODUTO, MAX(FATOR) AS FATOR FROM NFEPROD "
                       "WHERE COALESCE(IGNORAR, 'N') <> 'S' GROUP BY FORNECEDOR, PRODUTO"));
    for (emb.primeiro(); !emb.fim(); emb.proximo())
        embalagens[{emb.inteiro(QStringLiteral("FORNECEDOR")),
                    emb.texto(QStringLiteral("PRODUTO")).trimmed()}] =
            emb.numero(QStringLiteral("FATOR"));

    const std::map<int, int> prazo = prazos(logon);
    const QString produtos = QStringLiteral(
        "SELECT P.CODIGO, P.NOME, P.UNIDADE, COALESCE(P.FORNECEDOR, 0) AS FORNECEDOR, P.MINIMO, "
        "P.CUSTO, F.NOME AS NOMEFORNE FROM PRODUTOS P "
        "LEFT JOIN FORNECEDOR F ON F.CODIGO = P.FORNECEDOR ");
    data::Consulta c = o.Fornecedor > 0
                           ? logon.Consultar(produtos + QStringLiteral("WHERE P.FORNECEDOR = :F"),
                                             {{QStringLiteral("F"), o.Fornecedor}})
                           : logon.Consultar(produtos);
    std::vector<LinhaSugestao> r;
    for (c.primeiro(); !c.fim(); c.proximo()) {
        LinhaSugestao l;
        l.Codigo = c.texto(QStringLiteral("CODIGO")).trimmed();
        // Products with a blank code are skipped.
        if (l.Codigo.isEmpty())
            continue;
        l.Nome = c.texto(QStringLiteral("NOME")).trimmed();
        l.Unidade = c.texto(QStringLiteral("UNIDADE")).trimmed();
        l.Fornecedor = c.inteiro(QStringLiteral("FORNECEDOR"));
        l.NomeFornecedor = c.texto(QStringLiteral("NOMEFORNE")).trimmed();
        l.Minimo = c.numero(QStringLiteral("MINIMO"));
        l.Custo = c.numero(QStringLiteral("CUSTO"));
        // A supplier with no stored delivery time keeps PrazoPadraoFornecedor from the
        // LinhaSugestao default.
        if (const auto p = prazo.find(l.Fornecedor); p != prazo.end())
            l.Prazo = p->second;
        BaseSugestao b;
        if (const auto m = movimento.find(l.Codigo); m != movimento.end()) {
            b.Saldo = m->second.first;
            b.Saidas = m->second.second;
        }
        if (const auto e = emPedido.find(l.Codigo); e != emPedido.end())
            b.EmPedido = e->second;
        if (const auto e = embalagens.find({l.Fornecedor, l.Codigo}); e != embalagens.end())
            b.Embalagem = e->second;
        b.Dias = dias;
        b.Prazo = l.Prazo;
        b.Cobertura = o.Cobertura;
        b.Minimo = l.Minimo;
        l.Saldo = b.Saldo;
        l.SaidaDiaria = SaidaDiaria(b);
        l.EmPedido = b.EmPedido;
        // A pack of 1 or less is shown as 0 (no pack), while the calculation still gets the raw
        // factor through `b`.
        l.Embalagem = b.Embalagem > 1 ? b.Embalagem : 0;
        l.Sugerida = QuantidadeSugerida(b);
        if (l.Sugerida > 0)
            r.push_back(std::move(l));
    }
    // Products without a supplier last.
    std::sort(r.begin(), r.end(), [](const LinhaSugestao &a, const LinhaSugestao &b) {
        const auto chave = [](const LinhaSugestao &l) {
            return std::make_tuple(l.Fornecedor == 0, l.NomeFornecedor, l.Fornecedor, l.Codigo);
        };
        return chave(a) < chave(b);
    });
    return r;
}

int PrazoFornecedor(data::TLogon &logon, int fornecedor)
{
    const auto p = prazos(logon);
    const auto i = p.find(fornecedor);
    return i == p.end() ? PrazoPadraoFornecedor : i->second;
}

void GravarPrazoFornecedor(data::TLogon &logon, int fornecedor, int dias)
{
    if (fornecedor <= 0)
        throw data::ErroDados(QStringLiteral("Escolha um fornecedor para gravar o prazo."));
    // Checked before writing: 0 to 365 days inclusive.
    if (dias < 0 || dias > 365)
        throw data::ErroDados(
            QStringLiteral("O prazo de entrega deve ser de 0 a 365 dias (informado: %1).")
                .arg(dias));
    // UPDATE OR INSERT ... MATCHING replaces the supplier's row if present, otherwise adds one.
    logon.Executar(QStringLiteral("UPDATE OR INSERT INTO PRAZOFORNE (FORNECEDOR, DIAS) "
                                  "VALUES (:F, :D) MATCHING (FORNECEDOR)"),
                   {{QStringLiteral("F"), fornecedor}, {QStringLiteral("D"), dias}});
}

std::vector<int> GerarPedidosSugeridos(data::TLogon &logon, const std::vector<ItemSugerido> &itens,
                                       const QDate &hoje)
{
    std::map<int, std::vector<ItemSugerido>> porFornecedor;
    // Lines of zero or negative quantity are skipped before the checks, so a product without
    // supplier or cost passes when its quantity is zero.
    for (const ItemSugerido &i : itens) {
        if (i.Quantidade <= 0)
            continue;
        // Both checks run before the transaction opens, so a bad line stops everything with
        // nothing written.
        if (i.Fornecedor <= 0)
            throw data::ErroDados(
                QStringLiteral("O produto %1 não tem fornecedor: informe-o no cadastro ou zere a "
                               "quantidade.")
                    .arg(i.Codigo));
        if (i.Custo <= 0)
            throw data::ErroDados(
                QStringLiteral("O produto %1 não tem custo: informe-o no cadastro ou zere a "
                               "quantidade.")
                    .arg(i.Codigo));
        porFornecedor[i.Fornecedor].push_back(i);
    }
    // The map is ordered by supplier code, so orders are created, and their numbers returned, in
    // ascending supplier order.
    return data::ExecutarEmTransacao(logon, [&] {
        std::vector<int> pedidos;
        for (const auto &[fornecedor, lista] : porFornecedor) {
            const int pedido = data::NovoPedidoCompra(logon);
            // The header has no delivery date or terms, and its note marks the order as coming
            // from the suggestion.
            data::SalvarCabecalhoCompra(logon, {pedido, fornecedor, hoje, QDate(), QString(),
                                                QStringLiteral("SUGESTAO DE COMPRA")});
            for (const ItemSugerido &i : lista)
                data::InserirItemCompra(logon, pedido, {i.Codigo, i.Quantidade, i.Custo, 0, 0});
            pedidos.push_back(pedido);
        }
        return pedidos;
    });
}

} // namespace compras
