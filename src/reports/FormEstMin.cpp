/*
 * Builds two stock reports and their screens. TFormMinQui lays out the minimum stock report once
 * in its constructor, and Configurar later binds it to the product and company queries.
 * TFormEstMin owns the product query: its abrirDados opens it for the chosen group and day, and
 * montarRelatorio then configures and generates the report. TFormDatValidQ instead owns its
 * company and product queries and opens them itself. TFormDatValid creates one per run in
 * abrirDados, keeps it only when products were found, and releases it right after Gerar in
 * montarRelatorio. Both layouts share the class group band and the column-title band built by the
 * anonymous-namespace helpers.
 */
#include "reports/FormEstMin.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "platform/Relogio.h"
#include "reports/Cabecalhos.h"
#include "reports/Producao.h"

#include <QComboBox>
#include <QDateEdit>

namespace relatorios {

namespace {

// Group header "CENTRO DE CUSTO : " and the group code, as both forms print it.
void adicionarGrupoClasse(relatorio::Relatorio &r)
{
    // Groups on the CLASSE field; the header prints the bold label and then the field's value at x
    // 32, just right of the 32 wide label.
    relatorio::Grupo &grupo = r.adicionarGrupo(QStringLiteral("CLASSE"));
    grupo.cabecalho.altura = 6;
    grupo.cabecalho
        .rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, 32, 4.5),
                QStringLiteral("CENTRO DE CUSTO : "))
        .fonte = FonteArial(9, true);
    grupo.cabecalho.campo(QStringLiteral("CLASSE"), QRectF(32, 1, 20, 4.5)).fonte =
        FonteArial(9, true);
    grupo.rodape.altura = 3; // an empty band: spacing after each group
}

// Each tuple is title, x, width and right alignment; the element name is "col" plus the title, and
// the titles sit 0.5 below the top of the 6 high band.
void adicionarColunas(relatorio::Relatorio &r,
                      const std::vector<std::tuple<QString, qreal, qreal, bool>> &colunas)
{
    relatorio::Banda &banda = r.banda(relatorio::TipoBanda::CabecalhoColunas, 6);
    for (const auto &[texto, x, largura, direita] : colunas) {
        relatorio::Elemento &e =
            banda.rotulo(QStringLiteral("col") + texto, QRectF(x, 0.5, largura, 4.5), texto);
        e.fonte = FonteArial(9, true);
        if (direita)
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    // The rule under the titles runs across the whole usable width at y 5.5, the bottom of the
    // title boxes.
    banda.linhaHorizontal(QRectF(0, 5.5, r.larguraUtil(), 0));
}

// Quantities and costs through their masks: a field's plain text of a double may come out
// in exponent form.
const QString quantidade = QStringLiteral("#,##0.000");
// Costs keep two decimals where quantities keep three.
const QString custo = QStringLiteral("#,##0.00");

} // namespace

TFormMinQui::TFormMinQui()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    const QString titulo = QStringLiteral("Controle de Estoque - Estoque Minimo");
    PrepararRelatorio(r, titulo, Papel::carta());
    r.zoomInicial = ModoZoom::LarguraPagina;
    // This report offers no PDF.
    r.formatos = static_cast<int>(Formato::Texto) | static_cast<int>(Formato::Rtf) |
                 static_cast<int>(Formato::Xlsx);
    // FProdutos receives its query only in Configurar, so Configurar has to run before Gerar.
    r.dados = &FProdutos;

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 26);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte =
        FonteArial(17, true);
    // The company block starts 8 below the top of the 26 high page header, under the title.
    AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);

    // These titles sit over the detail fields at the same x and width below, so moving a column
    // means changing both lists.
    adicionarColunas(r, {{QStringLiteral("CODIGO"), 0, 18, false},
                         {QStringLiteral("PRODUTO"), 20, 70, false},
                         {QStringLiteral("Und"), 92, 10, false},
                         {QStringLiteral("ATUAL"), 104, 18, true},
                         {QStringLiteral("MINIMO"), 124, 18, true},
                         {QStringLiteral("CUSTO"), 144, 18, true}});
    adicionarGrupoClasse(r);

    Banda &detalhe = r.banda(TipoBanda::Detalhe, 5);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(0, 0, 18, 4.5));
    detalhe.campo(QStringLiteral("NOME"), QRectF(20, 0, 70, 4.5));
    detalhe.campo(QStringLiteral("UNIDADE"), QRectF(92, 0, 10, 4.5));
    // The three numeric fields share width 18 and right alignment and differ only in field, x and
    // mask; ESTGERAL is the balance printed under the ATUAL title.
    for (const auto &[campo, x, mascara] :
         {std::tuple{QStringLiteral("ESTGERAL"), qreal(104), quantidade},
          std::tuple{QStringLiteral("MINIMO"), qreal(124), quantidade},
          std::tuple{QStringLiteral("CUSTO"), qreal(144), custo}}) {
        Elemento &e = detalhe.campo(campo, QRectF(x, 0, 18, 4.5), mascara);
        e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    // Where the buyer writes the quantity to order.
    detalhe.linhaHorizontal(QRectF(166, 4.2, r.larguraUtil() - 166, 0));
}

