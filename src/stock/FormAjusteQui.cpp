/*
 * Builds the printed report of a stock adjustment made from a count. The constructor lays out the
 * bands once, bound to FLinhas: company page header, column headings, detail row and summary. The
 * header label, the summary labels and the total start empty. Configurar must run before Gerar. It
 * checks the company query, refills FLinhas from the adjustment result and fills the header and
 * summary texts. Gerar then renders the report.
 */
#include "stock/FormAjusteQui.h"

#include "app/Mascara.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace estoque {

namespace {

// Display masks: three decimals for quantities, two for money.
const QString quantidade = QStringLiteral("##,##0.000");
const QString moeda = QStringLiteral("##,##0.00");
// The product name is cut to this many characters in the detail row.
constexpr int larguraNome = 34;

relatorio::Elemento &negrito(relatorio::Elemento &e)
{
    e.fonte = relatorios::FonteArial(9, true);
    return e;
}

// A report column. nome is both the data field and the element name, texto is the heading, and x
// and largura are positions in page units. A largura of 0 means the column runs to the right edge.
struct Coluna
{
    QString nome;
    QString texto;
    qreal x;
    qreal largura;
};

const Coluna cCodigo{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 0, 20};
const Coluna cProduto{QStringLiteral("NOME"), QStringLiteral("PRODUTO"), 21, 62};
const Coluna cSaldo{QStringLiteral("SALDO"), QStringLiteral("SALDO"), 84, 24};
const Coluna cContado{QStringLiteral("CONTADO"), QStringLiteral("CONTADO"), 109, 24};
const Coluna cDiferenca{QStringLiteral("DIFERENCA"), QStringLiteral("DIFERENCA"), 134, 24};
// Width 0: the value column takes what is left, largura minus 159.
const Coluna cValor{QStringLiteral("VALOR"), QStringLiteral("VALOR"), 159, 0};

} // namespace

// The field order must match the values added per row in Configurar.
TFormAjusteQui::TFormAjusteQui()
    : FLinhas({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("SALDO"),
               QStringLiteral("CONTADO"), QStringLiteral("DIFERENCA"), QStringLiteral("VALOR")})
{
    using namespace relatorio;
    using relatorios::AdicionarNumero;
    using relatorios::FonteArial;
    using relatorios::MostrarNumero;
    Relatorio &r = FRelatorio;
    relatorios::PrepararRelatorio(r, QStringLiteral("Ajuste de estoque"), Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.dados = &FLinhas;
    const qreal largura = r.larguraUtil();

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 30);
    // The returned height places the title 1.5 below the company block and the count label 10
    // below it. The label's text is set in Configurar.
    const qreal altura = relatorios::AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 0);
    cabecalho
        .rotulo(QStringLiteral("titulo"), QRectF(0, altura + 1.5, 0, 0),
                QStringLiteral("Controle de Estoque - Ajuste pela Contagem"))
        .fonte = FonteArial(17, true);
    negrito(cabecalho.rotulo(QStringLiteral("contagem"), QRectF(0, altura + 10, largura, 5), {}));

    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6);
    for (const Coluna &c : {cCodigo, cProduto, cSaldo, cContado, cDiferenca, cValor}) {
        const qreal w = c.largura > 0 ? c.largura : largura - c.x;
        Elemento &e = negrito(
            colunas.rotulo(QStringLiteral("col") + c.nome, QRectF(c.x, 0.5, w, 4.5), c.texto));
        // Columns from SALDO rightward are numeric and right-aligned.
        if (c.x >= cSaldo.x)
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    colunas.linhaHorizontal(QRectF(0, 5.5, largura, 0));

    Banda &detalhe = r.banda(TipoBanda::Detalhe, 4.4);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(cCodigo.x, 0, cCodigo.largura, 4.4));
    detalhe.rotulo(QStringLiteral("nome"), QRectF(cProduto.x, 0, cProduto.largura, 4.4), {});
    for (const Coluna &c : {cSaldo, cContado, cDiferenca, cValor})
        AdicionarNumero(detalhe, c.nome, c.x, c.largura > 0 ? c.largura : largura - c.x, 0, 4.4);
    // Runs for each row. It cuts the name, shows SALDO, CONTADO and DIFERENCA with three decimals
    // and VALOR as money.
    detalhe.antesImprimir = [](Evento &ev) {
        Banda &b = *ev.banda;
        b.definirTexto(QStringLiteral("nome"),
                       relatorios::LerTexto(ev.valor(QStringLiteral("NOME"))).left(larguraNome));
        for (const Coluna &c : {cSaldo, cContado, cDiferenca})
            MostrarNumero(b, c.nome, relatorios::LerNumero(ev.valor(c.nome)), quantidade);
        MostrarNumero(b, cValor.nome, relatorios::LerNumero(ev.valor(cValor.nome)), moeda);
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 14);
    resumo.linhaHorizontal(QRectF(0, 1, largura, 0));
    negrito(resumo.rotulo(QStringLiteral("rotTotais"), QRectF(0, 2, 120, 4.5), {}));
    negrito(resumo.rotulo(QStringLiteral("rotEntradas"), QRectF(0, 7, 120, 4.5), {}));
    // The grand total sits under the value column, out to the right edge.
    negrito(AdicionarNumero(resumo, QStringLiteral("total"), cValor.x, largura - cValor.x, 2, 4.5));
}

