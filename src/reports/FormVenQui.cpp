/*
 * Lays out the sales price table in the constructor and fills it later from two queries. The
 * constructor builds a page header with title, date and company lines, a column header row, a
 * group header and footer keyed on CLASSE, a detail band, and an empty summary band. AbrirDados
 * must run before Gerar, because it opens the company and product queries that the bands read
 * through the FEmpresa and FProdutos wrappers. The destructor closes both queries.
 */
#include "reports/FormVenQui.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonCadastros.h"
#include "data/LogonRelatorios.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

TFormVenQui::TFormVenQui(data::TLogon *logon) : FLogon(&data::TLogon::Exigir(logon))
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    const QString titulo = QStringLiteral("Controle de Estoque - Tabela de Venda");
    PrepararRelatorio(r, titulo, Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.dados = &FProdutos;
    const qreal largura = r.larguraUtil();
    const QFont negrito = FonteArial(9, true);

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 26);
    QFont fonteTitulo(FonteArial(17, true));
    // The font is built at 17 points bold and then set to 13, so only the rest of what FonteArial
    // returns, such as family and weight, carries over.
    fonteTitulo.setPointSize(13);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte = fonteTitulo;
    Elemento &data =
        cabecalho.sistema(QStringLiteral("data"), QRectF(largura, 0, 0, 5), CampoSistema::Data);
    // The system date is printed as day/month/year with two-digit day and month, whatever the
    // report's default date format is.
    data.formato = [](const QVariant &v) {
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    };
    data.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);

    struct Coluna
    {
        QString texto;
        qreal x;
        qreal largura;
    };
    // Each Coluna feeds both its header label and the matching detail field, so headers and values
    // share x and width. VENDA takes whatever is left: with a usable width of 190 it is 30 wide.
    const Coluna cCodigo{QStringLiteral("CODIGO"), 0, 22};
    const Coluna cRef{QStringLiteral("REF."), 25, 30};
    const Coluna cProduto{QStringLiteral("PRODUTO"), 57, 90};
    const Coluna cUnd{QStringLiteral("Und"), 149, 10};
    const Coluna cVenda{QStringLiteral("VENDA"), 160, largura - 160};
    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6);
    for (const Coluna &c : {cCodigo, cRef, cProduto, cUnd, cVenda}) {
        // Label names are "col" plus the header text, e.g. "colCODIGO", so each name is unique
        // within the band.
        Elemento &e = colunas.rotulo(QStringLiteral("col") + c.texto,
                                     QRectF(c.x, 0.5, c.largura, 4.5), c.texto);
        e.fonte = negrito;
        // Only the two numeric columns are right-aligned, to match their right-aligned detail
        // fields.
        if (c.texto == QLatin1String("CODIGO") || c.texto == QLatin1String("VENDA"))
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    colunas.linhaHorizontal(QRectF(0, 5.5, largura, 0));

    Grupo &grupo = r.adicionarGrupo(QStringLiteral("CLASSE"));
    grupo.cabecalho.altura = 6;
    grupo.cabecalho
        .rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, 32, 4.5),
                QStringLiteral("CENTRO DE CUSTO : "))
        .fonte = negrito;
    grupo.cabecalho.campo(QStringLiteral("CLASSE"), QRectF(32, 1, 16, 4.5)).fonte = negrito;
    grupo.cabecalho.rotulo(QStringLiteral("grupoNome"), QRectF(50, 1, 100, 4.5), {}).fonte =
        negrito;
    // The group name is not a bound field. Before each group header prints, the label is set from
    // CLASSE_NOME of the current row, trimmed, and is empty when that value is null.
    grupo.cabecalho.antesImprimir = [](Evento &ev) {
        ev.banda->definirTexto(QStringLiteral("grupoNome"),
                               LerTexto(ev.valor(QStringLiteral("CLASSE_NOME"))));
    };
    // The footer has no elements; its 2 units only leave space after each group.
    grupo.rodape.altura = 2;

    Banda &detalhe = r.banda(TipoBanda::Detalhe, 4.2);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(cCodigo.x, 0, cCodigo.largura, 4.2))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    detalhe.campo(QStringLiteral("REFERENCIA"), QRectF(cRef.x, 0, cRef.largura, 4.2));
    detalhe.campo(QStringLiteral("NOME"), QRectF(cProduto.x, 0, cProduto.largura, 4.2));
    detalhe.campo(QStringLiteral("UNIDADE"), QRectF(cUnd.x, 0, cUnd.largura, 4.2));
    AdicionarNumero(detalhe, QStringLiteral("venda"), cVenda.x, cVenda.largura, 0, 4.2);
    // The price is not a bound field. VALOR is read as 0 when null or unreadable and written with
    // pattern #,##0.00 into the "venda" number element added above.
    detalhe.antesImprimir = [](Evento &ev) {
        MostrarNumero(*ev.banda, QStringLiteral("venda"),
                      LerNumero(ev.valor(QStringLiteral("VALOR"))), QStringLiteral("#,##0.00"));
    };
    // An empty summary band that only leaves 2 units after the last row.
    r.banda(TipoBanda::Resumo, 2);
}

TFormVenQui::~TFormVenQui()
{
    qProdutos.fechar();
    qEmpresa.fechar();
}

// The company header query opens first, then the products of the chosen group; a group code of 0
// selects every group.
void TFormVenQui::AbrirDados(int ACodigoGrupo)
{
    data::AbrirEmpresaRelatorio(*FLogon, &qEmpresa);
    data::AbrirProdutosTabelaVenda(*FLogon, &qProdutos, ACodigoGrupo);
}

relatorio::Documento TFormVenQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace relatorios
