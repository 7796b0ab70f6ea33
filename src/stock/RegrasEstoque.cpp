/*
 * Pure stock rules shared by the stock screens: the moving average cost after an entry, the
 * negative-stock block, the minimum and negative-stock warnings, and the status-line text of a
 * booked movement. Each function works only on the values passed in and keeps no state between
 * calls. Quantities are compared after data::QuantidadeExata or shown through
 * app::FormatarMascara, so sub-decimal noise in a double neither refuses an exit nor raises a
 * warning.
 */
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
    // Weighted by quantity: saldo 10 at medio 2 plus 5 at custo 4 gives (20 + 20) / 15 = 2,6667.
    return (saldo * medio + quantidade * custo) / total;
}

QString SaldoMostrado(double saldo)
{
    return app::FormatarMascara(saldo, QStringLiteral("0.###"));
}

double SaldoLidoDaTela(const QString &texto)
{
    // Goes through NumeroDigitado, so text that does not parse reads as 0.
    return NumeroDigitado(texto);
}

bool SaidaRecusada(bool bloqueioLigado, double saldo, double quantidade)
{
    // With the block off this never refuses, whatever the balance.
    return bloqueioLigado && data::QuantidadeExata(saldo - quantidade) < 0.0;
}

QString AvisoEstoqueMinimo(double minimo, double saldo, double quantidade)
{
    const double restante = data::QuantidadeExata(saldo - quantidade);
    // A minimum of zero or below never warns. Example: minimo 5, saldo 6, quantidade 2 leaves 4,
    // so the warning is returned.
    if (!(minimo > 0.0 && minimo > restante))
        return {};
    return QStringLiteral("Produto com estoque inferior ao minimo. ") + QLatin1Char('\r') +
           QStringLiteral("minimo: ") + app::FormatarMascara(minimo, QStringLiteral("0.###")) +
           QStringLiteral("   Estoque atual: ") +
           app::FormatarMascara(restante, QStringLiteral("0"));
}

double NumeroDigitado(const QString &texto)
{
    // A failed parse from app::LerNumero becomes 0.0, not an error.
    return app::LerNumero(texto).value_or(0.0);
}

QString AvisoEstoqueNegativo(const QString &codigo, double restante)
{
    // Quantities carry three decimals: a remainder that rounds to 0 is not below zero.
    const QString texto = app::FormatarMascara(restante, QStringLiteral("0.###"));
    if (restante >= 0 || texto == QLatin1String("0") || texto == QLatin1String("-0"))
        return {};
    return QStringLiteral("O estoque de %1 ficará negativo (%2).").arg(codigo.trimmed(), texto);
}

QString ResumoMovimento(bool entrada, const QString &codigo, double quantidade, int linhas)
{
    const QString tipo = entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída");
    const QString q = app::FormatarMascara(quantidade, QStringLiteral("0.###"));
    // A leading slash marks a kit code; it is dropped from the text and the line count is added.
    if (codigo.startsWith(QLatin1Char('/')))
        return QStringLiteral("%1 de %2 un. do kit %3 lançada: %4 %5")
            .arg(tipo, q, codigo.mid(1).trimmed())
            .arg(linhas)
            .arg(linhas == 1 ? QStringLiteral("produto") : QStringLiteral("produtos"));
    return QStringLiteral("%1 de %2 un. de %3 lançada").arg(tipo, q, codigo.trimmed());
}

} // namespace estoque
