/*
 * Lays out two kit reports on the relatorio engine: a list of every kit with its components, and
 * the technical sheet of one kit with its component costs. Each constructor builds its bands once.
 * Configurar checks that both queries are open and binds them, and Gerar lays the document out.
 * The list groups rows on KIT_ID, prints the kit's code, name and VALOT in the group header, and
 * hides a row that has no component. The sheet adds quantity times cost for each existing
 * component into FTotal. FTotal is cleared in Configurar and when printing starts, and the summary
 * prints it on three lines.
 */
#include "reports/FormKitQui.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

namespace {

const QString moeda = QStringLiteral("#,##0.00");
const QString quantidadeLista = QStringLiteral("#,##0.########");
const QString quantidadeFicha = QStringLiteral("#,##0.00000000");

void exigirAberta(const data::Consulta *consulta, const QString &mensagem)
{
    if (!consulta || !consulta->ativa())
        throw data::ErroDados(mensagem);
}

relatorio::Elemento &negrito(relatorio::Elemento &e)
{
    e.fonte = FonteArial(9, true);
    return e;
}

} // namespace

TFormKitQui::TFormKitQui()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    const QString titulo = QStringLiteral("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS");
    PrepararRelatorio(r, titulo, Papel::a4());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.dados = &FKits;
    const qreal largura = r.larguraUtil();

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 36);
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 0);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, altura + 2, 0, 0), titulo).fonte =
        FonteArial(17, true);
    // Column titles go 11 below the company block, clearing the 17-pt title, with a rule 5 under
    // them.
    const qreal yColunas = altura + 11;
    negrito(cabecalho.rotulo(QStringLiteral("colCodigo"), QRectF(0, yColunas, 28, 4.5),
                             QStringLiteral("CODIGO")));
    negrito(cabecalho.rotulo(QStringLiteral("colDescricao"), QRectF(30, yColunas, 120, 4.5),
                             QStringLiteral("DESCRIÇÃO")));
    // VALOR is right-aligned against the right edge, above the kit value that the group header
    // prints at the same x.
    negrito(cabecalho.rotulo(QStringLiteral("colValor"), QRectF(largura - 30, yColunas, 30, 4.5),
                             QStringLiteral("VALOR")))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    cabecalho.linhaHorizontal(QRectF(0, yColunas + 5, largura, 0));

    // Grouping on KIT_ID gives each kit one header with its code, name and value, and then its
    // component rows.
    Grupo &kit = r.adicionarGrupo(QStringLiteral("KIT_ID"));
    kit.cabecalho.altura = 11;
    negrito(kit.cabecalho.campo(QStringLiteral("KIT_CODIGO"), QRectF(0, 1, 28, 4.5)));
    negrito(kit.cabecalho.campo(QStringLiteral("KIT_NOME"), QRectF(30, 1, 120, 4.5)));
    negrito(AdicionarNumero(kit.cabecalho, QStringLiteral("valot"), largura - 30, 30, 1, 4.5));
    // The second row of the kit header holds the component titles. They are indented to x 10, 40
    // and 122, the same x as the detail fields.
    const qreal yItens = 6;
    negrito(kit.cabecalho.rotulo(QStringLiteral("rotCodigo"), QRectF(10, yItens, 28, 4.5),
                                 QStringLiteral("Codigo")));
    negrito(kit.cabecalho.rotulo(QStringLiteral("rotProduto"), QRectF(40, yItens, 80, 4.5),
                                 QStringLiteral("Produto")));
    negrito(kit.cabecalho.rotulo(QStringLiteral("rotQuantidade"), QRectF(122, yItens, 34, 4.5),
                                 QStringLiteral("Quantidade")))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    kit.cabecalho.antesImprimir = [](Evento &ev) {
        MostrarNumero(*ev.banda, QStringLiteral("valot"),
                      LerNumero(ev.valor(QStringLiteral("VALOT"))), moeda);
    };
    // The 2-high footer only spaces the kits apart.
    kit.rodape.altura = 2;

    Banda &detalhe = r.banda(TipoBanda::Detalhe, 4.2);
    detalhe.campo(QStringLiteral("CODPROD"), QRectF(10, 0, 28, 4.2));
    detalhe.campo(QStringLiteral("NOME"), QRectF(40, 0, 80, 4.2));
    AdicionarNumero(detalhe, QStringLiteral("quant"), 122, 34, 0, 4.2);
    detalhe.antesImprimir = [](Evento &ev) {
        // The kit's own row, when it has no component, prints only its header.
        if (ev.valor(QStringLiteral("CODPROD")).isNull()) {
            ev.imprimir = false;
            return;
        }
        MostrarNumero(*ev.banda, QStringLiteral("quant"),
                      LerNumero(ev.valor(QStringLiteral("QUANT"))), quantidadeLista);
    };
}

