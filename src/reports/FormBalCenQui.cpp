/*
 * Lays out the valued exits report once, in one of two groupings. By cost centre it prints one
 * line per product, grouped on CCUSTO. By client it prints two lines per movement, grouped on
 * DATA. The detail band's hook multiplies the exit quantity by the unit value and adds the result
 * to group and grand totals. The group footer and summary print those totals, and the report start
 * and each group header reset them. Configurar attaches the data and company queries, keeps the
 * period and the chosen centre or client for the page header, and sets the value-basis caption; it
 * has to precede Gerar.
 */
#include "reports/FormBalCenQui.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

namespace {

// Quantities get three decimals and money two.
const QString quantidade = QStringLiteral("#,##0.000");
const QString moeda = QStringLiteral("#,##0.00");

struct Coluna
{
    qreal x;
    qreal largura;
};
// Letter, 195.9 mm between the margins. The number columns are shared; by cost centre the
// detail is one line (code, product), by client two (date, code, unit, product; then
// location and history beside the numbers).
constexpr Coluna colSaidas{118, 25};
constexpr Coluna colValor{145, 24};
// The total column ends at 171 + 24.9 = 195.9 mm, the usable Letter width.
constexpr Coluna colTotal{171, 24.9};
constexpr Coluna colCodigoCentro{0, 18};
constexpr Coluna colProdutoCentro{20, 96};
// These four columns make the client detail's first line.
constexpr Coluna colData{0, 16};
constexpr Coluna colCodigoCliente{18, 18};
constexpr Coluna colUnidade{38, 10};
constexpr Coluna colProdutoCliente{50, 100};
// Second client line: location under the date, and history up to 116 mm, just left of the exits
// column at 118.
constexpr Coluna colLocacao{0, 16};
constexpr Coluna colHistorico{18, 98};
// Height of one printed line. The client detail is two of these, 8.4 mm.
constexpr qreal linha = 4.2;

QString textoDia(const QVariant &valor)
{
    // A value that does not convert to a date gives an invalid QDate, which formats as an empty
    // string.
    return valor.toDate().toString(QStringLiteral("dd/MM/yy"));
}

} // namespace

TFormSaidasValorQui::TFormSaidasValorQui(AgrupamentoSaidas agrupamento) : FAgrupamento(agrupamento)
{
    // The column caption band must exist before Configurar sets the basis caption in it.
    montar();
}

