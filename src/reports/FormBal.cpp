#include "reports/FormBal.h"

#include "app/Mascara.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

namespace {

const QString quantidade = QStringLiteral("#,##0.000");
const QString moeda = QStringLiteral("#,##0.00");

// Columns of the number part, left edge and width in mm (Letter, 195.9 mm between margins).
struct Coluna
{
    qreal x;
    qreal largura;
};
constexpr Coluna colCodigo{0, 18};
constexpr Coluna colProduto{20, 50};
constexpr Coluna colFornecedor{70, 18};
constexpr Coluna colAnterior{90, 18};
constexpr Coluna colEntradas{108, 18};
constexpr Coluna colSaidas{126, 18};
constexpr Coluna colAtual{144, 18};
constexpr Coluna colCusto{162, 15};
constexpr Coluna colTotal{177, 18.9};

constexpr qreal alturaDetalhe = 4;

} // namespace

TFormBal::TFormBal()
{
    montar();
}

void TFormBal::montar()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    PrepararRelatorio(r, QStringLiteral("Controle de Estoque - Balancete"), Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    r.dados = &FProdutos;
    r.antesImprimir = [this](Evento &ev) {
        FTotalEntradas = FTotalSaidas = 0;
        FTotalGrupo = FTotalGeral = ValorFixo();
        ev.imprimir = FProdutos.totalRegistros() > 0;
    };

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 28);
    cabecalho
        .rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0),
                QStringLiteral("Controle de Estoque - Balancete - Periodo"))
        .fonte = FonteArial(17, true);
    Elemento &pagina = cabecalho.sistema(QStringLiteral("pagina"), QRectF(r.larguraUtil(), 0, 0, 0),
                                         CampoSistema::Pagina);
    pagina.texto = QStringLiteral("Pagina ");
    pagina.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);
    cabecalho
        .rotulo(QStringLiteral("rotData"), QRectF(120, 8 + altura - 4.2, 22, 4.2),
                QStringLiteral("DATA"))
        .fonte = FonteArial(9, true);
    Elemento &data = cabecalho.sistema(
        QStringLiteral("data"), QRectF(144, 8 + altura - 4.2, 50, 4.2), CampoSistema::DataHora);
    data.formato = TextoDataHora;

    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6);
    const std::pair<QString, Coluna> titulos[] = {{QStringLiteral("CODIGO"), colCodigo},
                                                  {QStringLiteral("PRODUTO"), colProduto},
                                                  {QStringLiteral("FORNECEDOR"), colFornecedor},
                                                  {QStringLiteral("ANTERIOR"), colAnterior},
                                                  {QStringLiteral("ENTRADAS"), colEntradas},
                                                  {QStringLiteral("SAIDAS"), colSaidas},
                                                  {QStringLiteral("ATUAL"), colAtual},
                                                  {QStringLiteral("CUSTO"), colCusto},
                                                  {QStringLiteral("TOTAL"), colTotal}};
    for (const auto &[texto, c] : titulos) {
        Elemento &e =
            colunas.rotulo(QStringLiteral("col") + texto, QRectF(c.x, 0.5, c.largura, 4.5), texto);
        e.fonte = FonteArial(9, true);
        if (texto != QLatin1String("PRODUTO"))
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    colunas.linhaHorizontal(QRectF(0, 5.5, r.larguraUtil(), 0));

    Grupo &grupo = r.adicionarGrupo(QStringLiteral("CLASSE"));
    grupo.cabecalho.altura = 6;
    grupo.cabecalho
        .rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, 32, 4.5),
                QStringLiteral("CENTRO DE CUSTO : "))
        .fonte = FonteArial(9, true);
    grupo.cabecalho.campo(QStringLiteral("CLASSE"), QRectF(32, 1, 14, 4.5)).fonte =
        FonteArial(9, true);
    grupo.cabecalho.rotulo(QStringLiteral("grupoNome"), QRectF(46, 1, 100, 4.5), QString()).fonte =
        FonteArial(9, true);
    grupo.cabecalho.antesImprimir = [this](Evento &ev) {
        QString nome = LerTexto(ev.valor(QStringLiteral("GRUPO_NOME")));
        if (nome.isEmpty())
            nome = QStringLiteral("SEM GRUPO");
        ev.banda->definirTexto(QStringLiteral("grupoNome"), nome);
        FTotalEntradas = FTotalSaidas = 0;
        FTotalGrupo = ValorFixo();
    };

    Banda &detalhe = r.banda(TipoBanda::Detalhe, alturaDetalhe);
    detalhe
        .campo(QStringLiteral("CODIGO"), QRectF(colCodigo.x, 0, colCodigo.largura, alturaDetalhe))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    detalhe.rotulo(QStringLiteral("nome"),
                   QRectF(colProduto.x, 0, colProduto.largura, alturaDetalhe), QString());
    detalhe
        .campo(QStringLiteral("FORNECEDOR"),
               QRectF(colFornecedor.x, 0, colFornecedor.largura, alturaDetalhe))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    for (const auto &[nome, c] : {std::pair{QStringLiteral("anterior"), colAnterior},
                                  std::pair{QStringLiteral("entradas"), colEntradas},
                                  std::pair{QStringLiteral("saidas"), colSaidas},
                                  std::pair{QStringLiteral("atual"), colAtual},
                                  std::pair{QStringLiteral("custo"), colCusto},
                                  std::pair{QStringLiteral("total"), colTotal}})
        AdicionarNumero(detalhe, nome, c.x, c.largura, 0, alturaDetalhe);
    detalhe.antesImprimir = [this](Evento &ev) {
        const double estoque = LerNumero(ev.valor(QStringLiteral("ESTOQUE")));
        const double entrada = LerNumero(ev.valor(QStringLiteral("ENTRADA")));
        const double saida = LerNumero(ev.valor(QStringLiteral("SAIDA")));
        const double custo = LerNumero(ev.valor(QStringLiteral("CUSTO")));
        const double atual = estoque + entrada - saida;
        const ValorFixo total = ValorFixo::deDouble(atual * custo);
        Banda &b = *ev.banda;
        b.definirTexto(QStringLiteral("nome"), LerTexto(ev.valor(QStringLiteral("NOME"))).left(25));
        MostrarNumero(b, QStringLiteral("anterior"), estoque, quantidade);
        MostrarNumero(b, QStringLiteral("entradas"), entrada, quantidade);
        MostrarNumero(b, QStringLiteral("saidas"), saida, quantidade);
        MostrarNumero(b, QStringLiteral("atual"), atual, quantidade);
        MostrarNumero(b, QStringLiteral("custo"), custo, moeda);
        MostrarNumero(b, QStringLiteral("total"), total.paraDouble(), moeda);
        FTotalEntradas += entrada;
        FTotalSaidas += saida;
        FTotalGrupo += total;
        FTotalGeral += total;
    };

    grupo.rodape.altura = 6;
    grupo.rodape.linhaHorizontal(QRectF(colAnterior.x, 0.5, r.larguraUtil() - colAnterior.x, 0));
    grupo.rodape
        .rotulo(QStringLiteral("rotTotal"), QRectF(colProduto.x, 1, 30, 4.5),
                QStringLiteral("TOTAL "))
        .fonte = FonteArial(9, true);
    AdicionarNumero(grupo.rodape, QStringLiteral("totalEntradas"), colEntradas.x,
                    colEntradas.largura, 1, 4.5);
    AdicionarNumero(grupo.rodape, QStringLiteral("totalSaidas"), colSaidas.x, colSaidas.largura, 1,
                    4.5);
    AdicionarNumero(grupo.rodape, QStringLiteral("totalGrupo"), colTotal.x, colTotal.largura, 1,
                    4.5);
    grupo.rodape.antesImprimir = [this](Evento &ev) {
        Banda &b = *ev.banda;
        MostrarNumero(b, QStringLiteral("totalEntradas"), FTotalEntradas, quantidade);
        MostrarNumero(b, QStringLiteral("totalSaidas"), FTotalSaidas, quantidade);
        MostrarNumero(b, QStringLiteral("totalGrupo"), FTotalGrupo.paraDouble(), moeda);
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 8);
    resumo.linhaHorizontal(QRectF(colCusto.x, 1, r.larguraUtil() - colCusto.x, 0));
    resumo
        .rotulo(QStringLiteral("rotGeral"), QRectF(colProduto.x, 2, 40, 4.5),
                QStringLiteral("TOTAL GERAL"))
        .fonte = FonteArial(9, true);
    AdicionarNumero(resumo, QStringLiteral("totalGeral"), colTotal.x, colTotal.largura, 2, 4.5)
        .fonte = FonteArial(9, true);
    resumo.antesImprimir = [this](Evento &ev) {
        MostrarNumero(*ev.banda, QStringLiteral("totalGeral"), FTotalGeral.paraDouble(), moeda);
    };
}

void TFormBal::Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                          const QString &APeriodo)
{
    if (!AProdutos || !AProdutos->ativa())
        throw data::ErroDados(QStringLiteral("A consulta do balancete nao esta aberta."));
    if (!AEmpresa || !AEmpresa->ativa() || AEmpresa->vazia())
        throw data::ErroDados(QStringLiteral("A consulta da empresa nao esta aberta."));
    FProdutos.definir(AProdutos);
    FEmpresa.definir(AEmpresa);
    FTotalEntradas = FTotalSaidas = 0;
    FTotalGrupo = FTotalGeral = ValorFixo();
    const QString titulo = QStringLiteral("Controle de Estoque - Balancete - Periodo ") + APeriodo;
    FRelatorio.titulo = titulo;
    FRelatorio.banda(relatorio::TipoBanda::CabecalhoPagina)
        .definirTexto(QStringLiteral("titulo"), titulo);
}

relatorio::Documento TFormBal::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace relatorios