void TFormAjusteQui::Configurar(const ResultadoAjuste &AResultado,
                                const CabecalhoContagem &ACabecalho, const data::Consulta *AEmpresa)
{
    // Throws ErroDados when the company query is absent or not open.
    if (!AEmpresa || !AEmpresa->ativa())
        throw data::ErroDados(QStringLiteral("A consulta da empresa nao foi informada."));
    FEmpresa.definir(AEmpresa);
    // The rows are cleared first, so calling Configurar again does not accumulate rows.
    FLinhas.limpar();
    double entradas = 0;
    double saidas = 0;
    for (const LinhaAjuste &l : AResultado.Linhas) {
        FLinhas.adicionar({l.Codigo, l.Nome, l.Saldo, l.Contado, l.Diferenca, l.Valor});
        (l.Valor > 0 ? entradas : saidas) += l.Valor;
    }
    const QString dia = ACabecalho.Opcoes.Data.toString(QStringLiteral("dd/MM/yyyy"));
    FRelatorio.titulo =
        QStringLiteral("Ajuste de estoque - contagem %1 de ").arg(ACabecalho.Id) + dia;
    relatorio::Banda &cab = FRelatorio.banda(relatorio::TipoBanda::CabecalhoPagina);
    cab.definirTexto(QStringLiteral("contagem"),
                     QStringLiteral("CONTAGEM %1  -  DATA : %2  -  HISTORICO : %3")
                         .arg(ACabecalho.Id)
                         .arg(dia, HistoricoAjusteContagem));
    relatorio::Banda &resumo = FRelatorio.banda(relatorio::TipoBanda::Resumo);
    // The product count is the number of listed lines. The entry count comes separately from
    // LinhasGravadas.
    resumo.definirTexto(QStringLiteral("rotTotais"),
                        QStringLiteral("TOTAL: %1 produtos, %2 lancamentos")
                            .arg(AResultado.Linhas.size())
                            .arg(AResultado.LinhasGravadas));
    resumo.definirTexto(
        QStringLiteral("rotEntradas"),
        QStringLiteral("Entradas: %1   Saidas: %2")
            .arg(app::FormatarMascara(entradas, moeda), app::FormatarMascara(-saidas, moeda)));
    // The total shown is AResultado.TotalValor as given, not recomputed from entradas and saidas.
    relatorios::MostrarNumero(resumo, QStringLiteral("total"), AResultado.TotalValor, moeda);
}

relatorio::Documento TFormAjusteQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace estoque
