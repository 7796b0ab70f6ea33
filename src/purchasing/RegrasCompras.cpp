/*
 * Purchasing arithmetic with no database access: order status, the value still to come, how an
 * invoice's quantities are spread over open orders, and how much to suggest buying. Quantities are
 * compared and stored at three decimals through milesimos, so noise from summing doubles cannot
 * turn a product that arrived in full into one still missing. Money is rounded to the cent.
 */
#include "purchasing/RegrasCompras.h"

#include <algorithm>
#include <cmath>

namespace compras {

namespace {

// Quantities keep three decimals: a sum of doubles is compared at that precision.
double milesimos(double v)
{
    // Example: 0.1 + 0.2 gives 0.30000000000000004, which comes back as 0.3.
    return std::round(v * 1000.0) / 1000.0;
}

// Up to the next whole multiple of `passo`, forgiving the noise of a computed value.
double arredondarAcima(double v, double passo)
{
    // The quotient is cut to thousandths and 1e-9 is taken off, so an exact multiple does not
    // climb a step. With a pack of 12, 24 gives ceil(2 - 1e-9) = 2 packs, while 25 gives 3 packs,
    // that is 36.
    const double n = std::ceil(milesimos(v / passo) - 1e-9);
    return milesimos(n * passo);
}

} // namespace

QString TextoSituacao(SituacaoPedido situacao)
{
    switch (situacao) {
    case SituacaoPedido::Parcial:
        return QStringLiteral("parcial");
    case SituacaoPedido::Recebido:
        return QStringLiteral("recebido");
    case SituacaoPedido::Aberto:
        break;
    }
    return QStringLiteral("aberto");
}

double ItemRecebimento::falta() const
{
    return std::max(0.0, milesimos(Pedida - Recebida));
}

SituacaoPedido SituacaoDoPedido(const std::vector<ItemRecebimento> &itens)
{
    bool chegou = false;
    bool falta = false;
    for (const ItemRecebimento &i : itens) {
        chegou = chegou || milesimos(i.Recebida) > 0;
        falta = falta || i.falta() > 0;
    }
    if (!chegou)
        return SituacaoPedido::Aberto;
    return falta ? SituacaoPedido::Parcial : SituacaoPedido::Recebido;
}

double ValorAReceber(const std::vector<ItemRecebimento> &itens)
{
    double total = 0;
    for (const ItemRecebimento &i : itens)
        total += i.falta() * i.Custo;
    return std::round(total * 100.0) / 100.0;
}

std::vector<Atribuicao> AtribuirRecebimento(const std::vector<PedidoEmAberto> &pedidos,
                                            const std::map<QString, double> &recebido)
{
    std::map<QString, double> resta = recebido;
    std::vector<Atribuicao> r;
    for (const PedidoEmAberto &p : pedidos) {
        for (const ItemRecebimento &i : p.Itens) {
            auto d = resta.find(i.Codigo);
            if (d == resta.end())
                continue;
            // Example: an invoice brings 10 of a product, order 1 lacks 6 and order 2 lacks 8.
            // Order 1 is credited 6 and order 2 is credited 4. A later order finds 0 left, so q is
            // 0 and it gets no entry.
            const double q = milesimos(std::min(d->second, i.falta()));
            if (q <= 0)
                continue;
            r.push_back({p.Pedido, i.Codigo, q});
            d->second = milesimos(d->second - q);
        }
    }
    return r;
}

double SaidaDiaria(const BaseSugestao &b)
{
    return b.Saidas / std::max(1, b.Dias);
}

double QuantidadeSugerida(const BaseSugestao &b)
{
    // Example: 90 exits over 90 days is 1 a day; a delivery time of 7 plus a cover of 30 gives 37,
    // which beats a minimum of 20. With a balance of 10 and 5 on order, falta is 22; packs of 12
    // round that to 24.
    const double necessidade =
        std::max(b.Minimo, SaidaDiaria(b) * (std::max(0, b.Prazo) + std::max(0, b.Cobertura)));
    const double falta = milesimos(necessidade - b.Saldo - b.EmPedido);
    if (falta <= 0)
        return 0;
    const double inteira = arredondarAcima(falta, 1.0);
    return b.Embalagem > 1 ? arredondarAcima(inteira, b.Embalagem) : inteira;
}

} // namespace compras
