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

double QuantidadeExata(double quantidade)
{
    // + 0.0 turns a rounded -0 into 0.
    return std::round(quantidade * 1000.0) / 1000.0 + 0.0;
}

double CustoExato(double custo)
{
    return std::round(custo * 10000.0) / 10000.0 + 0.0;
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
