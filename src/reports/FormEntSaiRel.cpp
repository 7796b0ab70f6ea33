/*
 * Stock movement report for either entries or exits, plus the guided screen that issues it.
 * TFormMovQui builds a letter-size layout once, in its constructor. The side decides the fourth to
 * sixth columns and the summary totals. Configurar binds the movement and company queries and the
 * period text. Before-print handlers then fill each detail row, add to running totals, and print
 * and zero those totals in the summary. TFormRelMov collects an invoice number and a period, opens
 * the query for its side through AbrirMovimentosDoLado, and builds a new TFormMovQui for each
 * generation.
 */
#include "reports/FormEntSaiRel.h"

#include "app/Mascara.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "platform/Relogio.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace relatorios {

namespace {

bool entradas(LadoMovimento lado)
{
    return lado == LadoMovimento::Entradas;
}

// X position and width of one column, shared by the column caption and the detail field so the two
// line up.
struct Coluna
{
    qreal x;
    qreal largura;
};
// Letter, 195.9 mm between the margins.
constexpr Coluna colCodigo{0, 18};
// The columns have gaps of 2 to 3 between them. The last one ends at 163 + 32.9 = 195.9, the
// usable width.
constexpr Coluna colData{21, 16};
constexpr Coluna colProduto{39, 62};
constexpr Coluna colQuarta{103, 28};
constexpr Coluna colQuinta{133, 28};
constexpr Coluna colSexta{163, 32.9};
// Height of one detail row.
constexpr qreal alturaDetalhe = 4.2;

void mostrarNumero(relatorio::Banda &b, const QString &nome, double valor, const QString &mascara)
{
    // The engine receives both the formatted text and the raw value with its mask.
    b.definirNumero(nome, app::FormatarMascara(valor, mascara), valor, mascara);
}

} // namespace

TFormMovQui::TFormMovQui(LadoMovimento lado) : FLado(lado)
{
    // The layout is built once. Configurar only binds data and resets totals, so it can be called
    // again before each Gerar.
    montar();
}

