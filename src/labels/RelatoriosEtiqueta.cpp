/*
 * Builds the four label reports from label rows. Each constructor copies the rows into its own
 * in-memory table, points the report at that table, lays out one detail band with a set of named
 * elements for each label position, and installs an antesImprimir handler. For each table row,
 * that handler reads the position's CodN column. When the code is blank it clears the position's
 * elements; otherwise it fills in the name, code and price texts and draws a barcode image.
 * Element names use lower-case prefixes ("nom1") and table columns use capitalised ones ("Nom1"),
 * with both numbered from 1.
 */
#include "labels/RelatoriosEtiqueta.h"

#include "app/Mascara.h"
#include "app/Numeros.h"
#include "labels/CodigoBarras.h"
#include "reports/Producao.h"

#include <QFont>

namespace etiquetas {

using namespace relatorio;

namespace {

// Builds a column or element name from a prefix and a position: campo("Cod", 3) gives "Cod3".
// Every lookup in the handlers depends on prefixes matching the ones used at layout time.
QString campo(const char *nome, int posicao)
{
    return QString::fromLatin1(nome) + QString::number(posicao);
}

// Every label text uses this one family; only the thermal price uses bold.
QFont fonte(qreal pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Layout figures below are written in screen pixels and converted here to millimetres, the unit
// the band rectangles take.
double px(double pixels)
{
    return MmDePixels(pixels);
}

// A text line of a label, one element per position; `nome` + position names it.
Elemento &linha(Banda &banda, const QString &nome, const QRectF &area, const QFont &f)
{
    // The element starts with empty text, so a caller sets fixed text only at setup and the
    // handlers fill the rest for each row.
    Elemento &e = banda.rotulo(nome, area, QString());
    e.fonte = f;
    e.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    return e;
}

// Clears both text and image because an element may carry either. Names with no element are
// skipped, so an empty position prints nothing even if its elements held values earlier.
void esvaziar(Banda &banda, const QStringList &nomes)
{
    for (const QString &n : nomes) {
        if (Elemento *e = banda.elemento(n)) {
            e->texto.clear();
            e->figura = QImage();
        }
    }
}

// A blank price stays blank instead of becoming "R$ 0.00". Text that LerNumero cannot read prints
// as 0.00 under the mask "#0.00".
QString precoSimples(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    return QStringLiteral("R$ ") +
           app::FormatarMascara(app::LerNumero(texto).value_or(0.0), QStringLiteral("#0.00"));
}

// Any value other than A4 gives Letter paper.
Papel papelDe(PapelEtiqueta p)
{
    return p == PapelEtiqueta::A4 ? Papel::a4() : Papel::carta();
}

} // namespace

// Rebuilds the table from scratch with 16 fields: INDEX, then Cod, Nom and Cus interleaved for
// positions 1 to 5. Each row's values are appended in that same order, so the field list and the
// loop must stay in step. Reports that use fewer positions ignore the extra columns.
void PreencherTabelaLinhas(TabelaMemoria &tabela, const std::vector<LinhaEtiqueta> &linhas)
{
    QStringList campos{QStringLiteral("INDEX")};
    for (int p = 1; p <= 5; ++p)
        campos << campo("Cod", p) << campo("Nom", p) << campo("Cus", p);
    tabela = TabelaMemoria(campos);
    for (const LinhaEtiqueta &l : linhas) {
        QVariantList valores{l.indice};
        for (const PosicaoEtiqueta &pos : l.posicoes)
            valores << pos.codigo << pos.nome << pos.preco;
        tabela.adicionar(valores);
    }
}

TFormEtiqBar::TFormEtiqBar(const std::vector<LinhaEtiqueta> &linhas, PapelEtiqueta papel,
                           int porLinha, const QString &empresa, const AjustesEtiqueta1 &ajustes)
{
    // The report keeps only the table's address (r.dados below), so FLinhas must be filled before
    // that and must stay alive and unreplaced while the report is used.
    PreencherTabelaLinhas(FLinhas, linhas);
    Relatorio &r = FRelatorio;
    relatorios::PrepararRelatorio(r, QStringLiteral("Etiquetas Codigo de Barra"), papelDe(papel));
    // Only the top margin comes from the workstation's adjustments; the other three are fixed.
    r.margens = {10, static_cast<qreal>(ajustes.topo), 10, 7};
    r.dados = &FLinhas;
    r.formatos = todosFormatos;

    Banda &b = r.banda(TipoBanda::Detalhe, px(ajustes.alturaBanda));
    const QFont f = fonte(ajustes.tamanhoFonte);
    // The company line is cut to 20 characters once, then captured by the handler for every row.
    const QString linhaEmpresa = empresa.left(20);
    // Four positions are always laid out whatever porLinha is; the handler clears those past
    // porLinha.
    for (int p = 1; p <= 4; ++p) {
        const double x = px(ajustes.esquerda[p - 1]);
        // Text columns start at each position's adjusted left edge, but the barcode's x is fixed
        // at 8 + 176·(p−1) pixels (8, 184, 360, 536). Adjusting a text column therefore does not
        // move its barcode.
        linha(b, campo("emp", p), QRectF(x, px(7), px(168), px(13)), f).texto = linhaEmpresa;
        linha(b, campo("nom", p), QRectF(x, px(20), px(168), px(13)), f);
        linha(b, campo("cod", p), QRectF(x, px(33), px(168), px(13)), f);
        b.figura(campo("bar", p), QRectF(px(8 + 176 * (p - 1)), px(48), px(161), px(17)));
    }
    // A position prints only when p ≤ porLinha and its code is not blank. For example, with
    // porLinha 2, positions 3 and 4 are cleared on every row. The code line is the code, a space,
    // then the Cus column as stored, and the name is cut to 30 characters.
    b.antesImprimir = [porLinha, linhaEmpresa](Evento &e) {
        for (int p = 1; p <= 4; ++p) {
            const QString codigo = e.valor(campo("Cod", p)).toString();
            const QStringList nomes{campo("emp", p), campo("nom", p), campo("cod", p),
                                    campo("bar", p)};
            if (p > porLinha || codigo.trimmed().isEmpty()) {
                esvaziar(*e.banda, nomes);
                continue;
            }
            e.banda->definirTexto(campo("emp", p), linhaEmpresa);
            e.banda->definirTexto(campo("nom", p), e.valor(campo("Nom", p)).toString().left(30));
            e.banda->definirTexto(campo("cod", p),
                                  codigo + QLatin1Char(' ') + e.valor(campo("Cus", p)).toString());
            // The barcode is redrawn as Code 39 from this row's code, so no image carries over
            // from an earlier row.
            e.banda->elemento(campo("bar", p))->figura =
                DesenharCodigoEtiqueta(codigo, Simbologia::Code39).imagem;
        }
    };
}

TFormArgQui::TFormArgQui(const std::vector<LinhaEtiqueta> &linhas)
{
    PreencherTabelaLinhas(FLinhas, linhas);
    Relatorio &r = FRelatorio;
    relatorios::PrepararRelatorio(r, QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"),
                                  Papel::personalizado(114.6, 21.7));
    // Fixed margins in millimetres for the 114.6 × 21.7 mm roll; none come from the adjustments.
    r.margens = {2.0, 1.0, 2.0, 2.0};
    r.dados = &FLinhas;
    r.zoomInicial = ModoZoom::PaginaInteira;

    Banda &b = r.banda(TipoBanda::Detalhe, 18.0);
    // This fixed "*" is not in any list the handler clears, so it prints on every band, even one
    // whose positions are all empty.
    b.rotulo(QStringLiteral("asterisco"), QRectF(4.8, 0.3, 3, 2.5), QStringLiteral("*")).fonte =
        fonte(6);
    // Text and barcode columns start at these millimetre offsets; the price boxes start further
    // right and align their text to the right.
    const double esquerda[3] = {2.6, 37.0, 70.9};
    const double precoEsquerda[3] = {8.5, 42.3, 78.3};
    for (int p = 1; p <= 3; ++p) {
        const double x = esquerda[p - 1];
        linha(b, campo("nom", p), QRectF(x, 4.0, 33, 2.8), fonte(6));
        b.figura(campo("bar", p), QRectF(x, 7.1, 31.75, 3.7));
        linha(b, campo("cod", p), QRectF(x, 10.8, 33, 3.0), fonte(7));
        Elemento &preco = linha(b, campo("pre", p), QRectF(precoEsquerda[p - 1], 14.0, 20.1, 4.0),
                                fonte(12, true));
        preco.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    // The name is cut to 23 characters, and the price is "R$ " followed by the Cus column exactly
    // as stored, without reformatting.
    b.antesImprimir = [](Evento &e) {
        for (int p = 1; p <= 3; ++p) {
            const QString codigo = e.valor(campo("Cod", p)).toString();
            if (codigo.trimmed().isEmpty()) {
                esvaziar(*e.banda,
                         {campo("nom", p), campo("bar", p), campo("cod", p), campo("pre", p)});
                continue;
            }
            e.banda->definirTexto(campo("nom", p), e.valor(campo("Nom", p)).toString().left(23));
            e.banda->definirTexto(campo("cod", p), codigo);
            e.banda->definirTexto(campo("pre", p),
                                  QStringLiteral("R$ ") + e.valor(campo("Cus", p)).toString());
            // The box is 120 x 14 pixels; the 137 x 22 bitmap is shown from its corner, unscaled.
            const CodigoDesenhado desenho = DesenharCodigoEtiqueta(codigo, Simbologia::Code93);
            e.banda->elemento(campo("bar", p))->figura = NaTela(desenho.imagem, 120, 14);
        }
    };
}

TFormEtiqSimpQui::TFormEtiqSimpQui(const std::vector<LinhaEtiqueta> &linhas, PapelEtiqueta papel,
                                   const AjustesEtiqueta2 &ajustes)
{
    PreencherTabelaLinhas(FLinhas, linhas);
    Relatorio &r = FRelatorio;
    relatorios::PrepararRelatorio(r, QStringLiteral("Etiquetas simples"), papelDe(papel));
    // Only the top margin comes from the adjustments; the others stay at 10.
    r.margens = {10, static_cast<qreal>(ajustes.topo), 10, 10};
    r.dados = &FLinhas;

    Banda &b = r.banda(TipoBanda::Detalhe, px(ajustes.alturaBanda));
    // Five positions across, each stacking name, price, barcode and code from top to bottom at its
    // adjusted left edge.
    for (int p = 1; p <= 5; ++p) {
        const double x = px(ajustes.esquerda[p - 1]);
        linha(b, campo("nom", p), QRectF(x, px(10), px(118), px(11)), fonte(7));
        linha(b, campo("pre", p), QRectF(x, px(21), px(118), px(13)), fonte(8));
        b.figura(campo("bar", p), QRectF(x, px(35), px(118), px(16)));
        linha(b, campo("cod", p), QRectF(x, px(52), px(118), px(10)), fonte(6));
    }
    b.antesImprimir = [](Evento &e) {
        for (int p = 1; p <= 5; ++p) {
            const QString codigo = e.valor(campo("Cod", p)).toString();
            if (codigo.trimmed().isEmpty()) {
                esvaziar(*e.banda,
                         {campo("nom", p), campo("pre", p), campo("bar", p), campo("cod", p)});
                continue;
            }
            // The name is cut to 15 characters; the price goes through precoSimples, so a blank
            // price stays blank.
            e.banda->definirTexto(campo("nom", p), e.valor(campo("Nom", p)).toString().left(15));
            e.banda->definirTexto(campo("pre", p),
                                  precoSimples(e.valor(campo("Cus", p)).toString()));
            e.banda->elemento(campo("bar", p))->figura =
                DesenharCodigo(codigo, Simbologia::Code39).imagem;
            e.banda->definirTexto(campo("cod", p), codigo);
        }
    };
}

TFormEtiqBar3::TFormEtiqBar3(const std::vector<LinhaEtiqueta> &linhas, const QString &empresa,
                             const AjustesEtiqueta1 &ajustes)
{
    PreencherTabelaLinhas(FLinhas, linhas);
    Relatorio &r = FRelatorio;
    // This report always uses A4 paper, whatever paper the other screens choose.
    relatorios::PrepararRelatorio(r, QStringLiteral(".: Imprmir Pagina :."), Papel::a4());
    r.margens = {10, static_cast<qreal>(ajustes.topo), 10, 7};
    r.dados = &FLinhas;

    Banda &b = r.banda(TipoBanda::Detalhe, px(ajustes.alturaBanda));
    const QFont f = fonte(7);
    const QString primeiraLinha = empresa.left(25);
    // Collects all 20 element names so a row can be cleared in one call.
    QStringList todos;
    for (int p = 1; p <= 4; ++p) {
        const double x = px(ajustes.esquerda[p - 1]);
        linha(b, campo("emp", p), QRectF(x, px(6), px(168), px(12)), f);
        linha(b, campo("cod", p), QRectF(x, px(18), px(168), px(11)), f);
        linha(b, campo("pre", p), QRectF(x, px(29), px(168), px(12)), f);
        linha(b, campo("nom", p), QRectF(x, px(41), px(168), px(10)), f);
        // Drawn as a Code 39 symbol rather than text in a barcode font that may be missing.
        b.figura(campo("bar", p), QRectF(x, px(51), px(161), px(20)));
        todos << campo("emp", p) << campo("cod", p) << campo("pre", p) << campo("nom", p)
              << campo("bar", p);
    }
    b.antesImprimir = [todos, primeiraLinha](Evento &e) {
        // Only the first position's code decides here. A row whose Cod1 is blank is cleared
        // entirely; otherwise all four positions are filled, even one whose own code is blank,
        // because page rows hold four labels of one product.
        if (e.valor(QStringLiteral("Cod1")).toString().trimmed().isEmpty()) {
            esvaziar(*e.banda, todos);
            return;
        }
        for (int p = 1; p <= 4; ++p) {
            const QString codigo = e.valor(campo("Cod", p)).toString().trimmed();
            // The Cus text is read back as a number (0 when unreadable), formatted with "0.00" and
            // right-justified to 12 characters after "R$:". For example, a four-character amount
            // gets eight leading spaces.
            const double preco = app::LerNumero(e.valor(campo("Cus", p)).toString()).value_or(0.0);
            e.banda->definirTexto(campo("emp", p), primeiraLinha);
            e.banda->definirTexto(campo("cod", p), QStringLiteral("Cod:") + codigo);
            e.banda->definirTexto(
                campo("pre", p),
                QStringLiteral("R$:") +
                    app::FormatarMascara(preco, QStringLiteral("0.00")).rightJustified(12));
            e.banda->definirTexto(campo("nom", p), e.valor(campo("Nom", p)).toString().left(30));
            e.banda->elemento(campo("bar", p))->figura =
                DesenharCodigo(codigo, Simbologia::Code39).imagem;
        }
    };
}

} // namespace etiquetas
