#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace etiquetas {

// A product as the label screens read it (CODIGO, NOME, VALOR, CUSTO; NULL stays invalid).
struct ProdutoEtiqueta
{
    QString codigo;
    QString nome;
    QVariant valor;
    QVariant custo;
};

// One label of a row: an empty code prints nothing.
struct PosicaoEtiqueta
{
    QString codigo;
    QString nome;
    QString preco; // already formatted
    bool vazia() const { return codigo.trimmed().isEmpty(); }
};

// One printed row of labels. `indice` is the row key: the first label's code as a number
// zero-padded to 14 digits, or the row's running number when that code is not a number.
struct LinhaEtiqueta
{
    QString indice;
    std::array<PosicaoEtiqueta, 5> posicoes;
};

// Which of the product's values a label prints: its cost (what labels always printed) or its
// sale price.
enum class ValorImpresso { Custo, Venda };

// "custo" / "venda": how the choice is written in the settings file and on the command line.
QString NomeValorImpresso(ValorImpresso valor);
// The choice a text names; the cost for anything else.
ValorImpresso ValorImpressoDe(const QString &nome);

// "0.00" with the decimal comma; a NULL amount reads as 0.
QString TextoPreco(const QVariant &valor);

// How many labels of each product an entry of "Opção de impressão" asks for: entry 0 is
// "01 de cada", entry k the number 4k.
int QuantidadeDaOpcao(int indiceOpcao);

// Barcode labels: `quantidade` labels of each product, packed `porLinha` (1 to 4) to a row in
// query order; the price is the chosen value, or nothing when `semPreco`.
std::vector<LinhaEtiqueta> LinhasEtiquetaGrande(const std::vector<ProdutoEtiqueta> &produtos,
                                                int quantidade, int porLinha, bool semPreco,
                                                ValorImpresso valor = ValorImpresso::Custo);

// How many labels received goods get: a whole quantity, that many; a fraction (goods weighed or
// measured), one for the lot; none for zero or less.
int EtiquetasDaQuantidade(double quantidade);

// Barcode labels with a count of its own for each product (`quantidades` beside `produtos`);
// a product with 0 gets none.
std::vector<LinhaEtiqueta> LinhasEtiquetaGrande(const std::vector<ProdutoEtiqueta> &produtos,
                                                const std::vector<int> &quantidades, int porLinha,
                                                bool semPreco,
                                                ValorImpresso valor = ValorImpresso::Custo);

// Simple labels: one of each product, five to a row; a product without the chosen value has
// no price.
std::vector<LinhaEtiqueta> LinhasEtiquetaSimples(const std::vector<ProdutoEtiqueta> &produtos,
                                                 ValorImpresso valor = ValorImpresso::Custo);

// Thermal labels: `quantidade` of each product (1 when below 1), three to a row, the labels
// of consecutive products running on in the same row.
std::vector<LinhaEtiqueta> LinhasEtiquetaTermica(const std::vector<ProdutoEtiqueta> &produtos,
                                                 int quantidade,
                                                 ValorImpresso valor = ValorImpresso::Custo);

// Page labels: one row per typed line, four labels of its product at the sale price; a line
// without a product (empty or unknown code) gives an empty row.
std::vector<LinhaEtiqueta>
LinhasEtiquetaPagina(const std::vector<std::optional<ProdutoEtiqueta>> &linhas);

} // namespace etiquetas