void TFormMovQui::montar()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    const bool ent = entradas(FLado);
    const QString titulo = ent ? QStringLiteral("Controle de Estoque - Relatorio de Entradas")
                               : QStringLiteral("Controle de Estoque - Relatorio de Saidas");
    PrepararRelatorio(r, titulo, Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    r.dados = &FMovimentos;

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 32);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte =
        FonteArial(17, true);
    // The company header starts at 8, under the 17-point title. The period line sits 1 below the
    // header height it returns.
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);
    cabecalho
        .rotulo(QStringLiteral("rotPeriodo"), QRectF(0, 8 + altura + 1, 24, 4.5),
                QStringLiteral("PERIODO DE"))
        .fonte = FonteArial(9, true);
    cabecalho.rotulo(QStringLiteral("periodo"), QRectF(24, 8 + altura + 1, 100, 4.5), QString());
    // The period is written at print time from FPeriodo, so a new Configurar changes it without
    // rebuilding the band.
    cabecalho.antesImprimir = [this](Evento &ev) {
        ev.banda->definirTexto(QStringLiteral("periodo"), FPeriodo);
    };

    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6);
    // Entries get Local/Estoque, Valor and Entrada. Exits get Valor, Custo and Saidas. For exits,
    // the "Valor" column shows VENDA and "Custo" shows VALOR.
    const std::pair<QString, Coluna> titulos[] = {
        {QStringLiteral("CODIGO"), colCodigo},
        {QStringLiteral("DATA"), colData},
        {QStringLiteral("PRODUTO"), colProduto},
        {ent ? QStringLiteral("Local/Estoque") : QStringLiteral("Valor"), colQuarta},
        {ent ? QStringLiteral("Valor") : QStringLiteral("Custo"), colQuinta},
        {ent ? QStringLiteral("Entrada") : QStringLiteral("Saidas"), colSexta}};
    for (const auto &[texto, c] : titulos) {
        Elemento &e =
            colunas.rotulo(QStringLiteral("col") + texto, QRectF(c.x, 0.5, c.largura, 4.5), texto);
        e.fonte = FonteArial(9, true);
        // Only these three captions are left-aligned. CODIGO and the numeric captions are
        // right-aligned.
        const bool esquerda = texto == QLatin1String("PRODUTO") || texto == QLatin1String("DATA") ||
                              texto == QLatin1String("Local/Estoque");
        if (!esquerda)
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    colunas.linhaHorizontal(QRectF(0, 5.5, r.larguraUtil(), 0));

    Banda &detalhe = r.banda(TipoBanda::Detalhe, alturaDetalhe);
    detalhe
        .campo(QStringLiteral("CODIGO"), QRectF(colCodigo.x, 0, colCodigo.largura, alturaDetalhe))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    detalhe.campo(QStringLiteral("DATA"), QRectF(colData.x, 0, colData.largura, alturaDetalhe))
        .formato = [](const QVariant &v) {
        return v.toDate().toString(QStringLiteral("dd/MM/yy"));
    };
    // Product and location start empty. The detail handler fills them for each row, and the
    // product name is cut to 30 characters.
    detalhe.rotulo(QStringLiteral("produto"),
                   QRectF(colProduto.x, 0, colProduto.largura, alturaDetalhe), QString());
    if (ent)
        detalhe.rotulo(QStringLiteral("local"),
                       QRectF(colQuarta.x, 0, colQuarta.largura, alturaDetalhe), QString());
    else
        AdicionarNumero(detalhe, QStringLiteral("venda"), colQuarta.x, colQuarta.largura, 0,
                        alturaDetalhe);
    AdicionarNumero(detalhe, QStringLiteral("valor"), colQuinta.x, colQuinta.largura, 0,
                    alturaDetalhe);
    AdicionarNumero(detalhe, QStringLiteral("quantidade"), colSexta.x, colSexta.largura, 0,
                    alturaDetalhe);
    detalhe.antesImprimir = [this, ent](Evento &ev) {
        Banda &b = *ev.banda;
        // The quantity comes from ENTRADA or SAIDA, depending on the side.
        const double quantidade =
            LerNumero(ev.valor(ent ? QStringLiteral("ENTRADA") : QStringLiteral("SAIDA")));
        const double valor = LerNumero(ev.valor(QStringLiteral("VALOR")));
        b.definirTexto(QStringLiteral("produto"),
                       LerTexto(ev.valor(QStringLiteral("PRODUTO_NOME"))).left(30));
        mostrarNumero(b, QStringLiteral("valor"), valor, QStringLiteral("0.00"));
        if (ent) {
            b.definirTexto(QStringLiteral("local"), LerTexto(ev.valor(QStringLiteral("LOCACAO"))));
            // Entry quantities print with one decimal, exit quantities with two.
            mostrarNumero(b, QStringLiteral("quantidade"), quantidade, QStringLiteral("##,##0.0"));
            // Each entry row adds quantity times value. For example, 4 × 2.5 adds 10.
            FTotal += quantidade * valor;
        } else {
            const double venda = LerNumero(ev.valor(QStringLiteral("VENDA")));
            mostrarNumero(b, QStringLiteral("venda"), venda, QStringLiteral("0.00"));
            mostrarNumero(b, QStringLiteral("quantidade"), quantidade, QStringLiteral("##,##0.00"));
            // Exits keep three sums: sale value, cost value and quantity.
            FTotalVenda += venda * quantidade;
            FTotalSaida += valor * quantidade;
            FTotalQuantidade += quantidade;
        }
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 8);
    // The rule starts at the first total column, 133 for entries or 103 for exits, and runs to the
    // right margin.
    resumo.linhaHorizontal(QRectF(ent ? colQuinta.x : colQuarta.x, 1,
                                  r.larguraUtil() - (ent ? colQuinta.x : colQuarta.x), 0));
    if (ent) {
        resumo
            .rotulo(QStringLiteral("rotTotal"), QRectF(colProduto.x, 2, 30, 4.5),
                    QStringLiteral("Total"))
            .fonte = FonteArial(9, true);
        // The single entry total sits under the Valor column, not under Entrada.
        AdicionarNumero(resumo, QStringLiteral("total"), colQuinta.x, colQuinta.largura, 2, 4.5);
    } else {
        AdicionarNumero(resumo, QStringLiteral("totalVenda"), colQuarta.x, colQuarta.largura, 2,
                        4.5);
        AdicionarNumero(resumo, QStringLiteral("totalSaida"), colQuinta.x, colQuinta.largura, 2,
                        4.5);
        AdicionarNumero(resumo, QStringLiteral("totalQuantidade"), colSexta.x, colSexta.largura, 2,
                        4.5);
    }
    // The summary prints the sums and then zeroes them, so the next generation starts from zero.
    resumo.antesImprimir = [this, ent](Evento &ev) {
        Banda &b = *ev.banda;
        if (ent) {
            mostrarNumero(b, QStringLiteral("total"), FTotal, QStringLiteral("##,##0.00"));
            FTotal = 0;
        } else {
            mostrarNumero(b, QStringLiteral("totalVenda"), FTotalVenda, QStringLiteral("0.00"));
            mostrarNumero(b, QStringLiteral("totalSaida"), FTotalSaida, QStringLiteral("0.00"));
            mostrarNumero(b, QStringLiteral("totalQuantidade"), FTotalQuantidade,
                          QStringLiteral("##,##0.00"));
            FTotalVenda = FTotalSaida = FTotalQuantidade = 0;
        }
    };
}

