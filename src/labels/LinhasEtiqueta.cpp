/*
 * Turns products into rows of labels for the label reports. Each builder first expands products
 * into a flat sequence of positions (code, name and price text). empacotar then cuts that sequence
 * into rows of a fixed width and gives each row an index. LinhasEtiquetaPagina instead makes one
 * row per typed line. The builders differ in name truncation, copies per product and how a missing
 * price is shown.
 */
#include "labels/LinhasEtiqueta.h"

#include "app/Mascara.h"

#include <algorithm>
#include <cmath>

namespace etiquetas {

namespace {

constexpr int larguraNome = 25;

// The row index is the code itself when it reads as a non-negative number, else the row number,
// zero-padded to 14. "123" gives "00000000000123", and a code "AB" on row 3 gives
// "00000000000003".
QString indiceDaLinha(const QString &codigo, int numero)
{
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    const qlonglong valor = ok && n >= 0 ? n : numero;
    return QString::number(valor).rightJustified(14, QLatin1Char('0'));
}

const QVariant &valorDe(const ProdutoEtiqueta &p, ValorImpresso valor)
{
    return valor == ValorImpresso::Venda ? p.valor : p.custo;
}

PosicaoEtiqueta posicao(const ProdutoEtiqueta &p, const QString &preco)
{
    return {p.codigo, p.nome.left(larguraNome), preco};
}

// Fills rows of `porLinha` labels from a sequence of labels, in order.
std::vector<LinhaEtiqueta> empacotar(const std::vector<PosicaoEtiqueta> &rotulos, int porLinha)
{
    std::vector<LinhaEtiqueta> linhas;
    for (size_t i = 0; i < rotulos.size(); ++i) {
        // porLinha must be at least 1, and every caller passes 1 to 5. With 7 labels and 3 per
        // row, the rows hold 3, 3 and 1, and the last row's unused positions stay default.
        const size_t coluna = i % static_cast<size_t>(porLinha);
        if (coluna == 0) {
            linhas.emplace_back();
            linhas.back().indice =
                indiceDaLinha(rotulos[i].codigo, static_cast<int>(linhas.size()));
        }
        linhas.back().posicoes[coluna] = rotulos[i];
    }
    return linhas;
}

} // namespace

QString NomeValorImpresso(ValorImpresso valor)
{
    return valor == ValorImpresso::Venda ? QStringLiteral("venda") : QStringLiteral("custo");
}

ValorImpresso ValorImpressoDe(const QString &nome)
{
    // Anything other than "venda" in any letter case, blank included, reads as Custo.
    return nome.trimmed().compare(QLatin1String("venda"), Qt::CaseInsensitive) == 0
               ? ValorImpresso::Venda
               : ValorImpresso::Custo;
}

QString TextoPreco(const QVariant &valor)
{
    // A null value prints as 0.00.
    return app::FormatarMascara(valor.isNull() ? 0.0 : valor.toDouble(), QStringLiteral("0.00"));
}

int QuantidadeDaOpcao(int indiceOpcao)
{
    return indiceOpcao <= 0 ? 1 : 4 * indiceOpcao;
}

std::vector<LinhaEtiqueta> LinhasEtiquetaGrande(const std::vector<ProdutoEtiqueta> &produtos,
                                                int quantidade, int porLinha, bool semPreco,
                                                ValorImpresso valor)
{
    // A count below 1 becomes 1, the same for every product.
    return LinhasEtiquetaGrande(produtos,
                                std::vector<int>(produtos.size(), std::max(quantidade, 1)),
                                porLinha, semPreco, valor);
}

int EtiquetasDaQuantidade(double quantidade)
{
    // Three decimals are what a quantity keeps: 3,0000001 is 3.
    const double q = std::round(quantidade * 1000.0) / 1000.0;
    // 2.9996 rounds to 3 and gives 3 labels, 2.5 gives 1, and zero or a negative gives 0.
    if (q <= 0)
        return 0;
    return q == std::floor(q) ? static_cast<int>(q) : 1;
}

std::vector<LinhaEtiqueta> LinhasEtiquetaGrande(const std::vector<ProdutoEtiqueta> &produtos,
                                                const std::vector<int> &quantidades, int porLinha,
                                                bool semPreco, ValorImpresso valor)
{
    porLinha = std::clamp(porLinha, 1, 4);
    std::vector<PosicaoEtiqueta> rotulos;
    for (size_t n = 0; n < produtos.size(); ++n) {
        const ProdutoEtiqueta &p = produtos[n];
        const PosicaoEtiqueta r = posicao(p, semPreco ? QString() : TextoPreco(valorDe(p, valor)));
        // A product without a matching count gets no labels.
        const int quantidade = n < quantidades.size() ? quantidades[n] : 0;
        for (int i = 0; i < quantidade; ++i)
            rotulos.push_back(r);
    }
    return empacotar(rotulos, porLinha);
}

std::vector<LinhaEtiqueta> LinhasEtiquetaSimples(const std::vector<ProdutoEtiqueta> &produtos,
                                                 ValorImpresso valor)
{
    std::vector<PosicaoEtiqueta> rotulos;
    for (const ProdutoEtiqueta &p : produtos) {
        const QVariant &v = valorDe(p, valor);
        // Unlike the large labels, a null value leaves the price blank here.
        rotulos.push_back(posicao(p, v.isNull() ? QString() : TextoPreco(v)));
    }
    return empacotar(rotulos, 5);
}

std::vector<LinhaEtiqueta> LinhasEtiquetaTermica(const std::vector<ProdutoEtiqueta> &produtos,
                                                 int quantidade, ValorImpresso valor)
{
    std::vector<PosicaoEtiqueta> rotulos;
    for (const ProdutoEtiqueta &p : produtos) {
        // Thermal labels keep the whole name rather than the 25-character cut, and a quantity
        // below 1 still prints one label.
        const PosicaoEtiqueta r{p.codigo, p.nome, TextoPreco(valorDe(p, valor))};
        for (int i = 0; i < std::max(quantidade, 1); ++i)
            rotulos.push_back(r);
    }
    return empacotar(rotulos, 3);
}

std::vector<LinhaEtiqueta>
LinhasEtiquetaPagina(const std::vector<std::optional<ProdutoEtiqueta>> &linhas)
{
    std::vector<LinhaEtiqueta> resultado;
    for (size_t n = 0; n < linhas.size(); ++n) {
        LinhaEtiqueta linha;
        linha.indice = QString::number(n + 1).rightJustified(13, QLatin1Char('0'));
        if (linhas[n])
            linha.posicoes.fill(posicao(*linhas[n], TextoPreco(linhas[n]->valor)));
        // Position 4 is emptied after the fill, so only the other positions carry the product.
        linha.posicoes[4] = {};
        resultado.push_back(linha);
    }
    return resultado;
}

} // namespace etiquetas
