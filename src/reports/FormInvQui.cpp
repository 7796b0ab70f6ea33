/*
 * Lays out two stock-take reports on the relatorio engine: an inventory that values each product's
 * balance, and a count sheet to fill in by hand. Each constructor builds its bands once: the page
 * header through cabecalhoInventario, the column titles through colunas, a group on CLASSE through
 * grupoPorClasse, and the detail band. Configurar checks that both queries are open, binds them to
 * the data sources and fills the title and header texts. Gerar then lays the document out, so
 * Configurar must come first. For the inventory, the detail hook adds each row's value into
 * FTotalGrupo and FTotalGeral, the group footer prints and clears the group total, and the summary
 * prints the grand total.
 */
#include "reports/FormInvQui.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

namespace {

const QString quantidade = QStringLiteral("##,##0.0");
const QString moeda = QStringLiteral("##,##0.00");
// Names longer than the product column are cut, as on the other stock reports.
constexpr int larguraNome = 35;

// A column title with its x and width in band units, and whether it is right-aligned. Detail
// fields reuse the same x and width, so values sit under their titles.
struct Coluna
{
    QString texto;
    qreal x;
    qreal largura;
    bool direita;
};

// Returns the same element, so a creation call can be wrapped in place.
relatorio::Elemento &negrito(relatorio::Elemento &e)
{
    e.fonte = FonteArial(9, true);
    return e;
}

// A null or inactive query raises ErroDados with the given message. Configurar calls this before
// binding anything, so no data source is left half-set.
void exigir(const data::Consulta *consulta, const QString &mensagem)
{
    if (!consulta || !consulta->ativa())
        throw data::ErroDados(mensagem);
}

// Company block, heading and page counter shared by the two stock-take reports. Answers the
// top of the free space below the company block.
qreal cabecalhoInventario(relatorio::Relatorio &r, relatorio::Banda &b,
                          const relatorio::ConjuntoDados *empresa, const QString &titulo)
{
    using namespace relatorio;
    // The company block's height sets the position of everything below it. With a height of 20,
    // the title goes at 21.5 and the answered row at 29, which leaves room for the 17-pt title.
    const qreal altura = AdicionarCabecalhoEmpresa(b, empresa, 0);
    b.rotulo(QStringLiteral("titulo"), QRectF(0, altura + 1.5, 0, 0), titulo).fonte =
        FonteArial(17, true);
    // Zero-width element at the right edge, right-aligned. The page number is zero-padded to four
    // digits after "Pagina : ", so page 3 prints "Pagina : 0003".
    Elemento &pagina = b.sistema(QStringLiteral("pagina"), QRectF(r.larguraUtil(), 0, 0, 4.2),
                                 CampoSistema::Pagina);
    pagina.texto = QStringLiteral("Pagina : ");
    pagina.formato = [](const QVariant &v) {
        return QStringLiteral("%1").arg(v.toInt(), 4, 10, QLatin1Char('0'));
    };
    pagina.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    pagina.fonte = FonteArial(9, true);
    return altura + 9;
}

void colunas(relatorio::Relatorio &r, std::initializer_list<Coluna> lista)
{
    // Titles sit at 0.5 with a height of 4.5, and the rule at 5.5 closes the 6-high band.
    relatorio::Banda &b = r.banda(relatorio::TipoBanda::CabecalhoColunas, 6);
    for (const Coluna &c : lista) {
        relatorio::Elemento &e = negrito(
            b.rotulo(QStringLiteral("col") + c.texto, QRectF(c.x, 0.5, c.largura, 4.5), c.texto));
        if (c.direita)
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    b.linhaHorizontal(QRectF(0, 5.5, r.larguraUtil(), 0));
}

relatorio::Grupo &grupoPorClasse(relatorio::Relatorio &r)
{
    // Rows are grouped on the CLASSE field. The header shows the fixed label and then the CLASSE
    // value at x 32.
    relatorio::Grupo &g = r.adicionarGrupo(QStringLiteral("CLASSE"));
    g.cabecalho.altura = 6;
    negrito(g.cabecalho.rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, 32, 4.5),
                               QStringLiteral("CENTRO DE CUSTO : ")));
    negrito(g.cabecalho.campo(QStringLiteral("CLASSE"), QRectF(32, 1, 20, 4.5)));
    return g;
}

} // namespace

