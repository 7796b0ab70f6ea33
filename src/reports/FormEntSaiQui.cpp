/*
 * Builds the entry and exit vouchers printed from an invoice screen's item grid. The protected
 * constructor reads the company row into FEmpresa, sets up an A4 page and builds the title band.
 * The caption of the quantity column decides the title layout and the column set of FItens. The
 * public constructors then copy the grid's non-blank rows into FItens and add the detail and
 * summary bands. The exit voucher also keeps a running total through before-print handlers on the
 * report, the detail band and the summary band, and prints that total in the summary. GradeMemoria
 * is an in-memory grid whose caption row comes first.
 */
#include "reports/FormEntSaiQui.h"

#include "app/Mascara.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

namespace {

// Height of a detail row, shared by its fields and by the vertical separators between them.
constexpr qreal alturaLinha = 5;
// These serve as both the column names of FEmpresa and the fields read from the company row.
// Keeping them in the same order makes the value list line up with the columns.
const QStringList camposEmpresa{QStringLiteral("EMPRESA"), QStringLiteral("ENDERECO"),
                                QStringLiteral("CIDADE"),  QStringLiteral("ESTADO"),
                                QStringLiteral("CNPJ"),    QStringLiteral("IESTADUAL")};

// The company row, copied so the voucher does not depend on a query staying open.
void lerEmpresa(data::TLogon *logon, relatorio::TabelaMemoria &empresa)
{
    // With no logon, FEmpresa keeps no row.
    if (!logon)
        return;
    data::Consulta c(QStringLiteral("Empresa"));
    data::AbrirEmpresaRelatorio(*logon, &c);
    // An empty company query also adds no row. Only the first row is ever read.
    if (c.linhas().empty())
        return;
    QVariantList valores;
    for (const QString &campo : camposEmpresa)
        valores << c.linhas().front().value(campo);
    empresa.adicionar(valores);
}

// A row counts as blank when its code cell is empty after trimming, whatever the other cells hold.
// Both vouchers leave such rows out.
bool linhaEmBranco(const FonteGrade &grade, int linha)
{
    return grade.celula(FonteGrade::Codigo, linha).trimmed().isEmpty();
}

relatorio::Elemento &rotuloNegrito(relatorio::Banda &banda, const QString &nome, const QRectF &area,
                                   const QString &texto)
{
    // Labels built here use 11-point bold Arial. The element is returned so callers can also set
    // its alignment.
    relatorio::Elemento &e = banda.rotulo(nome, area, texto);
    e.fonte = FonteArial(11, true);
    return e;
}

} // namespace

GradeMemoria::GradeMemoria()
{
    // The constructor adds the caption row itself, so the first row passed to adicionar becomes
    // row 1, the first row the vouchers read.
    FLinhas.push_back({QStringLiteral("Codigo"), QStringLiteral("Produto"), QStringLiteral("Qtde"),
                       QStringLiteral("Custo"), QStringLiteral("Venda"), QStringLiteral("Total")});
}

QString GradeMemoria::celula(int coluna, int linha) const
{
    // A row outside the grid reads as an empty string. QStringList::value does the same for a
    // missing column, so a short row reads as blank cells.
    if (linha < 0 || linha >= totalLinhas())
        return {};
    return FLinhas[static_cast<size_t>(linha)].value(coluna);
}

