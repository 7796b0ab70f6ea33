/*
 * Draws the dashboard from a DadosPainel. The constructor lays out three chart views and an alerts
 * block in a white 2×2 grid (Quadro), then calls Atualizar. Atualizar reads the figures into
 * FDados, and mostrar rebuilds every chart's series and axes and the alert labels from them, so
 * FDados is the only state the drawing uses. The save buttons go through salvarComo, which asks
 * for a file name and hands it to salvarPng or salvarPdf. Both of those draw Quadro itself, so the
 * file holds the four panels without the buttons or the status line.
 */
#include "painel/FormPainel.h"

#include "app/Cores.h"
#include "app/Tema.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "stock/Alertas.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace painel {

namespace {

const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);

// Money as shown under the Brazilian locale: an "R$ " prefix, then two decimals with the locale's
// own separators.
QString reais(double valor)
{
    return QStringLiteral("R$ ") + brasil.toString(valor, 'f', 2);
}

// The theme's border colour is the main colour of bars, lines and titles. It is read from the
// session at each call.
QColor corPrincipal()
{
    return app::CorQt(data::Sessao().CorBorda);
}

// The ribbon's accent; when it is the main colour itself, the main colour's hue turned far
// enough round that two lines side by side are told apart.
QColor corDestaque()
{
    const QColor principal = corPrincipal();
    const QColor c = app::CorDestaqueMenu(app::IndiceDestaqueMenu(data::Sessao().CorMenu));
    if (c != principal)
        return c;
    // A hue of -1 (a grey) counts as 0, and adding 165 with wrap-around turns, for example, hue
    // 200 into 5. Saturation and value are raised to at least 160 and 170, so a grey or dark main
    // colour still gives a clearly coloured second line.
    const QColor hsv = principal.toHsv();
    return QColor::fromHsv((std::max(hsv.hue(), 0) + 165) % 360, std::max(hsv.saturation(), 160),
                           std::max(hsv.value(), 170));
}

// Axis labels small enough for twelve months and ten product names, shortened here rather
// than cut to "..." by the chart.
void fonteEixo(QAbstractAxis *eixo)
{
    QFont f = eixo->labelsFont();
    f.setPointSize(8);
    eixo->setLabelsFont(f);
    eixo->setTruncateLabels(false);
}

// Each view is built once with its own QChart, and refreshes only swap series and axes through
// limpar, so the title style, background and legend placement set here stay. With animation off,
// the chart is at its final state at once, which is what a grab or PDF render just after a refresh
// captures.
QChartView *novoGrafico(const QString &titulo, QWidget *pai)
{
    auto *grafico = new QChart;
    grafico->setTitle(titulo);
    QFont fonte = grafico->titleFont();
    fonte.setBold(true);
    fonte.setPointSize(11);
    grafico->setTitleFont(fonte);
    grafico->setTitleBrush(corPrincipal().darker(130));
    grafico->setBackgroundBrush(Qt::white);
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    auto *vista = new QChartView(grafico, pai);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumSize(420, 260);
    return vista;
}

// Replaces the chart's series and axes.
QChart *limpar(QChartView *vista)
{
    QChart *g = vista->chart();
    // removeAllSeries deletes the series the chart owns, but a removed axis comes back to the
    // caller. Each axis is therefore deleted here, or every refresh would leave the old axes
    // alive.
    g->removeAllSeries();
    for (QAbstractAxis *eixo : g->axes()) {
        g->removeAxis(eixo);
        delete eixo;
    }
    return g;
}

QString abreviado(const QString &texto, int tamanho)
{
    // Text longer than tamanho keeps its first tamanho - 1 characters plus one closing mark. With
    // tamanho 12, a 15-character group name becomes 11 characters and the mark, 12 in all.
    return texto.size() <= tamanho ? texto : texto.left(tamanho - 1) + QChar(0x2026);
}

