#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace relatorio {

// Every length of the engine is in millimetres, measured from the paper's top-left corner
// (items) or from the band's top-left corner (design).

struct Margens
{
    qreal esquerda = 10;
    qreal topo = 10;
    qreal direita = 10;
    qreal base = 10;
};

struct Papel
{
    QString nome;
    qreal largura = 210; // portrait width
    qreal altura = 297;

    static Papel a4() { return {QStringLiteral("A4"), 210, 297}; }
    static Papel carta() { return {QStringLiteral("Carta"), 215.9, 279.4}; }
    static Papel personalizado(qreal largura, qreal altura)
    {
        return {QStringLiteral("Personalizado"), largura, altura};
    }
    QPageSize tamanhoPagina() const;
};

enum class Orientacao { Retrato, Paisagem };

// The bands a report is made of, in the order they print on a page.
enum class TipoBanda {
    CabecalhoPagina,
    Titulo,
    CabecalhoColunas,
    CabecalhoGrupo,
    Detalhe,
    RodapeGrupo,
    Resumo,
    RodapePagina,
};

enum class ModoZoom { LarguraPagina, PaginaInteira, Cem };

enum class Formato { Pdf = 1, Texto = 2, Rtf = 4, Xlsx = 8 };
using Formatos = int; // bits of Formato
constexpr Formatos todosFormatos = 1 | 2 | 4 | 8;
inline bool oferece(Formatos formatos, Formato f)
{
    return (formatos & static_cast<int>(f)) != 0;
}

// One positioned thing on a laid-out page: what every renderer reads.
struct ItemPagina
{
    enum class Tipo { Texto, LinhaHorizontal, LinhaVertical, Retangulo, Figura };

    Tipo tipo = Tipo::Texto;
    QRectF area; // mm, paper coordinates
    QString texto;
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;
    bool quebrarLinhas = false;
    QColor cor = Qt::black;
    QColor fundo;          // invalid: transparent
    qreal espessura = 0.2; // lines and frames, mm
    QImage figura;
    // The raw value of a data field and the mask that formatted it, for the spreadsheet.
    QVariant valor;
    QString mascara;
    TipoBanda banda = TipoBanda::Detalhe;
    QString nome; // the design element it came from

    // The horizontal point the text hangs on: left edge, centre or right edge.
    qreal ancora() const;
};

struct Pagina
{
    std::vector<ItemPagina> itens;

    // Texts of the page top to bottom, then left to right.
    QStringList textos() const;
    bool contem(const QString &texto) const;
};

// The result of laying a report out: pages of positioned items plus what the preview and
// the renderers need to know about the report.
struct Documento
{
    QString titulo;
    Papel papel = Papel::a4();
    Orientacao orientacao = Orientacao::Retrato;
    Margens margens;
    ModoZoom zoomInicial = ModoZoom::LarguraPagina;
    Formatos formatos = todosFormatos;
    std::vector<Pagina> paginas;

    int totalPaginas() const { return static_cast<int>(paginas.size()); }
    bool vazio() const { return paginas.empty(); }
    // Paper size as it lies: width and height swapped in landscape.
    QSizeF tamanho() const;
    // First page (from 0) at or after `inicio` that contains the text, or -1.
    int localizar(const QString &texto, int inicio = 0) const;
};

} // namespace relatorio
