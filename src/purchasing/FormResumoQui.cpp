/*
 * Builds the landscape A4 purchase summary over a query handed in later through Configurar. Rows
 * are grouped by DATA, and each date gets a header with the day. The detail band computes each
 * row's unit value and line value in fixed point and adds the line value to two running totals.
 * The day footer prints and zeroes FTotalDia; the summary band prints FTotalGeral. The call order
 * is construction, then Configurar with an open query, then Gerar.
 */
#include "purchasing/FormResumoQui.h"

#include "app/Mascara.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "purchasing/DadosCompras.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace compras {

namespace {

// The same mask is used both to build each money text and as the mask passed to definirNumero, so
// unit values, line values, day totals and the grand total all format alike.
const QString mascaraValor = QStringLiteral("#,##0.00");

// One printed column. x and largura place it in both the header band and the detail band. direita
// right-aligns both the title and the value.
struct Coluna
{
    const char *nome;
    const char *titulo;
    qreal x;
    qreal largura;
    bool direita;
};

// Landscape A4: 277 mm inside the margins.
const Coluna colunas[] = {
    {"NOMEFORNE", "FORNECEDOR", 0, 44, false},   {"CODIGO", "CODIGO", 45, 22, false},
    {"NOME", "MATERIAL", 68, 58, false},         {"ENTRADA", "QTD", 127, 16, true},
    {"NOMETIPO", "TIPO", 145, 30, false},        {"PAGAMENTO", "APLICAÇÃO", 176, 26, false},
    {"unitario", "VR UNIT", 203, 20, true},      {"valor", "VALOR R$", 224, 24, true},
    {"APLICACAO", "VENCIMENTO", 250, 27, false},
};

// Goes through paraDouble, so the text is formatted from the double form of the fixed-point value.
QString valor(relatorios::ValorFixo v)
{
    return app::FormatarMascara(v.paraDouble(), mascaraValor);
}

} // namespace