QLabel *numeroAlerta(const QString &legenda, const QColor &cor, QGridLayout *g, int linha,
                     QWidget *pai)
{
    // The number reads "0" until mostrar writes the count. Only the number label is returned and
    // kept by the form; the caption is not.
    auto *numero = new QLabel(QStringLiteral("0"), pai);
    numero->setStyleSheet(
        QStringLiteral("font-size: 26pt; font-weight: 700; color: %1;").arg(cor.name()));
    numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *texto = new QLabel(legenda, pai);
    texto->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    g->addWidget(numero, linha, 0);
    g->addWidget(texto, linha, 1);
    return numero;
}

// Round steps from 0 to a little above the largest value. The range is set from the figures
// themselves: the axis has not taken the series' range yet when the chart is built, and round
// steps over an empty range are not numbers. With whole-real labels a range under 5 (an empty
// shop) read "0 0 0 1 1 1", so it spans 0 to 5 one real apart.
void escalaInteira(QValueAxis *valores, double maximo)
{
    // For example, a largest value of 1000 sets 0 to 1050, which applyNiceNumbers then widens to
    // round ticks. A largest value of 3, or NaN, gives 0 to 5 with the six ticks 0, 1, 2, 3, 4, 5.
    if (std::isfinite(maximo) && maximo >= 5) {
        valores->setRange(0, maximo * 1.05);
        valores->applyNiceNumbers();
    } else {
        valores->setRange(0, 5);
        valores->setTickCount(6);
    }
}

double maiorValor(const std::vector<ValorRotulado> &valores)
{
    // Starting at 0 means an empty list, or one with only negative values, gives 0, which
    // escalaInteira turns into the 0 to 5 axis.
    double maior = 0;
    for (const ValorRotulado &v : valores)
        maior = std::max(maior, v.Valor);
    return maior;
}

// A category axis and a value axis (whole reais) on the chart, the categories on `lado` and
// the values across from them, every series given attached to both.
struct Eixos
{
    QBarCategoryAxis *categorias;
    QValueAxis *valores;
};
Eixos montarEixos(QChart *g, const QStringList &categorias, Qt::Alignment lado,
                  std::initializer_list<QAbstractSeries *> series)
{
    auto *x = new QBarCategoryAxis;
    x->append(categorias);
    auto *y = new QValueAxis;
    // No decimals, so the ticks read as whole reais.
    y->setLabelFormat(QStringLiteral("%.0f"));
    fonteEixo(x);
    fonteEixo(y);
    g->addAxis(x, lado);
    // The values go on the side across from the categories. A bottom category axis puts the values
    // on the left (the group bars and the month lines); a left one puts them along the bottom (the
    // horizontal exit bars).
    g->addAxis(y, lado == Qt::AlignBottom ? Qt::AlignLeft : Qt::AlignBottom);
    // Attaching each series to both axes makes its bars or points follow these categories and this
    // value range.
    for (QAbstractSeries *s : series) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return {x, y};
}

} // namespace

