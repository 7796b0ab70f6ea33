/*
 * Lays out the general product listing once, in the constructor, and fills it later from two query
 * wrappers. The constructor builds a page header with the title, the company block and the date,
 * then a column header, a group per CLASSE value with a looked-up name, and a detail row of code,
 * name and unit. Every band reads FProdutos except the company block, which is given FEmpresa.
 * Configurar must run before Gerar so that both wrappers point at the caller's queries; Gerar only
 * asks the engine to lay the pages out.
 */
#include "reports/FormLGeral.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

namespace relatorios {

TFormLGeral::TFormLGeral()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    const QString titulo = QStringLiteral("Controle de Estoque - Listagem Geral dos Produtos");
    PrepararRelatorio(r, titulo, Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    r.dados = &FProdutos;

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 28);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte =
        FonteArial(17, true);
    // The company block starts at 8 mm and returns its height, and the DATA label and the date sit
    // on its last 4.2 mm line. With a height of 12 they land at y = 8 + 12 - 4.2 = 15.8.
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);
    cabecalho
        .rotulo(QStringLiteral("rotData"), QRectF(120, 8 + altura - 4.2, 22, 4.2),
                QStringLiteral("DATA"))
        .fonte = FonteArial(9, true);
    cabecalho
        .sistema(QStringLiteral("data"), QRectF(144, 8 + altura - 4.2, 50, 4.2),
                 CampoSistema::DataHora)
        .formato = TextoDataHora;

    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6);
    const QFont negrito = FonteArial(9, true);
    Elemento &codigo = colunas.rotulo(QStringLiteral("colCodigo"), QRectF(0, 0.5, 20, 4.5),
                                      QStringLiteral("CODIGO"));
    codigo.fonte = negrito;
    codigo.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    colunas
        .rotulo(QStringLiteral("colProduto"), QRectF(24, 0.5, 120, 4.5), QStringLiteral("PRODUTO"))
        .fonte = negrito;
    colunas
        .rotulo(QStringLiteral("colUnidade"), QRectF(150, 0.5, 30, 4.5), QStringLiteral("Unidade"))
        .fonte = negrito;
    colunas.linhaHorizontal(QRectF(0, 5.5, r.larguraUtil(), 0));

    // The group header prints the CLASSE code, with its name filled in at print time.
    Grupo &grupo = r.adicionarGrupo(QStringLiteral("CLASSE"));
    grupo.cabecalho.altura = 6;
    grupo.cabecalho
        .rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, 32, 4.5),
                QStringLiteral("CENTRO DE CUSTO : "))
        .fonte = negrito;
    grupo.cabecalho.campo(QStringLiteral("CLASSE"), QRectF(32, 1, 14, 4.5)).fonte = negrito;
    grupo.cabecalho.rotulo(QStringLiteral("grupoNome"), QRectF(46, 1, 100, 4.5), QString()).fonte =
        negrito;
    // The name comes from CLASSE_NOME of the current row; an empty name prints as "-".
    grupo.cabecalho.antesImprimir = [](Evento &ev) {
        const QString nome = LerTexto(ev.valor(QStringLiteral("CLASSE_NOME")));
        ev.banda->definirTexto(QStringLiteral("grupoNome"),
                               nome.isEmpty() ? QStringLiteral("-") : nome);
    };
    // An empty footer: a blank line after each group.
    grupo.rodape.altura = 3;

    // The code field uses the same x, width and right alignment as the CODIGO header, so values
    // sit under their title.
    Banda &detalhe = r.banda(TipoBanda::Detalhe, 4.2);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(0, 0, 20, 4.2)).alinhamento =
        Qt::AlignRight | Qt::AlignVCenter;
    detalhe.campo(QStringLiteral("NOME"), QRectF(24, 0, 124, 4.2));
    detalhe.campo(QStringLiteral("UNIDADE"), QRectF(150, 0, 30, 4.2));
}

// Both pointers are checked before either wrapper is set, so a throw leaves the form as it was.
void TFormLGeral::Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa)
{
    if (!AProdutos)
        throw data::ErroDados(QStringLiteral("A consulta de produtos nao foi informada."));
    if (!AEmpresa)
        throw data::ErroDados(QStringLiteral("A consulta da empresa nao foi informada."));
    FProdutos.definir(AProdutos);
    FEmpresa.definir(AEmpresa);
}

relatorio::Documento TFormLGeral::Gerar()
{
    // The bands read FProdutos and FEmpresa, so this relies on Configurar having run.
    return FRelatorio.gerar();
}

} // namespace relatorios