void TFormMovQui::Configurar(const data::Consulta *AMovimentos, const data::Consulta *AEmpresa,
                             const QString &APeriodo)
{
    // Only null queries are rejected here. Each side has its own message.
    if (!AMovimentos)
        throw data::ErroDados(entradas(FLado)
                                  ? QStringLiteral("A consulta de entradas nao foi informada.")
                                  : QStringLiteral("A consulta de saidas nao foi informada."));
    if (!AEmpresa)
        throw data::ErroDados(QStringLiteral("A consulta da empresa nao foi informada."));
    FMovimentos.definir(AMovimentos);
    FEmpresa.definir(AEmpresa);
    FPeriodo = APeriodo;
    // Totals are also reset here, in case an earlier generation never reached the summary.
    FTotal = FTotalVenda = FTotalSaida = FTotalQuantidade = 0;
}

relatorio::Documento TFormMovQui::Gerar()
{
    return FRelatorio.gerar();
}

void AbrirMovimentosDoLado(data::TLogon &logon, LadoMovimento lado, data::Consulta *AQuery,
                           const QDateTime &ADataInicial, const QDateTime &ADataFinal, int ANFiscal)
{
    if (entradas(lado))
        data::AbrirEntradasEstoque(logon, AQuery, ADataInicial, ADataFinal, ANFiscal);
    else
        data::AbrirSaidasEstoque(logon, AQuery, ADataInicial, ADataFinal, ANFiscal);
}

QString MensagemVaziaMovimentos(LadoMovimento lado)
{
    return entradas(lado) ? QStringLiteral("Nao existem entradas para as opcoes selecionadas.")
                          : QStringLiteral("Nao existem saidas para as opcoes selecionadas.");
}