TFormPainel::TFormPainel(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Painel"),
                    QStringLiteral("Valor do estoque, movimento dos últimos 12 meses e alertas")),
      FLogon(logon)
{
    setObjectName(QStringLiteral("TFormPainel"));
    setWindowTitle(QStringLiteral("Painel"));
    resize(1100, 720);
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(12, 10, 12, 10);
    // The #quadroPainel selector gives the white background to Quadro alone, not to its children.
    // That background is what both the PNG and the PDF capture.
    Quadro = new QWidget(corpo());
    Quadro->setObjectName(QStringLiteral("quadroPainel"));
    Quadro->setStyleSheet(QStringLiteral("#quadroPainel { background: white; }"));
    auto *g = new QGridLayout(Quadro);
    g->setContentsMargins(6, 6, 6, 6);
    GraficoGrupos = novoGrafico(QStringLiteral("Valor do estoque por grupo"), Quadro);
    GraficoMeses = novoGrafico(QStringLiteral("Entradas e saídas por mês"), Quadro);
    GraficoSaidas = novoGrafico(QStringLiteral("Maiores saídas em valor (12 meses)"), Quadro);
    auto *alertas = new QWidget(Quadro);
    auto *ga = new QGridLayout(alertas);
    auto *tituloAlertas = new QLabel(QStringLiteral("Alertas"), alertas);
    tituloAlertas->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: 700; color: %1;")
                                     .arg(corPrincipal().darker(130).name()));
    tituloAlertas->setAlignment(Qt::AlignCenter);
    // The title spans both columns. Rows 1 to 3 each hold a number and its caption, and row 4
    // holds the total value across both columns.
    ga->addWidget(tituloAlertas, 0, 0, 1, 2);
    RotuloVencidos = numeroAlerta(QStringLiteral("com validade vencida"), QColor(0xC6, 0x28, 0x28),
                                  ga, 1, alertas);
    RotuloAVencer =
        numeroAlerta(QStringLiteral("vencem em 30 dias"), QColor(0xE6, 0x8A, 0x00), ga, 2, alertas);
    RotuloAbaixoMinimo =
        numeroAlerta(QStringLiteral("abaixo do estoque mínimo"), corPrincipal(), ga, 3, alertas);
    RotuloValorTotal = new QLabel(alertas);
    RotuloValorTotal->setAlignment(Qt::AlignCenter);
    RotuloValorTotal->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    ga->addWidget(RotuloValorTotal, 4, 0, 1, 2);
    // Column 1, the captions, takes the spare width, so the numbers in column 0 stay packed
    // against them.
    ga->setColumnStretch(1, 1);
    // Groups are top left, months top right, top exits bottom left, and alerts bottom right.
    g->addWidget(GraficoGrupos, 0, 0);
    g->addWidget(GraficoMeses, 0, 1);
    g->addWidget(GraficoSaidas, 1, 0);
    g->addWidget(alertas, 1, 1);
    // Stretch 1 lets Quadro take the free height of the body.
    v->addWidget(Quadro, 1);

    definirDica(QStringLiteral("Valores ao custo médio  |  Esc fecha"));
    BotaoAtualizar = adicionarBotao(QStringLiteral("&Atualizar"));
    BotaoPng = adicionarBotao(QStringLiteral("Salvar &PNG"));
    BotaoPdf = adicionarBotao(QStringLiteral("Salvar P&DF"), true);
    adicionarBotao(QStringLiteral("Fechar"), false, true);
    connect(BotaoAtualizar, &QPushButton::clicked, this, &TFormPainel::Atualizar);
    connect(BotaoPng, &QPushButton::clicked, this, &TFormPainel::SalvarPng);
    connect(BotaoPdf, &QPushButton::clicked, this, &TFormPainel::SalvarPdf);
    // Filled at once, so the form opens showing current figures. The same slot also serves the
    // Atualizar button.
    Atualizar();
}

void TFormPainel::Atualizar()
{
    // On a data error the message is shown and FDados is reset to empty. The charts then show
    // empty 0 to 5 axes, the counts read 0 and the status date is blank, instead of keeping the
    // previous figures.
    try {
        // The same days ahead as the alerts panel, so both count the same products.
        FDados = LerPainel(*FLogon, platform::Relogio::hoje(), estoque::DiasAvisoValidade(*FLogon));
    } catch (const data::ErroDados &e) {
        app::MostrarMensagem(QStringLiteral("Atenção"), e.mensagem(), QStringLiteral("1"));
        FDados = DadosPainel();
    }
    // Runs after both a successful and a failed read.
    mostrar();
}