TFormInvQui::TFormInvQui()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    PrepararRelatorio(r, QStringLiteral("Inventario"), Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.dados = &FProdutos;
    // Both totals are cleared when printing starts.
    r.antesImprimir = [this](Evento &) { FTotalGrupo = FTotalGeral = ValorFixo(); };
    const qreal largura = r.larguraUtil();

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 32);
    // y is the free row below the title, where the inventory date and value basis go.
    const qreal y = cabecalhoInventario(r, cabecalho, &FEmpresa,
                                        QStringLiteral("Controle de Estoque - Inventário"));
    negrito(cabecalho.rotulo(QStringLiteral("rotInventario"), QRectF(0, y, 28, 5),
                             QStringLiteral("INVENTÁRIO :")));
    // The date and basis labels start empty. Configurar fills them through definirTexto.
    negrito(cabecalho.rotulo(QStringLiteral("data"), QRectF(30, y, 30, 5), QString()));
    negrito(cabecalho.rotulo(QStringLiteral("base"), QRectF(64, y, 60, 5), QString()));

    const Coluna cCodigo{QStringLiteral("CODIGO"), 0, 22, false};
    const Coluna cProduto{QStringLiteral("PRODUTO"), 24, 72, false};
    const Coluna cQtd{QStringLiteral("QTD"), 96, 24, true};
    const Coluna cUnitario{QStringLiteral("VL. UNITARIO"), 122, 26, true};
    const Coluna cSaldo{QStringLiteral("SALDO"), 150, 30, true};
    // The unit column runs from x 184 to the right edge of the usable width.
    const Coluna cUnd{QStringLiteral("Und"), 184, largura - 184, false};
    colunas(r, {cCodigo, cProduto, cQtd, cUnitario, cSaldo, cUnd});

    Grupo &grupo = grupoPorClasse(r);
    // The group total is also cleared at each group header, so a group starts from zero.
    grupo.cabecalho.antesImprimir = [this](Evento &) { FTotalGrupo = ValorFixo(); };

    Banda &detalhe = r.banda(TipoBanda::Detalhe, 4.2);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(cCodigo.x, 0, cCodigo.largura, 4.2));
    // The name is a label rather than a bound field, so the detail hook can cut it to larguraNome
    // characters.
    detalhe.rotulo(QStringLiteral("nome"), QRectF(cProduto.x, 0, cProduto.largura, 4.2), {});
    AdicionarNumero(detalhe, QStringLiteral("qtd"), cQtd.x, cQtd.largura, 0, 4.2);
    AdicionarNumero(detalhe, QStringLiteral("unitario"), cUnitario.x, cUnitario.largura, 0, 4.2);
    AdicionarNumero(detalhe, QStringLiteral("saldo"), cSaldo.x, cSaldo.largura, 0, 4.2);
    detalhe.campo(QStringLiteral("UNIDADE"), QRectF(cUnd.x, 0, cUnd.largura, 4.2));
    // The row value is ESTGERAL times the column named by FCampoValor. It is made into a ValorFixo
    // once, and that same value is printed and added to both totals. For example, a quantity of
    // 2.5 at a unit value of 3.10 gives 7.75.
    detalhe.antesImprimir = [this](Evento &ev) {
        const double qtd = LerNumero(ev.valor(QStringLiteral("ESTGERAL")));
        const double unitario = LerNumero(ev.valor(FCampoValor));
        const ValorFixo saldo = ValorFixo::deDouble(qtd * unitario);
        Banda &b = *ev.banda;
        b.definirTexto(QStringLiteral("nome"),
                       LerTexto(ev.valor(QStringLiteral("NOME"))).left(larguraNome));
        MostrarNumero(b, QStringLiteral("qtd"), qtd, quantidade);
        MostrarNumero(b, QStringLiteral("unitario"), unitario, moeda);
        MostrarNumero(b, QStringLiteral("saldo"), saldo.paraDouble(), moeda);
        FTotalGrupo += saldo;
        FTotalGeral += saldo;
    };

    // The footer rule spans only the SALDO column, and TOTAL sits under the unit-price column.
    grupo.rodape.altura = 7;
    grupo.rodape.linhaHorizontal(QRectF(cSaldo.x, 0.5, cSaldo.largura, 0));
    negrito(grupo.rodape.rotulo(QStringLiteral("rotTotal"), QRectF(cUnitario.x, 1, 26, 4.5),
                                QStringLiteral("TOTAL")));
    negrito(AdicionarNumero(grupo.rodape, QStringLiteral("totalGrupo"), cSaldo.x, cSaldo.largura, 1,
                            4.5));
    grupo.rodape.antesImprimir = [this](Evento &ev) {
        MostrarNumero(*ev.banda, QStringLiteral("totalGrupo"), FTotalGrupo.paraDouble(), moeda);
        // Cleared after printing, so the next group does not start from this group's sum.
        FTotalGrupo = ValorFixo();
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 8);
    // The rule runs from the unit-price column to the right edge.
    resumo.linhaHorizontal(QRectF(cUnitario.x, 1, largura - cUnitario.x, 0));
    negrito(resumo.rotulo(QStringLiteral("rotGeral"), QRectF(cUnitario.x - 10, 2, 36, 4.5),
                          QStringLiteral("TOTAL GERAL")));
    negrito(
        AdicionarNumero(resumo, QStringLiteral("totalGeral"), cSaldo.x, cSaldo.largura, 2, 4.5));
    resumo.antesImprimir = [this](Evento &ev) {
        MostrarNumero(*ev.banda, QStringLiteral("totalGeral"), FTotalGeral.paraDouble(), moeda);
    };
}

