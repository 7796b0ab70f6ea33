/*
 * Lays out and fills the product movement sheet. montar builds the bands once. Configurar binds
 * the movements and company queries, stores the opening balance and writes the product and period
 * lines into the page header. During generation, the report-level hook resets the running balance
 * and the totals. Each detail row then adds its entry and subtracts its exit from FSaldoAtual, and
 * the summary prints the accumulated entry and exit totals. The running state is therefore correct
 * only in that order: report start, detail rows in query order, summary.
 */
#include "reports/FormFicQui.h"

#include "app/Mascara.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

namespace {

const QString quantidade = QStringLiteral("#,##0.000");

struct Coluna
{
    qreal x;
    qreal largura;
};
// Letter, 195.9 mm between the margins.
constexpr Coluna colData{0, 16};
constexpr Coluna colHistorico{18, 56};
constexpr Coluna colLote{75, 17};
constexpr Coluna colCliente{93, 15};
constexpr Coluna colCentro{109, 14};
constexpr Coluna colEntrada{125, 22};
constexpr Coluna colSaida{149, 22};
// Estoque ends at 173 + 22.9 = 195.9, the full usable width; the other columns leave gaps of 1 to
// 2 between them.
constexpr Coluna colEstoque{173, 22.9};
constexpr qreal alturaDetalhe = 4.2;

// Sets the text formatted with the quantity mask and keeps the raw value and the mask with it.
void mostrarNumero(relatorio::Banda &b, const QString &nome, double valor)
{
    b.definirNumero(nome, app::FormatarMascara(valor, quantidade), valor, quantidade);
}

} // namespace

double SaldoInicialFicha(const data::Consulta &saldo)
{
    // A closed or empty balance query gives an opening balance of 0; otherwise SALDO_INICIAL of
    // the first row is used.
    if (!saldo.ativa() || saldo.vazia())
        return 0;
    return LerNumero(DadosConsulta(&saldo).valor(0, QStringLiteral("SALDO_INICIAL")));
}

TFormFicQui::TFormFicQui()
{
    montar();
}