void TFormSaidasValorQui::montar()
{
    using namespace relatorio;
    const bool porCentro = FAgrupamento == AgrupamentoSaidas::CentroCusto;
    Relatorio &r = FRelatorio;
    const QString titulo = porCentro ? QStringLiteral("Controle de Estoque - Centro de Custo")
                                     : QStringLiteral("Controle de Estoque - Resumo por Cliente");
    PrepararRelatorio(r, titulo, Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    r.dados = &FDados;
    // Zeroes all totals for a new generation. It sets imprimir to false when the data query has no
    // rows.
    r.antesImprimir = [this](Evento &ev) {
        FTotalSaidas = 0;
        FTotalGrupo = FTotalGeral = ValorFixo();
        ev.imprimir = FDados.totalRegistros() > 0;
    };

    // 36 mm holds the title, the company block and two more lines for the chosen item and the
    // period.
    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 36);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte =
        FonteArial(17, true);
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);
    cabecalho
        .rotulo(QStringLiteral("rotData"), QRectF(120, 8 + altura - linha, 22, linha),
                QStringLiteral("DATA"))
        .fonte = FonteArial(9, true);
    cabecalho
        .sistema(QStringLiteral("data"), QRectF(144, 8 + altura - linha, 50, linha),
                 CampoSistema::DataHora)
        .formato = TextoDataHora;
    // By cost centre the centre comes first, by client the period.
    const qreal y1 = 8 + altura + 1;
    const qreal y2 = y1 + 4.5;
    // Example: with altura 20, y1 is 29 and y2 is 33.5. By centre the chosen centre goes at 29 and
    // the period at 33.5; by client it is the other way round.
    const qreal yEscolhido = porCentro ? y1 : y2;
    const qreal larguraRotulo = porCentro ? 34 : 16;
    cabecalho
        .rotulo(QStringLiteral("rotEscolhido"), QRectF(0, yEscolhido, larguraRotulo, 4.5),
                porCentro ? QStringLiteral("CENTRO DE CUSTO") : QStringLiteral("Cliente"))
        .fonte = FonteArial(9, true);
    cabecalho.rotulo(QStringLiteral("escolhido"), QRectF(larguraRotulo, yEscolhido, 150, 4.5),
                     QString());
    cabecalho.rotulo(QStringLiteral("periodo"), QRectF(0, porCentro ? y2 : y1, 150, 4.5), QString())
        .fonte = FonteArial(9, true);
    // Refreshed on each page header from the values Configurar stored.
    cabecalho.antesImprimir = [this](Evento &ev) {
        ev.banda->definirTexto(QStringLiteral("escolhido"), FEscolhido);
        ev.banda->definirTexto(QStringLiteral("periodo"), QStringLiteral("Periodo de ") + FPeriodo);
    };

    // Captions: text, column, line (0 or 1), left-aligned.
    struct Titulo
    {
        QString texto;
        Coluna coluna;
        int linha;
        bool esquerda;
        QString nome = {}; // "col" + the caption when empty
    };
    std::vector<Titulo> titulos;
    if (porCentro)
        titulos = {{QStringLiteral("CODIGO"), colCodigoCentro, 0, false},
                   {QStringLiteral("PRODUTO"), colProdutoCentro, 0, true}};
    else
        titulos = {{QStringLiteral("DATA"), colData, 0, true},
                   {QStringLiteral("CODIGO"), colCodigoCliente, 0, true},
                   {QStringLiteral("UND"), colUnidade, 0, true},
                   {QStringLiteral("PRODUTO"), colProdutoCliente, 0, true},
                   {QStringLiteral("LOCAÇÂO"), colLocacao, 1, true},
                   {QStringLiteral("HISTORICO"), colHistorico, 1, true}};
    // By client the numeric captions go on the second caption line, level with the detail's second
    // line.
    const int linhaNumeros = porCentro ? 0 : 1;
    titulos.push_back({QStringLiteral("SAIDAS"), colSaidas, linhaNumeros, false});
    // Given the fixed name colBase so Configurar can find it and put the chosen basis text in.
    // Until then it reads TextoBaseValor(0).
    titulos.push_back(
        {TextoBaseValor(0), colValor, linhaNumeros, false, QStringLiteral("colBase")});
    titulos.push_back({QStringLiteral("TOTAL"), colTotal, linhaNumeros, false});
    // One caption line takes 6 mm and two take 10.5 mm. The rule sits 0.5 mm above the band's
    // bottom, at 5.5 or 10 mm.
    const qreal alturaColunas = porCentro ? 6 : 10.5;
    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, alturaColunas);
    for (const Titulo &t : titulos) {
        Elemento &e =
            colunas.rotulo(t.nome.isEmpty() ? QStringLiteral("col") + t.texto : t.nome,
                           QRectF(t.coluna.x, 0.5 + 4.5 * t.linha, t.coluna.largura, 4.5), t.texto);
        e.fonte = FonteArial(9, true);
        if (!t.esquerda)
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    colunas.linhaHorizontal(QRectF(0, alturaColunas - 0.5, r.larguraUtil(), 0));

    // By client the group is a day, so each date gets its own header and subtotal.
    Grupo &grupo = r.adicionarGrupo(porCentro ? QStringLiteral("CCUSTO") : QStringLiteral("DATA"));
    grupo.cabecalho.altura = 6;
    if (porCentro) {
        grupo.cabecalho
            .rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, 28, 4.5),
                    QStringLiteral("GRUPO/FAMILIA"))
            .fonte = FonteArial(9, true);
        grupo.cabecalho.campo(QStringLiteral("CCUSTO"), QRectF(28, 1, 14, 4.5)).fonte =
            FonteArial(9, true);
        grupo.cabecalho.rotulo(QStringLiteral("grupoNome"), QRectF(42, 1, 120, 4.5), QString())
            .fonte = FonteArial(9, true);
    } else {
        grupo.cabecalho
            .rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, 14, 4.5), QStringLiteral("Data : "))
            .fonte = FonteArial(9, true);
        Elemento &dia = grupo.cabecalho.campo(QStringLiteral("DATA"), QRectF(14, 1, 30, 4.5));
        dia.fonte = FonteArial(9, true);
        dia.formato = textoDia;
    }
    // By centre an empty centre name becomes "CENTRO DE CUSTO NAO CADASTRADO". Both groupings
    // reset the exit and value subtotals here, while FTotalGeral keeps running.
    grupo.cabecalho.antesImprimir = [this, porCentro](Evento &ev) {
        if (porCentro) {
            QString nome = LerTexto(ev.valor(QStringLiteral("CENTRO_NOME")));
            if (nome.isEmpty())
                nome = QStringLiteral("CENTRO DE CUSTO NAO CADASTRADO");
            ev.banda->definirTexto(QStringLiteral("grupoNome"), nome);
        }
        FTotalSaidas = 0;
        FTotalGrupo = ValorFixo();
    };

    // By centre the numbers share the only line. By client they sit on the second line, at y 4.2.
    const qreal alturaDetalhe = porCentro ? linha : 2 * linha;
    const qreal yNumeros = porCentro ? 0 : linha;
    Banda &detalhe = r.banda(TipoBanda::Detalhe, alturaDetalhe);
    if (porCentro) {
        detalhe
            .campo(QStringLiteral("CODIGO"),
                   QRectF(colCodigoCentro.x, 0, colCodigoCentro.largura, linha))
            .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        detalhe.campo(QStringLiteral("NOME"),
                      QRectF(colProdutoCentro.x, 0, colProdutoCentro.largura, linha));
    } else {
        detalhe.campo(QStringLiteral("DATA"), QRectF(colData.x, 0, colData.largura, linha))
            .formato = textoDia;
        detalhe.campo(QStringLiteral("CODIGO"),
                      QRectF(colCodigoCliente.x, 0, colCodigoCliente.largura, linha));
        detalhe.campo(QStringLiteral("UNIDADE"),
                      QRectF(colUnidade.x, 0, colUnidade.largura, linha));
        detalhe.campo(QStringLiteral("NOME"),
                      QRectF(colProdutoCliente.x, 0, colProdutoCliente.largura, linha));
        detalhe.campo(QStringLiteral("LOCACAO"),
                      QRectF(colLocacao.x, linha, colLocacao.largura, linha));
        detalhe.campo(QStringLiteral("HISTORICO"),
                      QRectF(colHistorico.x, linha, colHistorico.largura, linha));
    }
    AdicionarNumero(detalhe, QStringLiteral("saidas"), colSaidas.x, colSaidas.largura, yNumeros,
                    linha);
    AdicionarNumero(detalhe, QStringLiteral("valor"), colValor.x, colValor.largura, yNumeros,
                    linha);
    AdicionarNumero(detalhe, QStringLiteral("total"), colTotal.x, colTotal.largura, yNumeros,
                    linha);
    // Example: SAIDA 4 and VALOR_UNITARIO 12.50 give 50.00. That single ValorFixo is shown and
    // added to both the group and grand totals.
    detalhe.antesImprimir = [this](Evento &ev) {
        const double saida = LerNumero(ev.valor(QStringLiteral("SAIDA")));
        const double unitario = LerNumero(ev.valor(QStringLiteral("VALOR_UNITARIO")));
        const ValorFixo total = ValorFixo::deDouble(saida * unitario);
        Banda &b = *ev.banda;
        MostrarNumero(b, QStringLiteral("saidas"), saida, quantidade);
        MostrarNumero(b, QStringLiteral("valor"), unitario, moeda);
        MostrarNumero(b, QStringLiteral("total"), total.paraDouble(), moeda);
        FTotalSaidas += saida;
        FTotalGrupo += total;
        FTotalGeral += total;
    };

    grupo.rodape.altura = 6;
    // The footer rule and totals start at the exits column. No unit-value total is printed.
    grupo.rodape.linhaHorizontal(QRectF(colSaidas.x, 0.5, r.larguraUtil() - colSaidas.x, 0));
    grupo.rodape
        .rotulo(QStringLiteral("rotTotal"), QRectF(20, 1, 30, 4.5), QStringLiteral("TOTAL "))
        .fonte = FonteArial(9, true);
    AdicionarNumero(grupo.rodape, QStringLiteral("totalSaidas"), colSaidas.x, colSaidas.largura, 1,
                    4.5);
    AdicionarNumero(grupo.rodape, QStringLiteral("totalGrupo"), colTotal.x, colTotal.largura, 1,
                    4.5);
    grupo.rodape.antesImprimir = [this](Evento &ev) {
        MostrarNumero(*ev.banda, QStringLiteral("totalSaidas"), FTotalSaidas, quantidade);
        MostrarNumero(*ev.banda, QStringLiteral("totalGrupo"), FTotalGrupo.paraDouble(), moeda);
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 8);
    // The summary rule starts at the unit-value column. Only the grand value total is printed.
    resumo.linhaHorizontal(QRectF(colValor.x, 1, r.larguraUtil() - colValor.x, 0));
    resumo.rotulo(QStringLiteral("rotGeral"), QRectF(20, 2, 40, 4.5), QStringLiteral("TOTAL GERAL"))
        .fonte = FonteArial(9, true);
    AdicionarNumero(resumo, QStringLiteral("totalGeral"), colTotal.x, colTotal.largura, 2, 4.5)
        .fonte = FonteArial(9, true);
    resumo.antesImprimir = [this](Evento &ev) {
        MostrarNumero(*ev.banda, QStringLiteral("totalGeral"), FTotalGeral.paraDouble(), moeda);
    };
}