TFormEntSaiQui::TFormEntSaiQui(data::TLogon *logon, const FonteGrade &grade)
    : TFormEntSaiQui(logon, grade, QStringLiteral("ORDEM DE ENTRADA DE MERCADORIA"),
                     QStringLiteral("Entrada"))
{
    using namespace relatorio;
    // The loop starts at 1 to skip the captions. When this body runs, the delegated constructor
    // has already given FItens its three columns CODIGO, PRODUTO and QTDE, and the rows are added
    // in that order.
    for (int i = 1; i < grade.totalLinhas(); ++i) {
        if (!linhaEmBranco(grade, i))
            FItens.adicionar({grade.celula(FonteGrade::Codigo, i).trimmed(),
                              grade.celula(FonteGrade::Produto, i),
                              grade.celula(FonteGrade::Qtde, i).trimmed()});
    }

    // The detail positions match the captions in montarTitulo: code at x 1, width 26; product at x
    // 30; quantity at x 150, width 39. Vertical rules at 28 and 148 separate them.
    Banda &detalhe = FRelatorio.banda(TipoBanda::Detalhe, alturaLinha);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(1, 0, 26, alturaLinha));
    detalhe.linhaVertical(QRectF(28, 0, 0, alturaLinha));
    detalhe.campo(QStringLiteral("PRODUTO"), QRectF(30, 0, 116, alturaLinha));
    detalhe.linhaVertical(QRectF(148, 0, 0, alturaLinha));
    detalhe.campo(QStringLiteral("QTDE"), QRectF(150, 0, 39, alturaLinha)).alinhamento =
        Qt::AlignRight | Qt::AlignVCenter;

    // The summary holds an observation area between the rules at 1 and 14, then three signature
    // lines. Only the first signature line gets a caption.
    Banda &resumo = FRelatorio.banda(TipoBanda::Resumo, 40);
    resumo.linhaHorizontal(QRectF(0, 1, FRelatorio.larguraUtil(), 0));
    rotuloNegrito(resumo, QStringLiteral("rotObs"), QRectF(0, 3, 40, 5),
                  QStringLiteral("Observação"));
    resumo.linhaHorizontal(QRectF(0, 14, FRelatorio.larguraUtil(), 0));
    // With i from 0 to 2 the signature lines start at x 0, 65 and 130. Each is 55 wide, so the
    // lines are 10 apart.
    for (int i = 0; i < 3; ++i)
        resumo.linhaHorizontal(QRectF(i * 65, 32, 55, 0));
    resumo
        .rotulo(QStringLiteral("rotEncarregado"), QRectF(0, 33, 55, 5),
                QStringLiteral("Encarregado"))
        .alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
}

TFormEntSaiQui::TFormEntSaiQui(data::TLogon *logon, const FonteGrade &grade, const QString &titulo,
                               const QString &colunaQuantidade)
    : FEmpresa(camposEmpresa), FGrade(grade)
{
    // FEmpresa is filled before montarTitulo builds the company header on it.
    lerEmpresa(logon, FEmpresa);
    PrepararRelatorio(FRelatorio, titulo, relatorio::Papel::a4());
    FRelatorio.zoomInicial = relatorio::ModoZoom::PaginaInteira;
    FRelatorio.formatos = 0; // the vouchers offer no export filter
    // The pointer is taken before montarTitulo assigns a new table to FItens. It stays valid
    // because the member is assigned in place, not replaced.
    FRelatorio.dados = &FItens;
    montarTitulo(titulo, colunaQuantidade);
}