void TFormMinQui::Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                             const QString &ADataReferencia, const QString &AGrupo)
{
    // Both pointers are checked before anything is bound, so a throw leaves the form as it was.
    if (!AProdutos)
        throw data::ErroDados(QStringLiteral("A consulta de produtos nao foi informada."));
    if (!AEmpresa)
        throw data::ErroDados(QStringLiteral("A consulta da empresa nao foi informada."));
    FProdutos.definir(AProdutos);
    FEmpresa.definir(AEmpresa);
    // The title joins the day text and the group text with " - ", replacing the title set by
    // PrepararRelatorio.
    FRelatorio.titulo =
        QStringLiteral("Estoque minimo em ") + ADataReferencia + QStringLiteral(" - ") + AGrupo;
}

relatorio::Documento TFormMinQui::Gerar()
{
    return FRelatorio.gerar();
}

TFormEstMin::TFormEstMin(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(logon, pai, QStringLiteral("Relatorio de estoque minimo"),
                          QStringLiteral("Produtos com saldo abaixo da quantidade minima "
                                         "definida"),
                          QStringLiteral("Configure a emissao do relatorio"),
                          QStringLiteral("Escolha o grupo e a data base para calcular o saldo em "
                                         "estoque."))
{
    data::AbrirGruposListagemGeral(*FLogon, &qGrupos);
    // The list is filled from qGrupos, opened on the line above.
    cbGrupo = adicionarLista(QStringLiteral("Grupo de produtos"), QStringLiteral("Todos os grupos"),
                             qGrupos, TextoEntradaSeisDigitos);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    // The reference day starts at today from the platform clock, and every change calls
    // opcoesAlteradas like the other options.
    dtReferencia = new QDateEdit(platform::Relogio::hoje(), corpo());
    dtReferencia->setObjectName(QStringLiteral("dtReferencia"));
    dtReferencia->setCalendarPopup(true);
    dtReferencia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(dtReferencia, &QDateEdit::dateChanged, this, &TFormEstMin::opcoesAlteradas);
    adicionarLinha(QStringLiteral("Data base"), dtReferencia);
    definirFocoInicial(cbGrupo);
    Grafia grafia;
    grafia.destino = QStringLiteral("  Destino do relatorio  ");
    grafia.resumo = QStringLiteral("Resumo da selecao");
    concluirMontagem(QStringLiteral("Selecione as opcoes e pressione Ctrl+Enter para gerar."),
                     grafia);
}

TFormEstMin::~TFormEstMin()
{
    qProdutos.fechar();
    qGrupos.fechar();
}

QString TFormEstMin::textoGrupo() const
{
    return codigoSelecionado(cbGrupo) == 0 ? QStringLiteral("Todos os grupos")
                                           : cbGrupo->currentText();
}

QStringList TFormEstMin::linhasResumo() const
{
    return {QStringLiteral("Grupo: ") + textoGrupo(),
            QStringLiteral("Data base: ") +
                dtReferencia->date().toString(QStringLiteral("dd/MM/yyyy"))};
}

TextosGeracao TFormEstMin::textos() const
{
    return {QStringLiteral("Consultando produtos abaixo do minimo..."),
            QStringLiteral("Nenhum produto abaixo do minimo foi encontrado."),
            QStringLiteral("Nao existem produtos abaixo do estoque minimo para as opcoes "
                           "selecionadas."),
            QStringLiteral("Preparando o relatorio..."),
            QStringLiteral("Relatorio concluido."),
            QStringLiteral("Nao foi possivel gerar o relatorio."),
            QStringLiteral("Nao foi possivel gerar o relatorio de estoque minimo.")};
}

bool TFormEstMin::abrirDados()
{
    data::AbrirProdutosEstoqueMinimo(*FLogon, &qProdutos, dtReferencia->dateTime(),
                                     codigoSelecionado(cbGrupo));
    // False when no product is below its minimum for the day and group.
    return !qProdutos.vazia();
}

relatorio::Documento TFormEstMin::montarRelatorio(const data::Consulta &empresa)
{
    // The report form lives only for this call; qProdutos and empresa stay open until Gerar
    // returns.
    TFormMinQui relatorio;
    relatorio.Configurar(&qProdutos, &empresa,
                         dtReferencia->date().toString(QStringLiteral("dd/MM/yyyy")), textoGrupo());
    return relatorio.Gerar();
}

TFormDatValidQ::TFormDatValidQ(data::TLogon &logon) : FLogon(logon)
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    const QString titulo =
        QStringLiteral("Controle de Estoque - Relatório produtos com validade vencida");
    PrepararRelatorio(r, titulo, Papel::carta());
    r.zoomInicial = ModoZoom::Cem;
    r.formatos = todosFormatos;
    r.dados = &FProdutos;

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 28);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte =
        FonteArial(17, true);
    // AdicionarCabecalhoEmpresa returns the company block height, and DATA and the date-time sit
    // on its last 4.2 line; e.g. a height of 18 puts them at 8 + 18 - 4.2 = 21.8, inside the 28
    // high band.
    const qreal altura = AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8);
    cabecalho
        .rotulo(QStringLiteral("rotData"), QRectF(120, 8 + altura - 4.2, 22, 4.2),
                QStringLiteral("DATA"))
        .fonte = FonteArial(9, true);
    cabecalho
        .sistema(QStringLiteral("data"), QRectF(144, 8 + altura - 4.2, 50, 4.2),
                 CampoSistema::DataHora)
        .formato = TextoDataHora;

    adicionarColunas(r, {{QStringLiteral("CODIGO"), 0, 18, false},
                         {QStringLiteral("PRODUTO"), 20, 90, false},
                         {QStringLiteral("Unidade"), 112, 16, false},
                         {QStringLiteral("Validade"), 130, 18, false},
                         {QStringLiteral("Estoque"), 150, 20, true}});
    adicionarGrupoClasse(r);

    // Detail rows are 4.2 high here against 5 in the minimum stock report, matching the field
    // rectangles.
    Banda &detalhe = r.banda(TipoBanda::Detalhe, 4.2);
    detalhe.campo(QStringLiteral("CODIGO"), QRectF(0, 0, 18, 4.2));
    detalhe.campo(QStringLiteral("NOME"), QRectF(20, 0, 90, 4.2));
    detalhe.campo(QStringLiteral("UNIDADE"), QRectF(112, 0, 16, 4.2));
    // The expiry day prints with a two-digit year through this formatter instead of the raw value.
    detalhe.campo(QStringLiteral("VALIDADE"), QRectF(130, 0, 18, 4.2)).formato =
        [](const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM/yy")); };
    Elemento &estoque =
        detalhe.campo(QStringLiteral("ESTOQUE"), QRectF(150, 0, 20, 4.2), quantidade);
    estoque.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
}

