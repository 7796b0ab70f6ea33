/*
 * Builds the stock balance report's band layout once, in one of two groupings fixed at
 * construction, and later binds it to the product and company queries. montar lays out the page
 * header, column captions, one group on the grouping field, the detail band and a summary band.
 * Each band gets an antesImprimir hook that fills its texts when the engine prints it. The detail
 * hook works out the closing quantity and line value and adds them to the form's running totals.
 * The group footer and summary print those totals, and the report start and each group header
 * reset them. Configurar attaches the queries and sets the period title, so it has to run before
 * Gerar.
 */
#include "reports/FormBal.h"

#include "app/Mascara.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

namespace {

// Display patterns: quantities get three decimals and money two, both with thousands grouping.
const QString quantidade = QStringLiteral("#,##0.000");
const QString moeda = QStringLiteral("#,##0.00");

// A column: left edge and width in mm.
struct Coluna
{
    qreal x;
    qreal largura;
};

// Where each grouping puts its columns. The group balance is on Letter (195.9 mm between the
// margins) with an opening balance; the supplier balance on A4 (190 mm) without one, with the
// reference beside the code.
struct Leiaute
{
    Coluna codigo, referencia, fornecedor, produto;
    Coluna anterior, entradas, saidas, atual, custo, total;
    int corteNome;
};

const Leiaute &leiauteDe(AgrupamentoBalancete agrupamento)
{
    static const Leiaute porGrupo{{0, 18},   {},        {70, 18},  {20, 50},    {90, 18}, {108, 18},
                                  {126, 18}, {144, 18}, {162, 15}, {177, 18.9}, 25};
    static const Leiaute porFornecedor{{0, 16},   {17, 26},  {43, 10},  {55, 60},  {}, {115, 16},
                                       {131, 16}, {147, 16}, {163, 12}, {175, 15}, 35};
    return agrupamento == AgrupamentoBalancete::Grupo ? porGrupo : porFornecedor;
}

// Configurar appends a space and the period to this prefix, so the printed title is the prefix, a
// space, then the period text.
QString prefixoTitulo(AgrupamentoBalancete agrupamento)
{
    return agrupamento == AgrupamentoBalancete::Grupo
               ? QStringLiteral("Controle de Estoque - Balancete - Periodo")
               : QStringLiteral("Controle de Estoque - Balancete por Fornecedor - Periodo");
}

// Used both as the detail band's height and as the height of every detail field, so each product
// takes one 4 mm line.
constexpr qreal alturaDetalhe = 4;

} // namespace

TFormBal::TFormBal(AgrupamentoBalancete agrupamento) : FAgrupamento(agrupamento)
{
    // The bands must exist here, because Configurar looks up the page header band to set the title
    // text.
    montar();
}