void TFormEntSaiQui::montarTitulo(const QString &titulo, const QString &colunaQuantidade)
{
    using namespace relatorio;
    // Any caption other than "Entrada" selects the exit layout. That layout has five columns,
    // client and observation fill-in lines, and a narrower quantity column.
    const bool saida = colunaQuantidade != QLatin1String("Entrada");
    // These names must match the fields the detail bands bind and the number of values each
    // constructor adds per row: three for entries, five for exits.
    FItens = TabelaMemoria(saida ? QStringList{QStringLiteral("CODIGO"), QStringLiteral("PRODUTO"),
                                               QStringLiteral("QTDE"), QStringLiteral("CUSTO"),
                                               QStringLiteral("TOTAL")}
                                 : QStringList{QStringLiteral("CODIGO"), QStringLiteral("PRODUTO"),
                                               QStringLiteral("QTDE")});
    Banda &banda = FRelatorio.banda(TipoBanda::Titulo, 0);
    banda.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte = FonteArial(24, true);
    // y follows the band's height as it grows. The company header starts at 14, below the 24-point
    // title, and y then moves down by the height that AdicionarCabecalhoEmpresa returns.
    qreal y = 14 + AdicionarCabecalhoEmpresa(banda, &FEmpresa, 14, true);
    if (saida) {
        y += 1;
        rotuloNegrito(banda, QStringLiteral("rotCliente"), QRectF(0, y, 30, 5),
                      QStringLiteral("CLIENTE"));
        banda.linhaHorizontal(QRectF(32, y + 4.5, FRelatorio.larguraUtil() - 32, 0));
        y += 6;
        rotuloNegrito(banda, QStringLiteral("rotObservacao"), QRectF(0, y, 30, 5),
                      QStringLiteral("OBSERVACAO"));
        banda.linhaHorizontal(QRectF(32, y + 4.5, FRelatorio.larguraUtil() - 32, 0));
        y += 6;
    }
    // A heavier 0.4 rule goes above the column captions.
    banda.linhaHorizontal(QRectF(0, y + 1, FRelatorio.larguraUtil(), 0), 0.4);
    y += 2;
    rotuloNegrito(banda, QStringLiteral("colCodigo"), QRectF(1, y, 26, 5),
                  QStringLiteral("Codigo"));
    rotuloNegrito(banda, QStringLiteral("colProduto"), QRectF(30, y, 70, 5),
                  QStringLiteral("Produto"));
    // Exit layout: the quantity caption sits at x 110, width 25, over the narrower detail field.
    // Entry layout: it sits at x 150, width 39.
    const qreal xQtde = saida ? 110 : 150;
    const qreal largura = saida ? 25 : 39;
    rotuloNegrito(banda, QStringLiteral("colQtde"), QRectF(xQtde, y, largura, 5), colunaQuantidade)
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    if (saida) {
        rotuloNegrito(banda, QStringLiteral("colCusto"), QRectF(137, y, 23, 5),
                      QStringLiteral("Custo"))
            .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        rotuloNegrito(banda, QStringLiteral("colTotal"), QRectF(162, y, 27, 5),
                      QStringLiteral("Total"))
            .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    y += 5.5;
    banda.linhaHorizontal(QRectF(0, y, FRelatorio.larguraUtil(), 0));
    // Example for entries, where the header height is h: y starts at 14 + h, the rule is at 15 +
    // h, the captions at 16 + h, the closing rule at 21.5 + h, and the band is 22 + h high.
    banda.altura = y + 0.5;
}

relatorio::Documento TFormEntSaiQui::Gerar()
{
    // Lays out whatever FItens holds now. For the exit voucher, this also runs the total handlers.
    return FRelatorio.gerar();
}

void TFormEntSaiQui::Visualizar(QWidget *pai)
{
    // A new document is laid out on each call.
    ExibirVisualizacao(Gerar(), pai);
}

TFormEntSaiqui2::TFormEntSaiqui2(data::TLogon *logon, const FonteGrade &grade)
    : TFormEntSaiQui(logon, grade, QStringLiteral("ORDEM DE SAIDA DE MERCADORIA"),
                     QStringLiteral("Saida"))
{
    using namespace relatorio;
    // Walks the grid as the invoice screen's cursor does: from row 1, blank codes skipped,
    // up to the grid's row count.
    for (int i = 1; i < grade.totalLinhas(); ++i) {
        if (linhaEmBranco(grade, i))
            continue;
        // Quantity, cost and total are parsed from the grid's text.
        const double qtde = LerNumeroTexto(grade.celula(FonteGrade::Qtde, i));
        const double custo = LerNumeroTexto(grade.celula(FonteGrade::Custo, i));
        double total = LerNumeroTexto(grade.celula(FonteGrade::Total, i));
        // A zero or empty total falls back to quantity times cost. For example, quantity 3 and
        // cost 2.5 give 7.5.
        if (total == 0)
            total = qtde * custo;
        // Quantity and cost keep the grid's text. Only TOTAL is stored as a number, and only TOTAL
        // gets the 0.00 mask.
        FItens.adicionar({grade.celula(FonteGrade::Codigo, i).trimmed(),
                          grade.celula(FonteGrade::Produto, i),
                          grade.celula(FonteGrade::Qtde, i).trimmed(),
                          grade.celula(FonteGrade::Custo, i).trimmed(), total});
    }

    // The same mask formats the detail TOTAL and the summary total.
    const QString mascara = QStringLiteral("0.00");
    Banda &detalhe = FRelatorio.banda(TipoBanda::Detalhe, alturaLinha);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(1, 0, 26, alturaLinha));
    detalhe.linhaVertical(QRectF(28, 0, 0, alturaLinha));
    detalhe.campo(QStringLiteral("PRODUTO"), QRectF(30, 0, 76, alturaLinha));
    detalhe.linhaVertical(QRectF(108, 0, 0, alturaLinha));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    detalhe.campo(QStringLiteral("QTDE"), QRectF(110, 0, 25, alturaLinha)).alinhamento = direita;
    detalhe.linhaVertical(QRectF(136, 0, 0, alturaLinha));
    detalhe.campo(QStringLiteral("CUSTO"), QRectF(137, 0, 23, alturaLinha)).alinhamento = direita;
    detalhe.linhaVertical(QRectF(161, 0, 0, alturaLinha));
    detalhe.campo(QStringLiteral("TOTAL"), QRectF(162, 0, 27, alturaLinha), mascara).alinhamento =
        direita;
    // FTotal is reset before printing, so a previous generation's sum does not carry over.
    FRelatorio.antesImprimir = [this](Evento &) { FTotal = 0; };
    detalhe.antesImprimir = [this](Evento &ev) {
        // Each printed detail row adds its numeric TOTAL.
        FTotal += ev.valor(QStringLiteral("TOTAL")).toDouble();
    };

    Banda &resumo = FRelatorio.banda(TipoBanda::Resumo, 52);
    resumo.linhaHorizontal(QRectF(0, 1, FRelatorio.larguraUtil(), 0));
    // The total sits under the Total column, at x 162, width 27, y 2, height 5.
    AdicionarNumero(resumo, QStringLiteral("total"), 162, 27, 2, 5).fonte = FonteArial(11, true);
    rotuloNegrito(resumo, QStringLiteral("rotObs1"), QRectF(0, 8, 40, 5),
                  QStringLiteral("Observação"));
    resumo.linhaHorizontal(QRectF(0, 18, FRelatorio.larguraUtil(), 0));
    rotuloNegrito(resumo, QStringLiteral("rotObs2"), QRectF(0, 20, 40, 5),
                  QStringLiteral("Observação"));
    resumo.linhaHorizontal(QRectF(0, 30, FRelatorio.larguraUtil(), 0));
    for (int i = 0; i < 3; ++i)
        resumo.linhaHorizontal(QRectF(i * 65, 45, 55, 0));
    const QString assinaturas[] = {QStringLiteral("Almoxarife"), QStringLiteral("Almoxarife"),
                                   QStringLiteral("CLIENTE")};
    for (int i = 0; i < 3; ++i)
        resumo
            .rotulo(QStringLiteral("assinatura%1").arg(i), QRectF(i * 65, 46, 55, 5),
                    assinaturas[i])
            .alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    // FTotalImpresso keeps the printed sum after FTotal has been zeroed, so it can still be read
    // after generation.
    resumo.antesImprimir = [this, mascara](Evento &ev) {
        ev.banda->definirTexto(QStringLiteral("total"), app::FormatarMascara(FTotal, mascara));
        FTotalImpresso = FTotal;
        FTotal = 0;
    };
}

} // namespace relatorios
