/*
 * Converts typed text and floating values into the ledger's stored forms: note numbers, values
 * rounded to a decimal scale, half-to-even integers and kit or product movement codes.
 */
#include "data/Estoque.h"

#include "data/Produtos.h"

#include <cmath>

namespace data {

int NotaFiscalDeTexto(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

double ArredondarEscala(double valor, int escala)
{
    if (!std::isfinite(valor))
        return valor;
    // Reports round every value they read: a table spares pow() the usual scales (exact both
    // ways).
    static constexpr double potencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Scales 0 to 15 use the table and any other scale uses pow; 1,23456 at scale 4 gives
    // round(12345,6)/10000 = 1,2346.
    const double fator = escala >= 0 && escala < 16 ? potencias[escala] : std::pow(10.0, escala);
    const double arredondado = std::round(valor * fator) / fator;
    // -0,00004 at scale 4 rounds to -0, which compares equal to 0, so +0 is returned instead.
    return arredondado == 0 ? 0.0 : arredondado;
}

qint64 InteiroArredondadoPar(double valor)
{
    // Under the default rounding mode 2,5 becomes 2 and 3,5 becomes 4.
    return static_cast<qint64>(std::nearbyint(valor));
}

bool EReferenciaKit(const QString &texto)
{
    return texto.trimmed().startsWith(QLatin1Char('/'));
}

QString CodigoDoKit(const QString &referencia)
{
    return referencia.trimmed().mid(1, 15).trimmed();
}

QString NormalizarCodigoMovimento(const QString &texto)
{
    if (EReferenciaKit(texto))
        return QLatin1Char('/') + CodigoDoKit(texto);
    return NormalizarCodigoProduto(texto);
}

} // namespace data