void TFormFicQui::montar()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    PrepararRelatorio(r, QStringLiteral("Controle de Estoque - Ficha de Movimento"),
                      Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    r.dados = &FMovimentos;
    // Resetting here as well as in Configurar means the running balance restarts for every print,
    // so repeated generation does not add the rows twice; with no movement rows nothing prints.
    r.antesImprimir = [this](Evento &ev) {
        FSaldoAtual = FSaldoInicial;
        FTotalEntradas = FTotalSaidas = 0;
        ev.imprimir = FMovimentos.totalRegistros() > 0;
    };

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 38);
    cabecalho
        .rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0),
                QStringLiteral("Controle de Estoque - Ficha de Movimento"))
        .fonte = FonteArial(17, true);
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);
    cabecalho
        .rotulo(QStringLiteral("rotData"), QRectF(120, 8 + altura - 4.2, 22, 4.2),
                QStringLiteral("DATA"))
        .fonte = FonteArial(9, true);
    Elemento &agora = cabecalho.sistema(
        QStringLiteral("data"), QRectF(144, 8 + altura - 4.2, 50, 4.2), CampoSistema::DataHora);
    agora.formato = TextoDataHora;
    // The product and period lines sit 1 below the company block; e.g. a height of 18 puts them at
    // 27 and 32 in the 38 high band.
    const qreal y = 8 + altura + 1;
    // The empty product and period texts are filled in by Configurar through definirTexto.
    cabecalho.rotulo(QStringLiteral("produto"), QRectF(0, y, 150, 4.5), QString()).fonte =
        FonteArial(11, true);
    cabecalho.rotulo(QStringLiteral("periodo"), QRectF(0, y + 5, 150, 4.5), QString());

    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6);
    const struct
    {
        const char *texto;
        Coluna c;
        bool direita;
    } titulos[] = {{"Data", colData, true},      {"Historico", colHistorico, false},
                   {"Lote", colLote, false},     {"Cliente", colCliente, true},
                   {"C Custo", colCentro, true}, {"Entrada", colEntrada, true},
                   {"Saida", colSaida, true},    {"Estoque", colEstoque, true}};
    for (const auto &t : titulos) {
        const QString texto = QString::fromLatin1(t.texto);
        Elemento &e = colunas.rotulo(QStringLiteral("col") + texto,
                                     QRectF(t.c.x, 0.5, t.c.largura, 4.5), texto);
        e.fonte = FonteArial(9, true);
        if (t.direita)
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    colunas.linhaHorizontal(QRectF(0, 5.5, r.larguraUtil(), 0));

    Banda &detalhe = r.banda(TipoBanda::Detalhe, alturaDetalhe);
    Elemento &data =
        detalhe.campo(QStringLiteral("DATA"), QRectF(colData.x, 0, colData.largura, alturaDetalhe));
    data.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    data.formato = [](const QVariant &v) {
        return v.toDate().toString(QStringLiteral("dd/MM/yy"));
    };
    // Historico is a label rather than a field; each row's text is set in the detail hook from
    // HISTORICO.
    detalhe.rotulo(QStringLiteral("historico"),
                   QRectF(colHistorico.x, 0, colHistorico.largura, alturaDetalhe), QString());
    detalhe.campo(QStringLiteral("LOTE"), QRectF(colLote.x, 0, colLote.largura, alturaDetalhe));
    for (const auto &[campo, c] : {std::pair{QStringLiteral("CLIENTE"), colCliente},
                                   std::pair{QStringLiteral("CCUSTO"), colCentro}})
        detalhe.campo(campo, QRectF(c.x, 0, c.largura, alturaDetalhe)).alinhamento =
            Qt::AlignRight | Qt::AlignVCenter;
    // These three number boxes are also filled per row by the detail hook, not bound to fields.
    for (const auto &[nome, c] : {std::pair{QStringLiteral("entrada"), colEntrada},
                                  std::pair{QStringLiteral("saida"), colSaida},
                                  std::pair{QStringLiteral("estoque"), colEstoque}})
        AdicionarNumero(detalhe, nome, c.x, c.largura, 0, alturaDetalhe);
    detalhe.antesImprimir = [this](Evento &ev) {
        const double entrada = LerNumero(ev.valor(QStringLiteral("ENTRADA")));
        const double saida = LerNumero(ev.valor(QStringLiteral("SAIDA")));
        // E.g. opening balance 10, a row with entry 5 and exit 2 gives 13, and a next row with
        // exit 4 gives 9, leaving totals 5 and 6.
        FSaldoAtual += entrada - saida;
        FTotalEntradas += entrada;
        FTotalSaidas += saida;
        Banda &b = *ev.banda;
        b.definirTexto(QStringLiteral("historico"),
                       LerTexto(ev.valor(QStringLiteral("HISTORICO"))));
        mostrarNumero(b, QStringLiteral("entrada"), entrada);
        mostrarNumero(b, QStringLiteral("saida"), saida);
        mostrarNumero(b, QStringLiteral("estoque"), FSaldoAtual);
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 8);
    // The rule spans from the start of Entrada at 125 to the end of Saida at 149 + 22 = 171, so it
    // is 46 long.
    resumo.linhaHorizontal(
        QRectF(colEntrada.x, 1, colSaida.x + colSaida.largura - colEntrada.x, 0));
    resumo
        .rotulo(QStringLiteral("rotTotal"), QRectF(colHistorico.x, 2, 50, 4.5),
                QStringLiteral("Total do Período"))
        .fonte = FonteArial(9, true);
    AdicionarNumero(resumo, QStringLiteral("totalEntradas"), colEntrada.x, colEntrada.largura, 2,
                    4.5);
    AdicionarNumero(resumo, QStringLiteral("totalSaidas"), colSaida.x, colSaida.largura, 2, 4.5);
    // The totals are the ones gathered by the detail hook, so they are complete only after every
    // detail row has printed.
    resumo.antesImprimir = [this](Evento &ev) {
        mostrarNumero(*ev.banda, QStringLiteral("totalEntradas"), FTotalEntradas);
        mostrarNumero(*ev.banda, QStringLiteral("totalSaidas"), FTotalSaidas);
    };
}

void TFormFicQui::Configurar(const data::Consulta *AMovimentos, const data::Consulta *AEmpresa,
                             double ASaldoInicial, const QString &AProduto, const QString &APeriodo)
{
    // Movements must be open but may be empty; the company query must be open and hold a row.
    if (!AMovimentos || !AMovimentos->ativa())
        throw data::ErroDados(QStringLiteral("A consulta de movimentos nao esta aberta."));
    if (!AEmpresa || !AEmpresa->ativa() || AEmpresa->vazia())
        throw data::ErroDados(QStringLiteral("A consulta da empresa nao esta aberta."));
    FMovimentos.definir(AMovimentos);
    FEmpresa.definir(AEmpresa);
    FSaldoInicial = FSaldoAtual = ASaldoInicial;
    FTotalEntradas = FTotalSaidas = 0;
    // The texts are set on the page header band on every call, replacing any earlier product and
    // period.
    relatorio::Banda &c = FRelatorio.banda(relatorio::TipoBanda::CabecalhoPagina);
    c.definirTexto(QStringLiteral("produto"), QStringLiteral("PRODUTO: ") + AProduto);
    c.definirTexto(QStringLiteral("periodo"), QStringLiteral("Periodo de ") + APeriodo);
}

relatorio::Documento TFormFicQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace relatorios
