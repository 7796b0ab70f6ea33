/*
 * Lays out report bands: the company header as labelled rows bound to the company dataset, and
 * right-aligned number slots that a band's handler fills later. Positions and sizes are in the
 * band's units, and the header's rows step down by a fixed height.
 */
#include "reports/Cabecalhos.h"

#include "app/Mascara.h"
#include "reports/Producao.h"

namespace relatorios {

namespace {

// These are the row height and the label column's width. A value starts colunaValor after its
// row's x, which leaves a gap of 2 after the label.
constexpr qreal linha = 4.2;
constexpr qreal colunaValor = 24;

void adicionarLinha(relatorio::Banda &banda, const relatorio::ConjuntoDados *empresa,
                    const QString &rotulo, const QString &campo, qreal x, qreal y)
{
    banda.rotulo(QStringLiteral("rot") + campo, QRectF(x, y, colunaValor - 2, linha), rotulo)
        .fonte = FonteArial(9, true);
    relatorio::Elemento &valor = banda.campo(
        campo, QRectF(x + colunaValor, y, campo == QLatin1String("ESTADO") ? 10 : 90, linha));
    valor.nome = campo;
    valor.dados = empresa;
    valor.fonte = FonteArial(9);
}

} // namespace

qreal AdicionarCabecalhoEmpresa(relatorio::Banda &banda, const relatorio::ConjuntoDados *empresa,
                                qreal topo, bool inscricao)
{
    qreal y = topo;
    adicionarLinha(banda, empresa, QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 0, y);
    y += linha;
    adicionarLinha(banda, empresa, QStringLiteral("ENDEREÇO"), QStringLiteral("ENDERECO"), 0, y);
    y += linha;
    adicionarLinha(banda, empresa, QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 0, y);
    // There is no y step here: CIDADE and ESTADO share a row. ESTADO's label sits at x 120, after
    // CIDADE's value ends at 24 + 90 = 114.
    adicionarLinha(banda, empresa, QStringLiteral("ESTADO"), QStringLiteral("ESTADO"), 120, y);
    y += linha;
    adicionarLinha(banda, empresa, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 0, y);
    y += linha;
    if (inscricao) {
        adicionarLinha(banda, empresa, QStringLiteral("INSC ESTADUAL"), QStringLiteral("IESTADUAL"),
                       0, y);
        y += linha;
    }
    // Answers only the height used. With topo 10 and no inscription, four rows give 16.8; with the
    // inscription, five rows give 21.0.
    return y - topo;
}

relatorio::Elemento &AdicionarNumero(relatorio::Banda &banda, const QString &nome, qreal x,
                                     qreal largura, qreal topo, qreal altura)
{
    // Created as an empty label under the given name, so MostrarNumero can later find it by that
    // name.
    relatorio::Elemento &e = banda.rotulo(nome, QRectF(x, topo, largura, altura), QString());
    e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    return e;
}

void MostrarNumero(relatorio::Banda &banda, const QString &nome, double valor,
                   const QString &mascara)
{
    banda.definirNumero(nome, app::FormatarMascara(valor, mascara), valor, mascara);
}

} // namespace relatorios
