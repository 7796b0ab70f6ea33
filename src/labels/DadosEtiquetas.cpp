/*
 * Loads product code, name, price and cost for labels through data-layer queries.
 * LerProdutosEtiqueta normalises both ends of the range and walks the query from its first to its
 * last record. LerProdutoEtiqueta is that same range with both ends equal, and
 * PrimeiroEUltimoCodigo asks the database for the lowest and highest code.
 */
#include "labels/DadosEtiquetas.h"

#include "data/Consulta.h"
#include "data/Logon.h"
#include "data/LogonEtiquetas.h"
#include "data/Produtos.h"

namespace etiquetas {

std::vector<ProdutoEtiqueta> LerProdutosEtiqueta(data::TLogon &logon, const QString &codigoInicial,
                                                 const QString &codigoFinal)
{
    data::Consulta q(QStringLiteral("Etiquetas"));
    data::AbrirProdutosEtiqueta(logon, &q, data::NormalizarCodigoProduto(codigoInicial),
                                data::NormalizarCodigoProduto(codigoFinal));
    std::vector<ProdutoEtiqueta> produtos;
    // Reserves room for the reported record count before walking the records.
    produtos.reserve(static_cast<size_t>(q.totalRegistros()));
    for (q.primeiro(); !q.fim(); q.proximo())
        produtos.push_back({q.texto(QStringLiteral("CODIGO")), q.texto(QStringLiteral("NOME")),
                            q.campo(QStringLiteral("VALOR")), q.campo(QStringLiteral("CUSTO"))});
    return produtos;
}

std::optional<ProdutoEtiqueta> LerProdutoEtiqueta(data::TLogon &logon, const QString &codigo)
{
    // Normalises first, so a code that normalises to empty is turned down without running a query.
    const QString c = data::NormalizarCodigoProduto(codigo);
    if (c.isEmpty())
        return std::nullopt;
    // With both ends equal, the first match is the answer.
    std::vector<ProdutoEtiqueta> achados = LerProdutosEtiqueta(logon, c, c);
    if (achados.empty())
        return std::nullopt;
    return achados.front();
}

std::pair<QString, QString> PrimeiroEUltimoCodigo(data::TLogon &logon)
{
    // Same answer as the first and last row of the whole ordered list, without reading it.
    data::Consulta q = logon.Consultar(
        QStringLiteral("SELECT MIN(CODIGO) AS PRIMEIRO, MAX(CODIGO) AS ULTIMO FROM PRODUTOS"));
    // When the query reports vazia, both codes come back empty.
    if (q.vazia())
        return {};
    return {q.texto(QStringLiteral("PRIMEIRO")), q.texto(QStringLiteral("ULTIMO"))};
}

} // namespace etiquetas