void TFormBal::montar()
{
    using namespace relatorio;
    const bool porGrupo = FAgrupamento == AgrupamentoBalancete::Grupo;
    const Leiaute &c = leiauteDe(FAgrupamento);
    Relatorio &r = FRelatorio;
    PrepararRelatorio(r,
                      porGrupo ? QStringLiteral("Controle de Estoque - Balancete")
                               : QStringLiteral("Controle de Estoque - Balancete por Fornecedor"),
                      porGrupo ? Papel::carta() : Papel::a4());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    r.dados = &FProdutos;
    // Runs at the start of each generation. It zeroes every total so a second Gerar does not add
    // to the first. When the product query has no rows it sets imprimir to false.
    r.antesImprimir = [this](Evento &ev) {
        FTotalEntradas = FTotalSaidas = 0;
        FTotalGrupo = FTotalGeral = ValorFixo();
        ev.imprimir = FProdutos.totalRegistros() > 0;
    };

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 28);
    // This title label starts with the prefix only; Configurar replaces its text with the prefix
    // plus the period.
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), prefixoTitulo(FAgrupamento))
        .fonte = FonteArial(17, true);
    // Only the grouping by group prints a page number, right-aligned at the right edge of the
    // usable width.
    if (porGrupo) {
        Elemento &pagina = cabecalho.sistema(
            QStringLiteral("pagina"), QRectF(r.larguraUtil(), 0, 0, 0), CampoSistema::Pagina);
        pagina.texto = QStringLiteral("Pagina ");
        pagina.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    // The returned height places the DATA caption and the date so that their bottom edge is at 8 +
    // altura.
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);
    cabecalho
        .rotulo(QStringLiteral("rotData"), QRectF(120, 8 + altura - 4.2, 22, 4.2),
                QStringLiteral("DATA"))
        .fonte = FonteArial(9, true);
    Elemento &data = cabecalho.sistema(
        QStringLiteral("data"), QRectF(144, 8 + altura - 4.2, 50, 4.2), CampoSistema::DataHora);
    data.formato = TextoDataHora;

    // Captions; the left-aligned ones are the texts.
    std::vector<std::tuple<QString, Coluna, bool>> titulos;
    // By group the code is right-aligned and an opening-balance caption is added. By supplier the
    // code and reference are left-aligned and there is no ANTERIOR caption.
    if (porGrupo)
        titulos = {{QStringLiteral("CODIGO"), c.codigo, false},
                   {QStringLiteral("PRODUTO"), c.produto, true},
                   {QStringLiteral("FORNECEDOR"), c.fornecedor, false},
                   {QStringLiteral("ANTERIOR"), c.anterior, false}};
    else
        titulos = {{QStringLiteral("CODIGO"), c.codigo, true},
                   {QStringLiteral("REFERENCIA"), c.referencia, true},
                   {QStringLiteral("FORN"), c.fornecedor, false},
                   {QStringLiteral("PRODUTO"), c.produto, true}};
    // The five numeric captions are common to both groupings and always come last.
    titulos.insert(titulos.end(), {{QStringLiteral("ENTRADAS"), c.entradas, false},
                                   {QStringLiteral("SAIDAS"), c.saidas, false},
                                   {QStringLiteral("ATUAL"), c.atual, false},
                                   {QStringLiteral("CUSTO"), c.custo, false},
                                   {QStringLiteral("TOTAL"), c.total, false}});
    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6);
    for (const auto &[texto, col, esquerda] : titulos) {
        // Each caption label is named "col" plus its text, for example "colCODIGO".
        Elemento &e = colunas.rotulo(QStringLiteral("col") + texto,
                                     QRectF(col.x, 0.5, col.largura, 4.5), texto);
        e.fonte = FonteArial(9, true);
        if (!esquerda)
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    colunas.linhaHorizontal(QRectF(0, 5.5, r.larguraUtil(), 0));

    // The group breaks on CLASSE by group and on FORNECEDOR by supplier. The same field is printed
    // in the group header beside the legend.
    const QString campoGrupo = porGrupo ? QStringLiteral("CLASSE") : QStringLiteral("FORNECEDOR");
    Grupo &grupo = r.adicionarGrupo(campoGrupo);
    grupo.cabecalho.altura = 6;
    const qreal larguraLegenda = porGrupo ? 32 : 26;
    grupo.cabecalho
        .rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, larguraLegenda, 4.5),
                porGrupo ? QStringLiteral("CENTRO DE CUSTO : ") : QStringLiteral("FORNECEDOR"))
        .fonte = FonteArial(9, true);
    grupo.cabecalho.campo(campoGrupo, QRectF(larguraLegenda, 1, 14, 4.5)).fonte =
        FonteArial(9, true);
    grupo.cabecalho
        .rotulo(QStringLiteral("grupoNome"), QRectF(larguraLegenda + 14, 1, 100, 4.5), QString())
        .fonte = FonteArial(9, true);
    // Fills the group name from GRUPO_NOME or NOMEFORNE. An empty name becomes "SEM GRUPO" only by
    // group; an empty supplier name stays blank. It also resets the entry, exit and value totals
    // so the footer sums only this group, while FTotalGeral keeps running.
    grupo.cabecalho.antesImprimir = [this, porGrupo](Evento &ev) {
        QString nome = LerTexto(
            ev.valor(porGrupo ? QStringLiteral("GRUPO_NOME") : QStringLiteral("NOMEFORNE")));
        if (nome.isEmpty() && porGrupo)
            nome = QStringLiteral("SEM GRUPO");
        ev.banda->definirTexto(QStringLiteral("grupoNome"), nome);
        FTotalEntradas = FTotalSaidas = 0;
        FTotalGrupo = ValorFixo();
    };

    Banda &detalhe = r.banda(TipoBanda::Detalhe, alturaDetalhe);
    Elemento &codigo = detalhe.campo(QStringLiteral("CODIGO"),
                                     QRectF(c.codigo.x, 0, c.codigo.largura, alturaDetalhe));
    // By group the code is right-aligned and there is no reference field. By supplier the
    // reference field sits beside the code.
    if (porGrupo)
        codigo.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    else
        detalhe.campo(QStringLiteral("REFERENCIA"),
                      QRectF(c.referencia.x, 0, c.referencia.largura, alturaDetalhe));
    // The name is a label rather than a bound field so the detail hook can cut it to corteNome
    // characters.
    detalhe.rotulo(QStringLiteral("nome"), QRectF(c.produto.x, 0, c.produto.largura, alturaDetalhe),
                   QString());
    detalhe
        .campo(QStringLiteral("FORNECEDOR"),
               QRectF(c.fornecedor.x, 0, c.fornecedor.largura, alturaDetalhe))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<std::pair<QString, Coluna>> numeros = {{QStringLiteral("entradas"), c.entradas},
                                                       {QStringLiteral("saidas"), c.saidas},
                                                       {QStringLiteral("atual"), c.atual},
                                                       {QStringLiteral("custo"), c.custo},
                                                       {QStringLiteral("total"), c.total}};
    // The opening-balance column exists only by group and goes first, so the numeric fields keep
    // left-to-right order.
    if (porGrupo)
        numeros.insert(numeros.begin(), {QStringLiteral("anterior"), c.anterior});
    for (const auto &[nome, col] : numeros)
        AdicionarNumero(detalhe, nome, col.x, col.largura, 0, alturaDetalhe);
    // Example: ESTOQUE 10, ENTRADA 5, SAIDA 3 gives atual 12. With CUSTO 2.50 the line value is
    // 30.00. That value is converted to ValorFixo once, and the same value is shown and added to
    // both money totals.
    detalhe.antesImprimir = [this, porGrupo, corte = c.corteNome](Evento &ev) {
        const double estoque = LerNumero(ev.valor(QStringLiteral("ESTOQUE")));
        const double entrada = LerNumero(ev.valor(QStringLiteral("ENTRADA")));
        const double saida = LerNumero(ev.valor(QStringLiteral("SAIDA")));
        const double custo = LerNumero(ev.valor(QStringLiteral("CUSTO")));
        const double atual = estoque + entrada - saida;
        const ValorFixo total = ValorFixo::deDouble(atual * custo);
        Banda &b = *ev.banda;
        b.definirTexto(QStringLiteral("nome"),
                       LerTexto(ev.valor(QStringLiteral("NOME"))).left(corte));
        if (porGrupo)
            MostrarNumero(b, QStringLiteral("anterior"), estoque, quantidade);
        MostrarNumero(b, QStringLiteral("entradas"), entrada, quantidade);
        MostrarNumero(b, QStringLiteral("saidas"), saida, quantidade);
        MostrarNumero(b, QStringLiteral("atual"), atual, quantidade);
        MostrarNumero(b, QStringLiteral("custo"), custo, moeda);
        MostrarNumero(b, QStringLiteral("total"), total.paraDouble(), moeda);
        // The quantity totals are doubles summed per group. Only the group header and the report
        // start clear them.
        FTotalEntradas += entrada;
        FTotalSaidas += saida;
        FTotalGrupo += total;
        FTotalGeral += total;
    };

    // The footer rule starts at the first numeric column: 90 mm by group (anterior), 115 mm by
    // supplier (entradas).
    const qreal inicioNumeros = porGrupo ? c.anterior.x : c.entradas.x;
    grupo.rodape.altura = 6;
    grupo.rodape.linhaHorizontal(QRectF(inicioNumeros, 0.5, r.larguraUtil() - inicioNumeros, 0));
    grupo.rodape
        .rotulo(QStringLiteral("rotTotal"), QRectF(c.produto.x, 1, 30, 4.5),
                QStringLiteral("TOTAL "))
        .fonte = FonteArial(9, true);
    // The group footer totals only entries, exits and value. There is no total for the opening or
    // closing quantities.
    AdicionarNumero(grupo.rodape, QStringLiteral("totalEntradas"), c.entradas.x, c.entradas.largura,
                    1, 4.5);
    AdicionarNumero(grupo.rodape, QStringLiteral("totalSaidas"), c.saidas.x, c.saidas.largura, 1,
                    4.5);
    AdicionarNumero(grupo.rodape, QStringLiteral("totalGrupo"), c.total.x, c.total.largura, 1, 4.5);
    grupo.rodape.antesImprimir = [this](Evento &ev) {
        Banda &b = *ev.banda;
        MostrarNumero(b, QStringLiteral("totalEntradas"), FTotalEntradas, quantidade);
        MostrarNumero(b, QStringLiteral("totalSaidas"), FTotalSaidas, quantidade);
        MostrarNumero(b, QStringLiteral("totalGrupo"), FTotalGrupo.paraDouble(), moeda);
    };

    // The summary shows only the grand value total. Its rule runs from the cost column to the
    // right edge.
    Banda &resumo = r.banda(TipoBanda::Resumo, 8);
    resumo.linhaHorizontal(QRectF(c.custo.x, 1, r.larguraUtil() - c.custo.x, 0));
    resumo
        .rotulo(QStringLiteral("rotGeral"), QRectF(c.produto.x, 2, 40, 4.5),
                QStringLiteral("TOTAL GERAL"))
        .fonte = FonteArial(9, true);
    AdicionarNumero(resumo, QStringLiteral("totalGeral"), c.total.x, c.total.largura, 2, 4.5)
        .fonte = FonteArial(9, true);
    resumo.antesImprimir = [this](Evento &ev) {
        MostrarNumero(*ev.banda, QStringLiteral("totalGeral"), FTotalGeral.paraDouble(), moeda);
    };
}

// Checks both queries before touching any state, so a throw leaves the form as it was. After
// binding the queries it resets the totals and writes the title both into the report and into the
// page header label.
void TFormBal::Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                          const QString &APeriodo)
{
    if (!AProdutos || !AProdutos->ativa())
        throw data::ErroDados(QStringLiteral("A consulta do balancete nao esta aberta."));
    if (!AEmpresa || !AEmpresa->ativa() || AEmpresa->vazia())
        throw data::ErroDados(QStringLiteral("A consulta da empresa nao esta aberta."));
    FProdutos.definir(AProdutos);
    FEmpresa.definir(AEmpresa);
    FTotalEntradas = FTotalSaidas = 0;
    FTotalGrupo = FTotalGeral = ValorFixo();
    const QString titulo = prefixoTitulo(FAgrupamento) + QLatin1Char(' ') + APeriodo;
    FRelatorio.titulo = titulo;
    FRelatorio.banda(relatorio::TipoBanda::CabecalhoPagina)
        .definirTexto(QStringLiteral("titulo"), titulo);
}

// Runs the engine. The band hooks recompute every total during this call.
relatorio::Documento TFormBal::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace relatorios
