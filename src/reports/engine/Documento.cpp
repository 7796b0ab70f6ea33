/*
 * Maps the paper to a Qt page size, finds the point a text item hangs on, and reads or searches
 * the text of laid-out pages.
 */
#include "reports/engine/Documento.h"

#include <algorithm>

namespace relatorio {

QPageSize Papel::tamanhoPagina() const
{
    if (nome == QLatin1String("A4"))
        return QPageSize(QPageSize::A4);
    if (nome == QLatin1String("Carta"))
        return QPageSize(QPageSize::Letter);
    // Any other name, including the custom paper, becomes an exact millimetre size labelled with
    // that name.
    return QPageSize(QSizeF(largura, altura), QPageSize::Millimeter, nome, QPageSize::ExactMatch);
}

qreal ItemPagina::ancora() const
{
    // Right wins over centre when both flags are set; with neither flag the left edge is used.
    if (alinhamento & Qt::AlignRight)
        return area.right();
    if (alinhamento & Qt::AlignHCenter)
        return area.center().x();
    return area.left();
}

QStringList Pagina::textos() const
{
    std::vector<const ItemPagina *> textos;
    for (const ItemPagina &item : itens) {
        if (item.tipo == ItemPagina::Tipo::Texto && !item.texto.isEmpty())
            textos.push_back(&item);
    }
    // Items of one printed line rarely share the exact top, so compare tops in 0.5 mm steps.
    std::stable_sort(textos.begin(), textos.end(), [](const ItemPagina *a, const ItemPagina *b) {
        // Doubling before rounding buckets tops in half-millimetre steps: tops of 20.1 and 20.2
        // both give 40, so those items are ordered by their left edge.
        const int ya = qRound(a->area.top() * 2);
        const int yb = qRound(b->area.top() * 2);
        return ya != yb ? ya < yb : a->area.left() < b->area.left();
    });
    QStringList lista;
    for (const ItemPagina *item : textos)
        lista.append(item->texto);
    return lista;
}

bool Pagina::contem(const QString &texto) const
{
    return std::any_of(itens.begin(), itens.end(), [&](const ItemPagina &item) {
        return item.tipo == ItemPagina::Tipo::Texto &&
               item.texto.contains(texto, Qt::CaseInsensitive);
    });
}

QSizeF Documento::tamanho() const
{
    if (orientacao == Orientacao::Paisagem)
        return QSizeF(papel.altura, papel.largura);
    return QSizeF(papel.largura, papel.altura);
}

int Documento::localizar(const QString &texto, int inicio) const
{
    // An empty search text finds nothing instead of matching the first page.
    if (texto.isEmpty())
        return -1;
    for (int i = std::max(0, inicio); i < totalPaginas(); ++i) {
        if (paginas[static_cast<size_t>(i)].contem(texto))
            return i;
    }
    return -1;
}

} // namespace relatorio
