#include "stock/RegrasEstoque.h"

#include "app/Mascara.h"

namespace estoque {

std::optional<double> NovoCustoMedio(double saldo, double medio, double quantidade, double custo)
{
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

bool SaidaRecusada(bool bloqueioLigado, double saldoMostrado, double quantidade)
{
    return bloqueioLigado && saldoMostrado - quantidade < 0.0;
}

QString AvisoEstoqueMinimo(double minimo, double saldo, double quantidade)
{
    if (!(minimo > 0.0 && minimo > saldo - quantidade))
        return {};
    return QStringLiteral("Produto com estoque inferior ao minimo. ") + QLatin1Char('\r') + QStringLiteral("minimo: ")
           + app::FormatarMascara(minimo, QStringLiteral("0.###")) + QStringLiteral("   Estoque atual: ")
           + app::FormatarMascara(saldo - quantidade, QStringLiteral("0"));
}

double NumeroDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char('.')) && t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace estoque