// Surrounding spaces are ignored, so " 42 " reads as 42. Empty or unparsable text gives 0, which
// the screen's prompt describes as all invoices.
int LerNotaFiscal(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

TFormRelMov::TFormRelMov(LadoMovimento lado, data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(
          logon, pai,
          entradas(lado) ? QStringLiteral("Relatorio de entradas no estoque")
                         : QStringLiteral("Relatorio de saidas do estoque"),
          entradas(lado) ? QStringLiteral("Consulta de entradas por periodo e nota fiscal")
                         : QStringLiteral("Consulta de saidas por periodo e nota fiscal"),
          QStringLiteral("Configure a emissao do relatorio"),
          entradas(lado)
              ? QStringLiteral("Informe a nota fiscal ou use zero para considerar todas as "
                               "entradas.")
              : QStringLiteral("Informe a nota fiscal ou use zero para considerar todas as "
                               "saidas.")),
      FLado(lado)
{
    // The validator allows only digits. Because it also accepts an empty field, which reads as 0,
    // the field can be cleared.
    edNotaFiscal = new QLineEdit(QStringLiteral("0"), corpo());
    edNotaFiscal->setObjectName(QStringLiteral("edNotaFiscal"));
    edNotaFiscal->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), edNotaFiscal));
    edNotaFiscal->setFixedWidth(140);
    edNotaFiscal->installEventFilter(this);
    // textEdited fires only on user edits, not on setText.
    connect(edNotaFiscal, &QLineEdit::textEdited, this, &TFormRelMov::opcoesAlteradas);
    adicionarLinha(QStringLiteral("Nota fiscal"), edNotaFiscal);
    // Both ends of the period start at today's date.
    const QDate hoje = platform::Relogio::hoje();
    adicionarPeriodo(QStringLiteral("Periodo"), hoje, hoje, QStringLiteral("ate"));
    definirFocoInicial(edNotaFiscal);
    Grafia grafia;
    grafia.destino = QStringLiteral("  Destino do relatorio  ");
    grafia.resumo = QStringLiteral("Resumo da selecao");
    concluirMontagem(QStringLiteral("Informe o periodo e pressione Ctrl+Enter para gerar."),
                     grafia);
}

TFormRelMov::~TFormRelMov()
{
    qMovimentos.fechar();
}

bool TFormRelMov::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edNotaFiscal && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter or Return without Ctrl moves focus to the start date and is consumed. Ctrl+Enter
        // goes on to the base class, which the prompt ties to generating the report.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            !(tecla->modifiers() & Qt::ControlModifier)) {
            dtInicio->setFocus();
            return true;
        }
    }
    return TelaRelatorioGuiada::eventFilter(objeto, evento);
}

QStringList TFormRelMov::linhasResumo() const
{
    const int nota = LerNotaFiscal(edNotaFiscal->text());
    // A zero or negative number shows as "Todas".
    return {QStringLiteral("Nota fiscal: ") +
                (nota <= 0 ? QStringLiteral("Todas") : QString::number(nota)),
            QStringLiteral("Periodo: ") + textoPeriodo()};
}

TextosGeracao TFormRelMov::textos() const
{
    const bool ent = entradas(FLado);
    return {ent ? QStringLiteral("Consultando entradas no estoque...")
                : QStringLiteral("Consultando saidas do estoque..."),
            ent ? QStringLiteral("Nenhuma entrada foi encontrada para o periodo.")
                : QStringLiteral("Nenhuma saida foi encontrada para o periodo."),
            MensagemVaziaMovimentos(FLado),
            QStringLiteral("Preparando o relatorio..."),
            QStringLiteral("Relatorio concluido."),
            QStringLiteral("Nao foi possivel gerar o relatorio."),
            ent ? QStringLiteral("Nao foi possivel gerar o relatorio de entradas.")
                : QStringLiteral("Nao foi possivel gerar o relatorio de saidas.")};
}

bool TFormRelMov::abrirDados()
{
    // abrirDados returns false when the query brings back no rows.
    AbrirMovimentosDoLado(*FLogon, FLado, &qMovimentos, dtInicio->dateTime(), dtFim->dateTime(),
                          LerNotaFiscal(edNotaFiscal->text()));
    return !qMovimentos.vazia();
}

relatorio::Documento TFormRelMov::montarRelatorio(const data::Consulta &empresa)
{
    // A new form for each generation leaves no state from an earlier run.
    TFormMovQui relatorio(FLado);
    relatorio.Configurar(&qMovimentos, &empresa, textoPeriodo());
    return relatorio.Gerar();
}

} // namespace relatorios