// Only binds the queries. The title set in the constructor is kept.
void TFormKitQui::Configurar(const data::Consulta *AKits, const data::Consulta *AEmpresa)
{
    exigirAberta(AKits, QStringLiteral("A consulta de kits nao foi informada."));
    exigirAberta(AEmpresa, QStringLiteral("A consulta da empresa nao foi informada."));
    FKits.definir(AKits);
    FEmpresa.definir(AEmpresa);
}

relatorio::Documento TFormKitQui::Gerar()
{
    return FRelatorio.gerar();
}

TFormFichaTecnicaQui::TFormFichaTecnicaQui()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    const QString titulo = QStringLiteral("FICHA TÉCNICA");
    PrepararRelatorio(r, titulo, Papel::carta());
    r.zoomInicial = ModoZoom::Cem;
    r.dados = &FItens;
    // FTotal is cleared when printing starts, so the summary shows only this run's sum.
    r.antesImprimir = [this](Evento &) { FTotal = 0; };
    const qreal largura = r.larguraUtil();

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 34);
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 0);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, altura + 2, 0, 0), titulo).fonte =
        FonteArial(17, true);
    negrito(cabecalho.rotulo(QStringLiteral("rotData"), QRectF(140, altura + 2, 14, 6),
                             QStringLiteral("DATA")));
    // System date field, printed as dd/MM/yyyy beside the DATA label.
    Elemento &data = cabecalho.sistema(
        QStringLiteral("data"), QRectF(156, altura + 2, largura - 156, 6), CampoSistema::Data);
    data.formato = [](const QVariant &v) {
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    };
    const qreal yProduto = altura + 10;
    negrito(cabecalho.rotulo(QStringLiteral("rotProduto"), QRectF(0, yProduto, 22, 5),
                             QStringLiteral("Produto")));
    // Empty until Configurar writes "code / name" into it.
    negrito(cabecalho.rotulo(QStringLiteral("kit"), QRectF(24, yProduto, 160, 5), QString()));
    cabecalho.linhaHorizontal(QRectF(0, yProduto + 6, largura, 0));

    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6);
    struct Coluna
    {
        QString texto;
        qreal x;
        qreal largura;
    };
    const Coluna titulos[] = {{QStringLiteral("CODIGO"), 0, 24},
                              {QStringLiteral("PRODUTO"), 26, 70},
                              {QStringLiteral("QUANT."), 98, 34},
                              {QStringLiteral("CUSTO"), 134, 28},
                              {QStringLiteral("TOTAL"), 164, largura - 164}};
    for (const Coluna &c : titulos) {
        Elemento &e = negrito(colunas.rotulo(QStringLiteral("col") + c.texto,
                                             QRectF(c.x, 0.5, c.largura, 4.5), c.texto));
        // Columns from x 98 on (QUANT., CUSTO and TOTAL) are right-aligned, like their numbers.
        if (c.x >= 98)
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    colunas.linhaHorizontal(QRectF(0, 5.5, largura, 0));

    Banda &detalhe = r.banda(TipoBanda::Detalhe, 4.5);
    detalhe.campo(QStringLiteral("CODPROD"), QRectF(0, 0, 24, 4.5));
    detalhe.campo(QStringLiteral("NOME"), QRectF(26, 0, 70, 4.5));
    AdicionarNumero(detalhe, QStringLiteral("quant"), 98, 34, 0, 4.5);
    AdicionarNumero(detalhe, QStringLiteral("custo"), 134, 28, 0, 4.5);
    AdicionarNumero(detalhe, QStringLiteral("total"), 164, largura - 164, 0, 4.5);
    detalhe.antesImprimir = [this](Evento &ev) {
        Banda &b = *ev.banda;
        // A component with EXISTE of 0 or less prints zeros and adds nothing to FTotal.
        if (LerNumero(ev.valor(QStringLiteral("EXISTE"))) <= 0) {
            // The product was deleted: nothing of it counts.
            b.definirNumero(QStringLiteral("quant"), QStringLiteral("0"), 0, QStringLiteral("0"));
            MostrarNumero(b, QStringLiteral("custo"), 0, moeda);
            MostrarNumero(b, QStringLiteral("total"), 0, moeda);
            return;
        }
        const double quant = LerNumero(ev.valor(QStringLiteral("QUANT")));
        const double custo = LerNumero(ev.valor(QStringLiteral("CUSTO")));
        MostrarNumero(b, QStringLiteral("quant"), quant, quantidadeFicha);
        MostrarNumero(b, QStringLiteral("custo"), custo, moeda);
        // The row total and the sum use the same double product. For example, 0.5 at 12.40 prints
        // 6.20 and adds 6.20.
        MostrarNumero(b, QStringLiteral("total"), quant * custo, moeda);
        FTotal += quant * custo;
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 20);
    resumo.linhaHorizontal(QRectF(134, 1, largura - 134, 0));
    const QString rotulos[] = {QStringLiteral("TOTAL GERAL"), QStringLiteral("Custo da Composição"),
                               QStringLiteral("Custo Total")};
    const QString nomes[] = {QStringLiteral("totalGeral"), QStringLiteral("custoComposicao"),
                             QStringLiteral("custoTotal")};
    // The three summary rows sit at y 2, 7.5 and 13.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 2 + i * 5.5;
        negrito(
            resumo.rotulo(QStringLiteral("rot") + nomes[i], QRectF(98, y, 60, 4.5), rotulos[i]));
        negrito(AdicionarNumero(resumo, nomes[i], 164, largura - 164, y, 4.5));
    }
    // The array is captured by copy, so the names outlive the constructor. All three lines print
    // the same FTotal.
    resumo.antesImprimir = [this, nomes](Evento &ev) {
        for (const QString &nome : nomes)
            MostrarNumero(*ev.banda, nome, FTotal, moeda);
    };
}

void TFormFichaTecnicaQui::Configurar(const data::Consulta *AItens, const data::Consulta *AEmpresa,
                                      const QString &ACodigo, const QString &ANome)
{
    exigirAberta(AItens, QStringLiteral("A consulta dos itens do kit nao foi informada."));
    exigirAberta(AEmpresa, QStringLiteral("A consulta da empresa nao foi informada."));
    FItens.definir(AItens);
    FEmpresa.definir(AEmpresa);
    // Code and name are trimmed before they are joined: "  12 " and "Bolo " give "12 / Bolo" in
    // the header and "FICHA TÉCNICA - 12 / Bolo" as the title.
    FTotal = 0;
    const QString kit = ACodigo.trimmed() + QStringLiteral(" / ") + ANome.trimmed();
    FRelatorio.titulo = QStringLiteral("FICHA TÉCNICA - ") + kit;
    FRelatorio.banda(relatorio::TipoBanda::CabecalhoPagina)
        .definirTexto(QStringLiteral("kit"), kit);
}

relatorio::Documento TFormFichaTecnicaQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace relatorios
