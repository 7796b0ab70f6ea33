#include "stock/RegrasEstoque.h"

#include "app/Mascara.h"
#include "app/Numeros.h"
#include "data/Estoque.h"

namespace estoque {

std::optional<double> NovoCustoMedio(double saldo, double medio, double quantidade, double custo)
{
    if (saldo <= 0.0)
        return custo;
    const double total = saldo + quantidade;
    if (total == 0.0)
        return std::nullopt;
    return (saldo * medio + quantidade * custo) / total;
}

QString SaldoMostrado(double saldo)
{
    return app::FormatarMascara(saldo, QStringLiteral("0.#"));
}

double SaldoLidoDaTela(const QString &texto)
{
    return NumeroDigitado(texto);
}

bool SaidaRecusada(bool bloqueioLigado, double saldo, double quantidade)
{
    return bloqueioLigado && data::QuantidadeExata(saldo - quantidade) < 0.0;
}

QString AvisoEstoqueMinimo(double minimo, double saldo, double quantidade)
{
    const double restante = data::QuantidadeExata(saldo - quantidade);
    if (!(minimo > 0.0 && minimo > restante))
        return {};
    return QStringLiteral("Produto com estoque inferior ao minimo. ") + QLatin1Char('\r') +
           QStringLiteral("minimo: ") + app::FormatarMascara(minimo, QStringLiteral("0.###")) +
           QStringLiteral("   Estoque atual: ") +
           app::FormatarMascara(restante, QStringLiteral("0"));
}

double NumeroDigitado(const QString &texto)
{
    return app::LerNumero(texto).value_or(0.0);
}

} // namespace estoque