// Both queries are checked before either is bound. The totals are cleared here as well, and the
// date is written as dd/MM/yyyy both in the title and in the header label.
void TFormInvQui::Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                             const QString &AGrupo, const QString &ACampoValor,
                             const QString &ATipoValor, const QDate &ADataReferencia)
{
    exigir(AProdutos, QStringLiteral("A consulta de produtos nao foi informada."));
    exigir(AEmpresa, QStringLiteral("A consulta da empresa nao foi informada."));
    FProdutos.definir(AProdutos);
    FEmpresa.definir(AEmpresa);
    FCampoValor = ACampoValor;
    FTotalGrupo = FTotalGeral = ValorFixo();
    const QString data = ADataReferencia.toString(QStringLiteral("dd/MM/yyyy"));
    FRelatorio.titulo = QStringLiteral("Inventario em ") + data + QStringLiteral(" - ") + AGrupo;
    // Calling banda without a height fetches the page header built in the constructor, so its
    // empty labels can be filled.
    relatorio::Banda &cabecalho = FRelatorio.banda(relatorio::TipoBanda::CabecalhoPagina);
    cabecalho.definirTexto(QStringLiteral("data"), data);
    cabecalho.definirTexto(QStringLiteral("base"), ATipoValor);
}

relatorio::Documento TFormInvQui::Gerar()
{
    return FRelatorio.gerar();
}

// Count sheet: it keeps no totals and has no report-level hook. Its header is 6 shorter than the
// inventory's, because it has no date or basis row, so the answered y is not used.
TFormConQui::TFormConQui()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    PrepararRelatorio(r, QStringLiteral("Contagem de estoque"), Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.dados = &FProdutos;
    const qreal largura = r.larguraUtil();

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 26);
    cabecalhoInventario(r, cabecalho, &FEmpresa,
                        QStringLiteral("Controle de Estoque - Contar Estoque"));

    const Coluna cCodigo{QStringLiteral("CODIGO"), 0, 22, false};
    const Coluna cProduto{QStringLiteral("PRODUTO"), 24, 62, false};
    const Coluna cFornec{QStringLiteral("FORNEC."), 86, 14, true};
    const Coluna cAtual{QStringLiteral("ATUAL"), 102, 20, true};
    const Coluna cMinimo{QStringLiteral("MINIMO"), 124, 18, true};
    const Coluna cUnd{QStringLiteral("Und"), 145, 8, false};
    const Coluna cLocal{QStringLiteral("LOCAL"), 154, 14, false};
    colunas(r, {cCodigo, cProduto, cFornec, cAtual, cMinimo, cUnd, cLocal});

    Grupo &grupo = grupoPorClasse(r);
    // The 2-high footer only leaves a gap between groups.
    grupo.rodape.altura = 2;

    // The 6-high rows with fields at 0.8 leave a margin around the writing box.
    Banda &detalhe = r.banda(TipoBanda::Detalhe, 6);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(cCodigo.x, 0.8, cCodigo.largura, 4.4));
    detalhe.rotulo(QStringLiteral("nome"), QRectF(cProduto.x, 0.8, cProduto.largura, 4.4), {});
    detalhe.campo(QStringLiteral("FORNECEDOR"), QRectF(cFornec.x, 0.8, cFornec.largura, 4.4))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    AdicionarNumero(detalhe, QStringLiteral("atual"), cAtual.x, cAtual.largura, 0.8, 4.4);
    AdicionarNumero(detalhe, QStringLiteral("minimo"), cMinimo.x, cMinimo.largura, 0.8, 4.4);
    detalhe.campo(QStringLiteral("UNIDADE"), QRectF(cUnd.x, 0.8, cUnd.largura, 4.4));
    detalhe.campo(QStringLiteral("LOCACAO"), QRectF(cLocal.x, 0.8, cLocal.largura, 4.4));
    // Where the counted quantity is written by hand.
    detalhe.retangulo(QRectF(170, 0.4, largura - 170, 5.2));
    // The hook does not capture this. It only cuts the name and formats ESTOQUE and MINIMO.
    detalhe.antesImprimir = [](Evento &ev) {
        Banda &b = *ev.banda;
        b.definirTexto(QStringLiteral("nome"),
                       LerTexto(ev.valor(QStringLiteral("NOME"))).left(larguraNome));
        MostrarNumero(b, QStringLiteral("atual"), LerNumero(ev.valor(QStringLiteral("ESTOQUE"))),
                      quantidade);
        MostrarNumero(b, QStringLiteral("minimo"), LerNumero(ev.valor(QStringLiteral("MINIMO"))),
                      quantidade);
    };
}

// The filter and order appear only in the title, for example "Contagem de estoque - G - F - O".
// They do not change which rows print.
void TFormConQui::Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                             const QString &AGrupo, const QString &AFiltro, const QString &AOrdem)
{
    exigir(AProdutos, QStringLiteral("A consulta de produtos nao foi informada."));
    exigir(AEmpresa, QStringLiteral("A consulta da empresa nao foi informada."));
    FProdutos.definir(AProdutos);
    FEmpresa.definir(AEmpresa);
    FRelatorio.titulo = QStringLiteral("Contagem de estoque - ") + AGrupo + QStringLiteral(" - ") +
                        AFiltro + QStringLiteral(" - ") + AOrdem;
}

relatorio::Documento TFormConQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace relatorios