TFormResumoQui::TFormResumoQui()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    relatorios::PrepararRelatorio(r, QStringLiteral("RESUMO DE COMPRAS"), Papel::a4());
    r.orientacao = Orientacao::Paisagem;
    r.dados = &FCompras;
    const qreal largura = r.larguraUtil();
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    // The title band is 20 high. The company line (9 to 14) and the period line (14 to 19) start
    // empty and are filled by Configurar on each run.
    Banda &titulo = r.banda(TipoBanda::Titulo, 20);
    Elemento &t = titulo.rotulo(QStringLiteral("titulo"), QRectF(0, 0, largura, 8),
                                QStringLiteral("RESUMO DE COMPRAS"));
    t.fonte = relatorios::FonteArial(17, true);
    t.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    titulo.rotulo(QStringLiteral("empresa"), QRectF(0, 9, largura, 5), QString()).fonte =
        relatorios::FonteArial(11, true);
    titulo.rotulo(QStringLiteral("periodo"), QRectF(0, 14, largura, 5), QString());

    Banda &cab = r.banda(TipoBanda::CabecalhoColunas, 6);
    Banda &det = r.banda(TipoBanda::Detalhe, 4.5);
    for (const Coluna &c : colunas) {
        const QString nome = QLatin1String(c.nome);
        Elemento &rot = cab.rotulo(QStringLiteral("col") + nome, QRectF(c.x, 0.5, c.largura, 5),
                                   QString::fromUtf8(c.titulo));
        rot.fonte = relatorios::FonteArial(9, true);
        // A column whose name starts in lower case ("unitario", "valor") becomes an empty label
        // that the detail event fills from computed values. Every other column is a field bound to
        // the query column of that name.
        Elemento &v = nome.at(0).isLower()
                          ? det.rotulo(nome, QRectF(c.x, 0, c.largura, 4.5), QString())
                          : det.campo(nome, QRectF(c.x, 0, c.largura, 4.5));
        if (c.direita)
            rot.alinhamento = v.alinhamento = direita;
        // Only the quantity gets a mask (up to three decimals); the other bound fields print as
        // the query returns them.
        if (nome == QLatin1String("ENTRADA"))
            v.mascara = QStringLiteral("#,##0.###");
    }
    // The rule sits at 5.8, just below the titles, which span 0.5 to 5.5.
    cab.linhaHorizontal(QRectF(0, 5.8, largura, 0));

    Grupo &dia = r.adicionarGrupo(QStringLiteral("DATA"));
    dia.cabecalho.altura = 6;
    dia.cabecalho.rotulo(QStringLiteral("dia"), QRectF(0, 1, 80, 4.5), QString()).fonte =
        relatorios::FonteArial(9, true);
    dia.cabecalho.antesImprimir = [](Evento &ev) {
        ev.banda->definirTexto(
            QStringLiteral("dia"),
            QStringLiteral("DATA  : ") +
                ev.valor(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    dia.rodape.altura = 7;
    // The rule spans 203 to 248, over the "VR UNIT" and "VALOR R$" columns. The total itself sits
    // at 224 with width 24, exactly under "VALOR R$".
    dia.rodape.linhaHorizontal(QRectF(203, 0.5, 45, 0));
    dia.rodape.rotulo(QStringLiteral("rotTotal"), QRectF(176, 1, 26, 4.5), QStringLiteral("TOTAL "))
        .fonte = relatorios::FonteArial(9, true);
    dia.rodape.rotulo(QStringLiteral("totalDia"), QRectF(224, 1, 24, 4.5), QString()).alinhamento =
        direita;
    // The footer prints the day's total first and then zeroes it; this order lets the next date's
    // rows start from zero.
    dia.rodape.antesImprimir = [this](Evento &ev) {
        ev.banda->definirNumero(QStringLiteral("totalDia"), valor(FTotalDia),
                                FTotalDia.paraDouble(), mascaraValor);
        FTotalDia = {};
    };

    // Zeroing both totals at report start means a second Gerar on the same object does not carry
    // the previous run's sums.
    r.antesImprimir = [this](Evento &) {
        FTotalDia = {};
        FTotalGeral = {};
    };
    // The query's VALOR is the unit value and ENTRADA the quantity. The same line value goes into
    // both totals, so the grand total is the sum of the printed day totals.
    det.antesImprimir = [this](Evento &ev) {
        // Money in fixed point: unit value and line value each rounded to four decimals.
        const double entrada = relatorios::LerNumero(ev.valor(QStringLiteral("ENTRADA")));
        const double unitario = relatorios::LerNumero(ev.valor(QStringLiteral("VALOR")));
        const relatorios::ValorFixo linha = ValorLinhaResumo(entrada, unitario);
        const relatorios::ValorFixo vu = ValorUnitarioResumo(unitario);
        ev.banda->definirNumero(QStringLiteral("unitario"), valor(vu), vu.paraDouble(),
                                mascaraValor);
        ev.banda->definirNumero(QStringLiteral("valor"), valor(linha), linha.paraDouble(),
                                mascaraValor);
        FTotalDia += linha;
        FTotalGeral += linha;
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 8);
    resumo.linhaHorizontal(QRectF(203, 1, 45, 0));
    resumo.rotulo(QStringLiteral("rotGeral"), QRectF(176, 2, 26, 5), QStringLiteral("TOTAL GERAL"))
        .fonte = relatorios::FonteArial(9, true);
    Elemento &geral = resumo.rotulo(QStringLiteral("totalGeral"), QRectF(224, 2, 24, 5), QString());
    geral.alinhamento = direita;
    geral.fonte = relatorios::FonteArial(9, true);
    resumo.antesImprimir = [this](Evento &ev) {
        ev.banda->definirNumero(QStringLiteral("totalGeral"), valor(FTotalGeral),
                                FTotalGeral.paraDouble(), mascaraValor);
    };
}

void TFormResumoQui::Configurar(const data::Consulta *ACompras, const QString &AEmpresa,
                                const QString &APeriodo)
{
    // Both checks throw before any state is touched, so a failed call leaves the previous query
    // and titles in place.
    if (!ACompras)
        throw data::ErroDados(QStringLiteral("A consulta do resumo de compras nao foi informada."));
    if (!ACompras->ativa())
        throw data::ErroDados(QStringLiteral("A consulta do resumo de compras nao esta aberta."));
    FCompras.definir(ACompras);
    FTotalDia = {};
    FTotalGeral = {};
    relatorio::Banda &titulo = FRelatorio.banda(relatorio::TipoBanda::Titulo);
    titulo.definirTexto(QStringLiteral("empresa"), AEmpresa.trimmed().isEmpty()
                                                       ? QStringLiteral("Empresa nao informada")
                                                       : AEmpresa.trimmed());
    // The period text is printed exactly as given, with no trimming and no placeholder.
    titulo.definirTexto(QStringLiteral("periodo"), APeriodo);
}

relatorio::Documento TFormResumoQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace compras
