/*
 * Lays out the purchase order printout on the report engine and produces its document. The
 * constructor copies the items into an in-memory table with a computed TOTAL column, binds that
 * table to the report and builds three parts: the title band with company, supplier and order
 * header, the column header and detail bands, and the summary with totals and signature lines.
 * Totals are not computed up front: the report's before-print hook zeroes FTotais, each detail
 * line adds its item, and the summary reads FTotais when it prints. totais() is therefore
 * meaningful only after Gerar.
 */
#include "purchasing/FormCompraQui.h"

#include "app/Mascara.h"
#include "reports/Producao.h"

namespace compras {

namespace {

const QColor azulEscuro(31, 78, 121);
const QColor azulClaro(221, 235, 247);
const QColor azulColunas(68, 114, 196);
const QColor cinzaListra(247, 249, 252);
const QColor cinzaTexto(64, 64, 64);
const QString mascaraValor = QStringLiteral("#,##0.00");

// The design speaks of points; the report fonts are sized in pixels.
QFont fonte(qreal pontos, bool negrito = false)
{
    // Points to pixels by 4/3, rounded: 15 pt gives 20, 8 pt gives qRound(10.67) = 11, 7 pt gives
    // qRound(9.33) = 9.
    return relatorios::FonteArial(qRound(pontos * 4.0 / 3.0), negrito);
}

QString textoData(const QDate &d)
{
    // An invalid date, such as an order without a delivery date, prints as empty.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Returns the label so callers can still set its alignment.
relatorio::Elemento &texto(relatorio::Banda &banda, const QString &nome, const QRectF &area,
                           const QString &valor, const QFont &f, const QColor &cor = Qt::black)
{
    relatorio::Elemento &e = banda.rotulo(nome, area, valor);
    e.fonte = f;
    e.cor = cor;
    return e;
}

} // namespace

// The column names here must match the field names the detail band binds in montarItens.
TFormCompraQui::TFormCompraQui(DadosImpressaoPedido dados)
    : FDados(std::move(dados)),
      FItens({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("QUANT"),
              QStringLiteral("CUSTO"), QStringLiteral("ICM"), QStringLiteral("IPI"),
              QStringLiteral("TOTAL")})
{
    relatorios::PrepararRelatorio(FRelatorio, QStringLiteral("PEDIDO DE COMPRAS"),
                                  relatorio::Papel::a4());
    FRelatorio.zoomInicial = relatorio::ModoZoom::PaginaInteira;
    for (const ItemImpressao &i : FDados.Itens)
        FItens.adicionar({i.Codigo, i.Nome, i.Quant, i.Custo, i.Icm, i.Ipi, i.Quant * i.Custo});
    // The report keeps a pointer to the member table; copying is deleted, so the pointer cannot
    // end up aimed at another object's table.
    FRelatorio.dados = &FItens;
    montarTitulo();
    montarItens();
    montarResumo();
}

void TFormCompraQui::montarTitulo()
{
    using namespace relatorio;
    const qreal largura = FRelatorio.larguraUtil();
    Banda &b = FRelatorio.banda(TipoBanda::Titulo, 0);
    b.retangulo(QRectF(0, 0, largura, 16), 0, azulEscuro);
    texto(b, QStringLiteral("banner"), QRectF(3, 1.5, 100, 8), QStringLiteral("PEDIDO DE COMPRAS"),
          fonte(15, true), Qt::white);
    texto(b, QStringLiteral("empresa"), QRectF(0, 10, largura, 5), FDados.Empresa.Nome,
          fonte(8, true), Qt::white)
        .alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    texto(b, QStringLiteral("rotEmitido"), QRectF(130, 2, 20, 4), QStringLiteral("Emitido em:"),
          fonte(7), Qt::white);
    // A system field, filled with date and time when the page is printed.
    Elemento &agora =
        b.sistema(QStringLiteral("emitido"), QRectF(150, 2, 37, 4), CampoSistema::DataHora);
    agora.formato = relatorios::TextoDataHora;
    agora.fonte = fonte(7);
    agora.cor = Qt::white;
    texto(b, QStringLiteral("rotPagina"), QRectF(130, 6, 20, 4), QStringLiteral("Página:"),
          fonte(7), Qt::white);
    Elemento &pagina =
        b.sistema(QStringLiteral("pagina"), QRectF(150, 6, 20, 4), CampoSistema::Pagina);
    pagina.fonte = fonte(7);
    pagina.cor = Qt::white;

    // Running vertical position below the 16-unit banner; each helper and step advances it.
    qreal y = 18;
    // Draws a light band with a title and moves six units down.
    const auto secao = [&](const QString &nome, const QString &titulo) {
        b.retangulo(QRectF(0, y, largura, 5), 0, azulClaro);
        texto(b, nome, QRectF(2, y, 120, 5), titulo, fonte(8, true), azulEscuro);
        y += 6;
    };
    // Label 26 units wide, with the value starting right after it at x + 26.
    const auto campo = [&](const QString &nome, const QString &rotulo, const QString &valor,
                           qreal x, qreal larguraValor) {
        texto(b, QStringLiteral("rot") + nome, QRectF(x, y, 26, 4.2), rotulo, fonte(7, true));
        texto(b, nome, QRectF(x + 26, y, larguraValor, 4.2), valor, fonte(7));
    };

    secao(QStringLiteral("secEmpresa"), QStringLiteral("DADOS DA EMPRESA"));
    campo(QStringLiteral("empEndereco"), QStringLiteral("ENDEREÇO:"), FDados.Empresa.Endereco, 0,
          90);
    // Fields on one printed row share the same y; the step moves to the next row.
    y += 4.5;
    campo(QStringLiteral("empCidade"), QStringLiteral("CIDADE:"), FDados.Empresa.Cidade, 0, 60);
    campo(QStringLiteral("empUF"), QStringLiteral("UF:"), FDados.Empresa.Estado, 100, 10);
    y += 4.5;
    campo(QStringLiteral("empCnpj"), QStringLiteral("CNPJ:"), FDados.Empresa.Cnpj, 0, 60);
    campo(QStringLiteral("empIE"), QStringLiteral("INSC. ESTADUAL:"), FDados.Empresa.IEstadual, 100,
          60);
    y += 6;

    secao(QStringLiteral("secFornecedor"), QStringLiteral("DADOS DO FORNECEDOR"));
    campo(QStringLiteral("forNome"), QStringLiteral("EMPRESA:"), FDados.FornecedorNome, 0, 150);
    y += 4.5;
    campo(QStringLiteral("forEndereco"), QStringLiteral("ENDEREÇO:"), FDados.FornecedorEndereco, 0,
          90);
    y += 4.5;
    campo(QStringLiteral("forCidade"), QStringLiteral("CIDADE:"), FDados.FornecedorCidade, 0, 60);
    campo(QStringLiteral("forUF"), QStringLiteral("UF:"), FDados.FornecedorEstado, 100, 10);
    y += 4.5;
    campo(QStringLiteral("forCnpj"), QStringLiteral("CNPJ:"), FDados.FornecedorCnpj, 0, 60);
    campo(QStringLiteral("forIE"), QStringLiteral("INSC. ESTADUAL:"), FDados.FornecedorIE, 100, 60);
    y += 7;

    // The rule is drawn one unit above the order line.
    b.linhaHorizontal(QRectF(0, y - 1, largura, 0));
    texto(b, QStringLiteral("rotPedido"), QRectF(0, y, 20, 5), QStringLiteral("PEDIDO Nº:"),
          fonte(8, true));
    // Order code 0 prints nothing.
    texto(b, QStringLiteral("pedido"), QRectF(20, y, 20, 5),
          FDados.Codigo > 0 ? QString::number(FDados.Codigo) : QString(), fonte(8, true));
    texto(b, QStringLiteral("rotData"), QRectF(42, y, 12, 5), QStringLiteral("DATA:"),
          fonte(7, true));
    texto(b, QStringLiteral("data"), QRectF(54, y, 22, 5), textoData(FDados.Data), fonte(7));
    texto(b, QStringLiteral("rotEntrega"), QRectF(80, y, 18, 5), QStringLiteral("ENTREGA:"),
          fonte(7, true));
    texto(b, QStringLiteral("entrega"), QRectF(98, y, 22, 5), textoData(FDados.Entrega), fonte(7));
    texto(b, QStringLiteral("rotPrazo"), QRectF(124, y, 15, 5), QStringLiteral("PRAZO:"),
          fonte(7, true));
    texto(b, QStringLiteral("prazo"), QRectF(139, y, 50, 5), FDados.Prazo, fonte(7));
    y += 5;
    texto(b, QStringLiteral("rotObs"), QRectF(0, y, 12, 5), QStringLiteral("OBS.:"),
          fonte(7, true));
    texto(b, QStringLiteral("obs"), QRectF(12, y, 178, 5), FDados.Obs, fonte(7));
    y += 7;
    // The band's height is the final y, so everything placed above fits in it.
    b.altura = y;
}

void TFormCompraQui::montarItens()
{
    using namespace relatorio;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    struct Coluna
    {
        const char *campo;
        const char *titulo;
        qreal x;
        qreal largura;
        const char *mascara;
    };
    const Coluna colunas[] = {
        {"CODIGO", "CÓDIGO", 1, 24, ""},         {"NOME", "PRODUTO", 26, 72, ""},
        {"QUANT", "QUANT.", 98, 18, "#,##0.00"}, {"CUSTO", "CUSTO", 117, 20, "#,##0.00"},
        {"ICM", "ICMS %", 138, 14, "0"},         {"IPI", "IPI %", 153, 12, "0"},
        {"TOTAL", "TOTAL", 166, 23, "#,##0.00"},
    };
    Banda &cab = FRelatorio.banda(TipoBanda::CabecalhoColunas, 6);
    cab.fundo = azulColunas;
    Banda &det = FRelatorio.banda(TipoBanda::Detalhe, 5);
    for (const Coluna &c : colunas) {
        // An empty mask marks a text column; numeric columns right-align both their header and
        // their value.
        const bool numero = *c.mascara != 0;
        Elemento &t =
            texto(cab, QStringLiteral("col") + QLatin1String(c.campo), QRectF(c.x, 0, c.largura, 6),
                  QString::fromUtf8(c.titulo), fonte(8, true), Qt::white);
        Elemento &v = det.campo(QLatin1String(c.campo), QRectF(c.x, 0, c.largura, 5),
                                QLatin1String(c.mascara));
        v.fonte = fonte(8);
        v.cor = cinzaTexto;
        if (numero)
            t.alinhamento = v.alinhamento = direita;
    }
    // Reset at the start of every generation, so generating twice does not add the items twice.
    FRelatorio.antesImprimir = [this](Evento &) { FTotais = TotaisImpressao(); };
    det.antesImprimir = [this](Evento &ev) {
        // Odd lines (first, third, ...) white, even ones a very light grey.
        ev.banda->fundo = ev.registro.indice() % 2 == 0 ? QColor(Qt::white) : cinzaListra;
        // The record index doubles as the index into FDados.Itens, valid because FItens was filled
        // in that order.
        FTotais.somar(FDados.Itens[size_t(ev.registro.indice())]);
    };
}

void TFormCompraQui::montarResumo()
{
    using namespace relatorio;
    Banda &r = FRelatorio.banda(TipoBanda::Resumo, 48);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    const char *linhas[] = {"SUBTOTAL", "IPI", "ICMS", "TOTAL"};
    for (int i = 0; i < 4; ++i) {
        // Rows at y 2, 7.5, 13 and 18.5; only the fourth (TOTAL) gets the dark box and white text.
        const qreal y = 2 + i * 5.5;
        const bool total = i == 3;
        if (total)
            r.retangulo(QRectF(120, y, 70, 5.5), 0, azulEscuro);
        const QColor cor = total ? QColor(Qt::white) : QColor(Qt::black);
        texto(r, QStringLiteral("rot") + QLatin1String(linhas[i]), QRectF(122, y, 30, 5.5),
              QLatin1String(linhas[i]), fonte(8, true), cor);
        // Value labels are named by the lowercase row title (subtotal, ipi, icms, total), the
        // names the summary hook fills below.
        texto(r, QString::fromLatin1(linhas[i]).toLower(), QRectF(152, y, 37, 5.5), QString(),
              fonte(8, total), cor)
            .alinhamento = direita;
    }
    for (int i = 0; i < 2; ++i) {
        // Two signature lines, at x 10 and x 110.
        r.linhaHorizontal(QRectF(10 + i * 100, 40, 70, 0));
        r.rotulo(QStringLiteral("assinatura%1").arg(i), QRectF(10 + i * 100, 41, 70, 5),
                 i == 0 ? QStringLiteral("Compras") : QStringLiteral("Gerência"))
            .alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    }
    // Runs when the summary prints, after every detail line has added to FTotais.
    r.antesImprimir = [this](Evento &ev) {
        const auto numero = [&](const QString &nome, double valor) {
            ev.banda->definirNumero(nome, app::FormatarMascara(valor, mascaraValor), valor,
                                    mascaraValor);
        };
        numero(QStringLiteral("subtotal"), FTotais.Subtotal);
        numero(QStringLiteral("ipi"), FTotais.IPI);
        numero(QStringLiteral("icms"), FTotais.ICMS);
        numero(QStringLiteral("total"), FTotais.Total());
    };
}

relatorio::Documento TFormCompraQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace compras
