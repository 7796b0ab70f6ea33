/*
 * Text helpers shared by the client and supplier registries, for cutting a value to its column and
 * for shaping search text.
 */
#include "registries/DadosPessoas.h"

namespace registros {

QString Cortar(const QString &texto, int tamanho)
{
    return texto.trimmed().left(tamanho);
}

QString TextoPesquisa(const QString &texto)
{
    return texto.trimmed().left(TamanhoPesquisa);
}

QString PadraoBusca(const QString &texto)
{
    QString escapado;
    // The text is cut to 60 characters before escaping, so the pattern is at most 60 × 2 + 2 = 122
    // characters long.
    for (const QChar c : texto.left(TamanhoPesquisa).toUpper()) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escapado += QLatin1Char('\\');
        escapado += c;
    }
    return QLatin1Char('%') + escapado + QLatin1Char('%');
}

} // namespace registros
