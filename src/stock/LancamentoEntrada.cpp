/*
 * Sums invoice lines per product, trims a purchase order down to what is still to come, and books
 * an incoming invoice together with what it credits to its orders. LancarNFEntrada runs
 * ConfirmarNFEntrada and RegistrarRecebimentoNota inside one transaction retried on conflict, and
 * passes the second the per-code totals from QuantidadesPorProduto.
 */
#include "stock/LancamentoEntrada.h"

#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/Transacao.h"
#include "purchasing/DadosRecebimento.h"

#include <algorithm>

namespace estoque {

// Codes are trimmed before they become keys, so codes that differ only in surrounding blanks add
// up together; blank codes are skipped, and each line's quantity goes through QuantidadeExata
// before it is added.
std::map<QString, double> QuantidadesPorProduto(const std::vector<LinhaNota> &linhas)
{
    std::map<QString, double> r;
    for (const LinhaNota &l : linhas)
        if (!l.Codigo.trimmed().isEmpty())
            r[l.Codigo.trimmed()] += data::QuantidadeExata(l.Quantidade);
    return r;
}

PedidoImportado ImportarFaltaDoPedido(data::TLogon &logon, int codigoPedido)
{
    PedidoImportado p = ImportarPedido(logon, codigoPedido);
    if (!p.Encontrado)
        return p;
    const auto situacao = compras::LerPedidoComSituacao(logon, codigoPedido);
    if (!situacao || situacao->Situacao != compras::SituacaoPedido::Parcial)
        return p;
    // What has arrived so far for each code, used up line by line: a product received 5 against
    // lines of 3 and 4 drops the first line (3 - 3 = 0) and keeps 2 of the second (5 - 3 = 2 left,
    // 4 - 2 = 2).
    std::map<QString, double> chegou;
    for (const compras::ItemRecebimento &i : situacao->Itens)
        chegou[i.Codigo] = i.Recebida;
    std::vector<LinhaNota> faltam;
    for (LinhaNota l : p.Linhas) {
        double &c = chegou[l.Codigo.trimmed()];
        const double descontar = std::min(c, l.Quantidade);
        c = data::QuantidadeExata(c - descontar);
        l.Quantidade = data::QuantidadeExata(l.Quantidade - descontar);
        if (l.Quantidade > 0)
            faltam.push_back(l);
    }
    p.Linhas = std::move(faltam);
    return p;
}

void LancarNFEntrada(data::TLogon &logon, const CabecalhoNFEntrada &cabecalho,
                     const std::vector<LinhaNota> &linhas)
{
    data::ExecutarRepetindoEmConflito(logon, [&] {
        ConfirmarNFEntrada(logon, cabecalho, linhas);
        if (!cabecalho.Pedidos.empty())
            compras::RegistrarRecebimentoNota(logon, cabecalho.Pedidos,
                                              QuantidadesPorProduto(linhas), cabecalho.NotaFiscal,
                                              cabecalho.Fornecedor, cabecalho.Data);
    });
}

} // namespace estoque
