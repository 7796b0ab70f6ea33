/*
 * Keeps the invoice screen's lines and totals, reads a purchase order into invoice lines, and
 * books incoming and outgoing invoices into the stock ledger. ImportarPedido fills LinhaNota
 * values, which the screen keeps in ItensNota. ConfirmarNFEntrada and ConfirmarNFSaida take those
 * lines and a header, lock the products and write one ledger row per line with a code, inside a
 * transaction retried on conflict. Incoming invoices also update each product's average, last cost
 * and sale price, and link the imported orders to the invoice number.
 */
#include "stock/NotaFiscal.h"

#include "app/Utilidades.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/LogonMovEst.h"
#include "data/LogonNotas.h"
#include "data/Transacao.h"
#include "stock/RegrasEstoque.h"

#include <cmath>

namespace estoque {

namespace {

// std::round rounds halves away from zero: 12.3456 becomes 1234.56, then 1235, then 12.35.
double centavos(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

} // namespace

double LinhaNota::total() const
{
    // Rounded per line, so totalCusto adds the cents the grid shows rather than rounding the exact
    // sum.
    return centavos(Quantidade * Custo);
}

bool ItensNota::remover(int indice)
{
    // Indices out of range and lines with an empty code report false and leave the list unchanged.
    if (indice < 0 || indice >= quantidade() || FLinhas[size_t(indice)].Codigo.isEmpty())
        return false;
    FLinhas.erase(FLinhas.begin() + indice);
    return true;
}

double ItensNota::totalCusto() const
{
    double total = 0;
    for (const LinhaNota &l : FLinhas)
        if (!l.Codigo.isEmpty())
            total += l.total();
    return total;
}

QString ItensNota::textoTotalCusto() const
{
    return app::FormatarAlinhado(QStringLiteral("#0.00"), 12, totalCusto());
}

double CustoComIPI(double custo, double ipi)
{
    // A cost of 50 with an IPI of 10 gives 55; an IPI of zero returns the cost unchanged.
    return ipi != 0 ? custo * (1 + ipi / 100) : custo;
}

PedidoImportado ImportarPedido(data::TLogon &logon, int codigoPedido)
{
    PedidoImportado p;
    data::Consulta compra(QStringLiteral("Compra"));
    data::AbrirCompraNFEntrada(logon, &compra, codigoPedido);
    // An unknown order comes back with Encontrado false and no lines.
    if (compra.vazia())
        return p;
    p.Encontrado = true;
    p.Fornecedor = compra.inteiro(QStringLiteral("FORNE"));
    p.Aplicacao = compra.texto(QStringLiteral("APLICACAO"));
    p.Pagamento = compra.texto(QStringLiteral("PAGAMENTO"));
    data::Consulta itens(QStringLiteral("ItensCompra"));
    data::Consulta produto(QStringLiteral("Produto"));
    data::AbrirItensCompraNFEntrada(logon, &itens, codigoPedido);
    for (itens.primeiro(); !itens.fim(); itens.proximo()) {
        const QString codigo = itens.texto(QStringLiteral("CODIGO")).trimmed();
        // The same query is reopened for each item; a product no longer on file gives a sale price
        // of 0.
        data::AbrirProdutoNFEntrada(logon, &produto, codigo);
        const double venda = produto.vazia() ? 0.0 : produto.numero(QStringLiteral("VALOR"));
        p.Linhas.push_back({codigo, itens.texto(QStringLiteral("NOME")).trimmed(),
                            itens.numero(QStringLiteral("QUANT")),
                            CustoComIPI(itens.numero(QStringLiteral("CUSTO")),
                                        itens.numero(QStringLiteral("IPI"))),
                            venda});
    }
    return p;
}

QString HistoricoNota(int notaFiscal, const QString &observacao)
{
    // HistoricoNota(123, "x") gives "NF:123 OBS:x", and number 0 gives "NF: OBS:x".
    return QStringLiteral("NF:") + (notaFiscal != 0 ? QString::number(notaFiscal) : QString()) +
           QStringLiteral(" OBS:") + observacao;
}

std::optional<int> LerNumeroNota(const QString &texto)
{
    const QString t = texto.trimmed();
    // Blank text is a valid 0; nullopt is kept for text that is not a whole number or is negative.
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

namespace {

std::vector<QString> codigosDasLinhas(const std::vector<LinhaNota> &linhas)
{
    std::vector<QString> codigos;
    for (const LinhaNota &l : linhas)
        if (!l.Codigo.isEmpty())
            codigos.push_back(l.Codigo);
    return codigos;
}

} // namespace

void ConfirmarNFEntrada(data::TLogon &logon, const CabecalhoNFEntrada &cabecalho,
                        const std::vector<LinhaNota> &linhas)
{
    const QString historico = HistoricoNota(cabecalho.NotaFiscal, cabecalho.Observacao);
    data::Consulta saldo(QStringLiteral("SaldoNF"));
    data::Consulta gravacao(QStringLiteral("EntradaNF"));
    data::ExecutarRepetindoEmConflito(logon, [&] {
        // The products are locked before any balance is read. A code missing from the returned map
        // still gets its ledger row, with an average that starts from 0.
        auto produtos = data::BloquearProdutosMovEst(logon, codigosDasLinhas(linhas));
        for (const LinhaNota &l : linhas) {
            if (l.Codigo.isEmpty())
                continue;
            const double quantidade = data::QuantidadeExata(l.Quantidade);
            const double custo = data::CustoExato(l.Custo);
            const double venda = centavos(l.Venda);
            const auto p = produtos.find(l.Codigo.trimmed());
            // The balance is read after the lock and after this invoice's earlier lines.
            const double b = data::SaldoProdutoMovEst(logon, &saldo, l.Codigo, QString(), false);
            // PAGAMENTO takes the field captioned "Aplicacao" and APLICACAO the one captioned
            // "Pagamento": the purchase summary prints them crosswise back under their names.
            data::InserirEntradaNFEstoque(logon, &gravacao, cabecalho.Aplicacao,
                                          cabecalho.Pagamento, cabecalho.Fornecedor, l.Codigo,
                                          cabecalho.Data.startOfDay(), cabecalho.NotaFiscal,
                                          historico, quantidade, custo, cabecalho.Fornecedor);
            const double medio = p == produtos.end() ? 0.0 : p->second.Medio;
            // When NovoCustoMedio returns nothing, the product's average becomes this line's cost.
            const double novo = NovoCustoMedio(b, medio, quantidade, custo).value_or(custo);
            data::AtualizarProdutoEntradaNF(logon, &gravacao, l.Codigo, novo, custo, venda);
            if (p != produtos.end())
                p->second.Medio = novo;
        }
        // The orders are linked only after every line is written, still inside the same
        // transaction.
        for (const int pedido : cabecalho.Pedidos)
            data::RegistrarPedidoNaNota(logon, pedido, cabecalho.NotaFiscal, cabecalho.Fornecedor,
                                        cabecalho.Data);
    });
}

void ConfirmarNFSaida(data::TLogon &logon, const CabecalhoNFSaida &cabecalho,
                      const std::vector<LinhaNota> &linhas)
{
    const QString historico = HistoricoNota(cabecalho.NotaFiscal, cabecalho.Observacao);
    data::Consulta gravacao(QStringLiteral("SaidaNF"));
    data::ExecutarRepetindoEmConflito(logon, [&] {
        // Exits change no cost, but another workstation's entry must not read a balance this
        // invoice is about to change: the same locks, in the same order.
        data::BloquearProdutosMovEst(logon, codigosDasLinhas(linhas));
        for (const LinhaNota &l : linhas) {
            if (l.Codigo.isEmpty())
                continue;
            data::InserirSaidaNFEstoque(
                logon, &gravacao, l.Codigo, cabecalho.Data.startOfDay(), cabecalho.NotaFiscal,
                historico, data::QuantidadeExata(l.Quantidade), data::CustoExato(l.Custo),
                cabecalho.Cliente, cabecalho.CentroCusto);
        }
    });
}

} // namespace estoque