TFormDatValidQ::~TFormDatValidQ()
{
    qEmpresa.fechar();
    qProdutos.fechar();
}

bool TFormDatValidQ::AbrirDados(const QDate &ADataReferencia)
{
    // The company query is reopened on every call, before the products; only the products query
    // decides the return value.
    data::AbrirEmpresaRelatorio(FLogon, &qEmpresa);
    data::AbrirProdutosValidade(FLogon, &qProdutos, QDateTime(ADataReferencia, QTime()));
    return !qProdutos.vazia();
}

relatorio::Documento TFormDatValidQ::Gerar()
{
    return FRelatorio.gerar();
}

TFormDatValid::TFormDatValid(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioSimples(pai, QStringLiteral("Relatório por data de validade"),
                           QStringLiteral("Produtos com validade até a data informada e saldo"),
                           QStringLiteral(" Destino "),
                           {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}),
      FLogon(data::TLogon::Exigir(logon))
{
    adicionarOrientacao(QStringLiteral("Opções do relatório"),
                        QStringLiteral("Informe a data limite para listar os produtos com "
                                       "validade e saldo."));
    adicionarCampoData(QStringLiteral("Data de verificacao"), platform::Relogio::hoje());
    // Starts on the second destination, "Video/Impressora"; imprimirDireto is true only for option
    // 0.
    definirOpcao(1);
}

TFormDatValid::~TFormDatValid() = default;

bool TFormDatValid::abrirDados(int, const QDate &data)
{
    // Each run builds a fresh form, so no queries or layout state carry over from a previous run.
    FRelatorio = std::make_unique<TFormDatValidQ>(FLogon);
    if (FRelatorio->AbrirDados(data))
        return true;
    // With no products the form is destroyed here, its destructor closing both queries, and
    // FRelatorio is left empty.
    FRelatorio.reset();
    return false;
}

relatorio::Documento TFormDatValid::montarRelatorio()
{
    // Needs abrirDados to have returned true just before, since FRelatorio is dereferenced without
    // a check; the form is released only after the document is built.
    relatorio::Documento documento = FRelatorio->Gerar();
    FRelatorio.reset();
    return documento;
}

QString TFormDatValid::mensagemVazia() const
{
    return QStringLiteral("Nenhum produto com validade e saldo foi encontrado.");
}

} // namespace relatorios