void TFormPainel::mostrar()
{
    // The colours are read once per refresh, so all three charts use the same pair.
    const QColor principal = corPrincipal();
    const QColor destaque = corDestaque();

    {
        // One bar set with one bar per group, in the order given (largest first), each name cut to
        // 12 characters.
        QChart *g = limpar(GraficoGrupos);
        auto *conjunto = new QBarSet(QStringLiteral("Valor (R$)"));
        conjunto->setColor(principal);
        QStringList grupos;
        for (const ValorRotulado &x : FDados.ValorPorGrupo) {
            *conjunto << x.Valor;
            grupos << abreviado(x.Rotulo, 12);
        }
        auto *serie = new QBarSeries;
        serie->append(conjunto);
        g->addSeries(serie);
        const Eixos e = montarEixos(g, grupos, Qt::AlignBottom, {serie});
        // More than four names are slanted 40 degrees so they do not overlap; four or fewer stay
        // level.
        e.categorias->setLabelsAngle(grupos.size() > 4 ? -40 : 0);
        escalaInteira(e.valores, maiorValor(FDados.ValorPorGrupo));
        g->legend()->setVisible(false);
    }
    {
        QChart *g = limpar(GraficoMeses);
        auto *entradas = new QLineSeries;
        entradas->setName(QStringLiteral("Entradas (R$)"));
        entradas->setPen(QPen(principal, 3));
        auto *saidas = new QLineSeries;
        saidas->setName(QStringLiteral("Saídas (R$)"));
        saidas->setPen(QPen(destaque, 3));
        QStringList meses;
        double maximo = 0;
        // Point i is month i, so x runs 0 to 11 for twelve months and the category axis puts its
        // i-th month name on point i. maximo is the largest of all entries and exits, so both
        // lines fit one value axis.
        for (size_t i = 0; i < FDados.Meses.size(); ++i) {
            const MesPainel &m = FDados.Meses[i];
            entradas->append(double(i), m.Entradas);
            saidas->append(double(i), m.Saidas);
            meses << brasil.toString(m.Mes, QStringLiteral("MMM"));
            maximo = std::max({maximo, m.Entradas, m.Saidas});
        }
        g->addSeries(entradas);
        g->addSeries(saidas);
        // The title gains the first and last month as month/two-digit year. With no months it
        // keeps the title set in the constructor.
        if (!FDados.Meses.empty())
            g->setTitle(
                QStringLiteral("Entradas e saídas por mês (%1 a %2)")
                    .arg(brasil.toString(FDados.Meses.front().Mes, QStringLiteral("MMM/yy")),
                         brasil.toString(FDados.Meses.back().Mes, QStringLiteral("MMM/yy"))));
        // Categories placed on the points: one label per month.
        const Eixos e = montarEixos(g, meses, Qt::AlignBottom, {entradas, saidas});
        escalaInteira(e.valores, maximo);
        g->legend()->setVisible(true);
    }
    {
        QChart *g = limpar(GraficoSaidas);
        auto *conjunto = new QBarSet(QStringLiteral("Saídas (R$)"));
        conjunto->setColor(destaque);
        QStringList produtos;
        // The largest on top: a horizontal bar chart draws its first category at the bottom.
        for (auto it = FDados.MaioresSaidas.rbegin(); it != FDados.MaioresSaidas.rend(); ++it) {
            *conjunto << it->Valor;
            // Product labels get 24 characters, against 12 for group names.
            produtos << abreviado(it->Rotulo, 24);
        }
        auto *serie = new QHorizontalBarSeries;
        serie->append(conjunto);
        g->addSeries(serie);
        const Eixos e = montarEixos(g, produtos, Qt::AlignLeft, {serie});
        escalaInteira(e.valores, maiorValor(FDados.MaioresSaidas));
        g->legend()->setVisible(false);
    }
    // The three counts and the total fill the alerts block.
    const ContagemAlertas &a = FDados.Alertas;
    RotuloVencidos->setText(QString::number(a.Vencidos));
    RotuloAVencer->setText(QString::number(a.AVencer));
    RotuloAbaixoMinimo->setText(QString::number(a.AbaixoMinimo));
    RotuloValorTotal->setText(
        QStringLiteral("Valor do estoque: %1").arg(reais(FDados.ValorEstoque)));
    // The status gives FDados.Hoje as day/month/year. After a failed read that date is null, so it
    // shows empty.
    definirSituacao(
        QStringLiteral("Atualizado em %1").arg(FDados.Hoje.toString(QStringLiteral("dd/MM/yyyy"))));
}