void TFormSaidasValorQui::Configurar(const data::Consulta *ADados, const data::Consulta *AEmpresa,
                                     const QString &APeriodo, const QString &AEscolhido,
                                     const QString &ABaseValor)
{
    // The error text names exits or movements according to the grouping. Both checks run before
    // any state changes.
    if (!ADados || !ADados->ativa())
        throw data::ErroDados(FAgrupamento == AgrupamentoSaidas::CentroCusto
                                  ? QStringLiteral("A consulta de saidas nao esta aberta.")
                                  : QStringLiteral("A consulta de movimentos nao esta aberta."));
    if (!AEmpresa || !AEmpresa->ativa() || AEmpresa->vazia())
        throw data::ErroDados(QStringLiteral("A consulta da empresa nao esta aberta."));
    FDados.definir(ADados);
    FEmpresa.definir(AEmpresa);
    FPeriodo = APeriodo;
    FEscolhido = AEscolhido;
    FTotalSaidas = 0;
    FTotalGrupo = FTotalGeral = ValorFixo();
    // Puts the chosen basis text into the unit-value column's caption.
    FRelatorio.banda(relatorio::TipoBanda::CabecalhoColunas)
        .definirTexto(QStringLiteral("colBase"), ABaseValor);
}

relatorio::Documento TFormSaidasValorQui::Gerar()
{
    // Runs the engine. The band hooks recompute the totals during this call.
    return FRelatorio.gerar();
}

} // namespace relatorios
