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
    const double fator = std::pow(10.0, escala);
    const double arredondado = std::round(valor * fator) / fator;
    return arredondado == 0 ? 0.0 : arredondado;
}

qint64 InteiroArredondadoPar(double valor)
{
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