QImage TFormPainel::imagem()
{
    // grab paints Quadro at its on-screen size, so the picture has the widget's current size in
    // pixels.
    return Quadro->grab().toImage();
}

bool TFormPainel::salvarPng(const QString &arquivo)
{
    return imagem().save(arquivo, "PNG");
}

bool TFormPainel::salvarPdf(const QString &arquivo)
{
    // A4 landscape at 150 dpi. The painter's viewport is the page area in those device pixels.
    QPdfWriter pdf(arquivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setResolution(150);
    pdf.setTitle(QStringLiteral("Painel do estoque"));
    pdf.setCreator(QStringLiteral("Mirtelo"));
    QPainter p;
    // Returns false when the painter cannot open the writer, for example when the file cannot be
    // created; salvarComo then shows the warning.
    if (!p.begin(&pdf))
        return false;
    const QRect area = p.viewport();
    QFont fonte = p.font();
    fonte.setPointSize(12);
    fonte.setBold(true);
    p.setFont(fonte);
    // The title band is two text lines high, and the rest of the page is left to the panels.
    const int alturaTitulo = p.fontMetrics().height() * 2;
    p.drawText(QRect(area.left(), area.top(), area.width(), alturaTitulo),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Painel do estoque - %1")
                   .arg(FDados.Hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    // The panels are drawn as vectors, scaled to the page below the title.
    const QSize tamanho = Quadro->size();
    const QRect alvo(area.left(), area.top() + alturaTitulo, area.width(),
                     area.height() - alturaTitulo);
    // One factor for both directions keeps Quadro's proportions. A 1000×600 Quadro on a 1700×1100
    // area gives min(1.7, 1.83) = 1.7, so the panels fill the width and leave room at the bottom.
    const double escala =
        std::min(double(alvo.width()) / tamanho.width(), double(alvo.height()) / tamanho.height());
    p.translate(alvo.topLeft());
    p.scale(escala, escala);
    // render paints Quadro and its children through the scaled painter from the origin, which
    // translate has moved below the title.
    Quadro->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    // The result of end tells whether the document was finished.
    return p.end();
}

void TFormPainel::salvarComo(const QString &filtro, const QString &extensao,
                             bool (TFormPainel::*gravar)(const QString &))
{
    const QString arquivo =
        platform::Dialogos::atual().salvarArquivo(this, QStringLiteral("Salvar painel"), filtro);
    // An empty name means the dialog was cancelled, so nothing is written and no message is shown.
    if (arquivo.isEmpty())
        return;
    // The check ignores case: "painel.PNG" is kept as it is, while "painel" becomes "painel.png".
    const QString nome =
        arquivo.endsWith(extensao, Qt::CaseInsensitive) ? arquivo : arquivo + extensao;
    // gravar is salvarPng or salvarPdf, called on this form. Its result picks between the status
    // message and the warning.
    if ((this->*gravar)(nome))
        definirSituacao(QStringLiteral("Painel salvo em %1").arg(nome));
    else
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível gravar %1.").arg(nome),
                             QStringLiteral("1"));
}

void TFormPainel::SalvarPng()
{
    // Each save button passes its own filter, extension and writer to salvarComo.
    salvarComo(QStringLiteral("Imagem PNG (*.png)"), QStringLiteral(".png"),
               &TFormPainel::salvarPng);
}

void TFormPainel::SalvarPdf()
{
    salvarComo(QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral(".pdf"),
               &TFormPainel::salvarPdf);
}

} // namespace painel
