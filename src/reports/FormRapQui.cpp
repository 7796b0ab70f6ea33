/*
 * Lays out the current-stock report with its own running sums: rows are grouped by CLASSE, and
 * each line's value is added to a group subtotal and a grand total held as ValorFixo. montar
 * builds all bands once. Configurar points FProdutos at an open query, fills the header texts and
 * resets the sums, and Gerar lays the pages out. At print time the report start resets the sums
 * and skips printing when there are no rows, each new group header starts a subtotal, and each
 * detail line alternates its shading and adds TOTAL_ITEM. The group footer and the summary print
 * the two sums. TextosEmpresaEstoque turns the first company row into the header texts Configurar
 * takes.
 */
#include "reports/FormRapQui.h"

#include "app/Mascara.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "reports/Cabecalhos.h"
#include "reports/Leitura.h"
#include "reports/Producao.h"

#include <cmath>

namespace relatorios {

namespace {

// The money mask is used for unit price, line total, subtotal and grand total; stock uses its own
// mask with up to three decimals.
const QString moeda = QStringLiteral("#,##0.00");

struct Coluna
{
    qreal x;
    qreal largura;
};
// A4 with 12 mm margins: 186 mm between them.
constexpr Coluna colCodigo{0, 22};
constexpr Coluna colProduto{23, 64};
constexpr Coluna colFornecedor{88, 40};
constexpr Coluna colEstoque{129, 20};
constexpr Coluna colUnitario{150, 17};
constexpr Coluna colTotal{168, 18};
// The last column ends at 168 + 18 = 186 mm, the full width between the margins, which the rules
// also span.
constexpr qreal largura = 186;
constexpr qreal alturaDetalhe = 4.5;

const QColor sombreado(250, 250, 250);

// definirNumero receives the masked text together with the raw value and its mask.
void mostrarNumero(relatorio::Banda &b, const QString &nome, double valor, const QString &mascara)
{
    b.definirNumero(nome, app::FormatarMascara(valor, mascara), valor, mascara);
}

} // namespace

EmpresaEstoque TextosEmpresaEstoque(const data::Consulta &empresa)
{
    // With an empty company query every field is an empty string; otherwise only the first row is
    // read.
    const auto campo = [&](const char *nome) {
        return empresa.vazia()
                   ? QString()
                   : LerTexto(empresa.linhas().front().value(QString::fromLatin1(nome)));
    };
    EmpresaEstoque e;
    e.nome = campo("EMPRESA");
    e.endereco = campo("ENDERECO");
    const QString cidade = campo("CIDADE");
    const QString estado = campo("ESTADO");
    // A dash joins city and state only when both are present; otherwise whichever one exists is
    // used alone. "Cidade" and "UF" give "Cidade - UF", while a missing city gives just "UF".
    e.cidadeEstado = !cidade.isEmpty() && !estado.isEmpty()
                         ? cidade + QStringLiteral(" - ") + estado
                         : cidade + estado;
    const QString cnpj = campo("CNPJ");
    const QString ie = campo("IESTADUAL");
    if (!cnpj.isEmpty())
        e.documento = QStringLiteral("CNPJ: ") + cnpj;
    // The IE part follows three spaces when a CNPJ is already there, giving "CNPJ: x   IE: y".
    // With neither value the line stays empty.
    if (!ie.isEmpty())
        e.documento += (e.documento.isEmpty() ? QString() : QStringLiteral("   ")) +
                       QStringLiteral("IE: ") + ie;
    return e;
}

TFormRapQui::TFormRapQui()
{
    montar();
}

void TFormRapQui::montar()
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    PrepararRelatorio(r, QStringLiteral("Relatório de estoque atual"), Papel::a4());
    r.margens = {12, 12, 12, 12};
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    r.dados = &FProdutos;
    // Runs at the start of each generation, so a second Gerar starts from zero. With no rows,
    // ev.imprimir is set to false.
    r.antesImprimir = [this](Evento &ev) {
        FTotalGrupo = FTotalGeral = ValorFixo();
        FGrupoAtual = -1;
        FLinhaAlternada = false;
        ev.imprimir = FProdutos.totalRegistros() > 0;
    };

    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 26);
    cabecalho.rotulo(QStringLiteral("empresa"), QRectF(0, 0, 110, 7), QString()).fonte =
        FonteArial(17, true);
    cabecalho.rotulo(QStringLiteral("endereco"), QRectF(0, 8, 110, 4.5), QString());
    cabecalho.rotulo(QStringLiteral("cidadeEstado"), QRectF(0, 12.5, 110, 4.5), QString());
    cabecalho.rotulo(QStringLiteral("documento"), QRectF(0, 17, 110, 4.5), QString());
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    Elemento &titulo = cabecalho.rotulo(QStringLiteral("titulo"), QRectF(112, 0, 74, 7),
                                        QStringLiteral("ESTOQUE ATUAL"));
    titulo.fonte = FonteArial(15, true);
    titulo.alinhamento = direita;
    cabecalho.rotulo(QStringLiteral("base"), QRectF(112, 8, 74, 4.5), QString()).alinhamento =
        direita;
    cabecalho.rotulo(QStringLiteral("grupo"), QRectF(112, 12.5, 74, 4.5), QString()).alinhamento =
        direita;
    Elemento &emitido = cabecalho.sistema(QStringLiteral("emitido"), QRectF(112, 17, 74, 4.5),
                                          CampoSistema::DataHora);
    emitido.texto = QStringLiteral("Emitido em: ");
    emitido.formato = TextoDataHora;
    emitido.alinhamento = direita;

    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 6.5);
    const struct
    {
        const char *texto;
        Coluna c;
        bool direita;
    } titulos[] = {{"CÓDIGO", colCodigo, false},         {"PRODUTO / SERVIÇO", colProduto, false},
                   {"FORNECEDOR", colFornecedor, false}, {"ESTOQUE", colEstoque, true},
                   {"VALOR UNIT.", colUnitario, true},   {"TOTAL", colTotal, true}};
    for (const auto &t : titulos) {
        const QString texto = QString::fromUtf8(t.texto);
        Elemento &e = colunas.rotulo(QStringLiteral("col") + texto,
                                     QRectF(t.c.x, 0.5, t.c.largura, 4.5), texto);
        e.fonte = FonteArial(9, true);
        if (t.direita)
            e.alinhamento = direita;
    }
    colunas.linhaHorizontal(QRectF(0, 5.8, largura, 0));

    Grupo &grupo = r.adicionarGrupo(QStringLiteral("CLASSE"));
    // The group header repeats on each page a group continues onto; ev.reimpressao marks those
    // repeats in the handler below.
    grupo.repetirCabecalho = true;
    grupo.cabecalho.altura = 6.5;
    grupo.cabecalho.rotulo(QStringLiteral("rotGrupo"), QRectF(0, 1, 16, 5), QStringLiteral("GRUPO"))
        .fonte = FonteArial(9, true);
    grupo.cabecalho.rotulo(QStringLiteral("linhaGrupo"), QRectF(17, 1, 150, 5), QString()).fonte =
        FonteArial(9, true);
    grupo.cabecalho.antesImprimir = [this](Evento &ev) {
        const double numero = LerNumero(ev.valor(QStringLiteral("CLASSE")));
        // CLASSE is read as a number and rounded, so 7.6 becomes 8 and prints as 0008.
        const int codigo = static_cast<int>(std::lround(numero));
        // A header printed again on a new page keeps the subtotal running. The engine decides
        // what a new group is: codes that read as the same number (NULL, '' and '0') are still
        // different groups, each with its own subtotal.
        if (!ev.reimpressao) {
            FTotalGrupo = ValorFixo();
            FGrupoAtual = codigo;
        }
        QString nome = LerTexto(ev.valor(QStringLiteral("GRUPO_NOME")));
        if (nome.isEmpty())
            nome = QStringLiteral("Sem grupo");
        // The code is zero-padded to four digits: code 12 named "Tintas" gives "0012  -  Tintas".
        ev.banda->definirTexto(
            QStringLiteral("linhaGrupo"),
            QStringLiteral("%1  -  %2").arg(codigo, 4, 10, QLatin1Char('0')).arg(nome));
    };

    Banda &detalhe = r.banda(TipoBanda::Detalhe, alturaDetalhe);
    detalhe.campo(QStringLiteral("CODIGO"),
                  QRectF(colCodigo.x, 0, colCodigo.largura, alturaDetalhe));
    detalhe.campo(QStringLiteral("NOME"),
                  QRectF(colProduto.x, 0, colProduto.largura, alturaDetalhe));
    detalhe.campo(QStringLiteral("FORNECEDOR_NOME"),
                  QRectF(colFornecedor.x, 0, colFornecedor.largura, alturaDetalhe));
    for (const auto &[nome, c] : {std::pair{QStringLiteral("estoque"), colEstoque},
                                  std::pair{QStringLiteral("unitario"), colUnitario},
                                  std::pair{QStringLiteral("total"), colTotal}})
        AdicionarNumero(detalhe, nome, c.x, c.largura, 0, alturaDetalhe);
    detalhe.antesImprimir = [this](Evento &ev) {
        Banda &b = *ev.banda;
        // The first line of the report and every second one after it are shaded, across groups.
        FLinhaAlternada = !FLinhaAlternada;
        b.fundo = FLinhaAlternada ? sombreado : QColor(); // white paper
        // Stock is shown but never summed. The line total is read from TOTAL_ITEM rather than
        // computed from stock and unit price, so the printed total is whatever the query supplies.
        const double saldo = LerNumero(ev.valor(QStringLiteral("ESTGERAL")));
        const ValorFixo unitario =
            ValorFixo::deDouble(LerNumero(ev.valor(QStringLiteral("VALOR_UNITARIO"))));
        const ValorFixo total =
            ValorFixo::deDouble(LerNumero(ev.valor(QStringLiteral("TOTAL_ITEM"))));
        mostrarNumero(b, QStringLiteral("estoque"), saldo, QStringLiteral("#,##0.###"));
        mostrarNumero(b, QStringLiteral("unitario"), unitario.paraDouble(), moeda);
        mostrarNumero(b, QStringLiteral("total"), total.paraDouble(), moeda);
        // Every printed line adds to both sums; the footer and the summary only read them.
        FTotalGrupo += total;
        FTotalGeral += total;
    };

    grupo.rodape.altura = 7;
    // The rule runs from the unit-price column to the right edge, 186 - 150 = 36 mm, over
    // "Subtotal" and its value.
    grupo.rodape.linhaHorizontal(QRectF(colUnitario.x, 0.5, largura - colUnitario.x, 0));
    grupo.rodape
        .rotulo(QStringLiteral("rotSubtotal"), QRectF(colUnitario.x, 1, colUnitario.largura, 4.5),
                QStringLiteral("Subtotal"))
        .fonte = FonteArial(9, true);
    AdicionarNumero(grupo.rodape, QStringLiteral("subtotal"), colTotal.x, colTotal.largura, 1, 4.5)
        .fonte = FonteArial(9, true);
    // Prints the subtotal gathered from this group's lines since its header reset it.
    grupo.rodape.antesImprimir = [this](Evento &ev) {
        mostrarNumero(*ev.banda, QStringLiteral("subtotal"), FTotalGrupo.paraDouble(), moeda);
    };

    Banda &resumo = r.banda(TipoBanda::Resumo, 16);
    resumo.linhaHorizontal(QRectF(0, 1, largura, 0), 0.4);
    resumo
        .rotulo(QStringLiteral("rotTotal"), QRectF(0, 3, 100, 6),
                QStringLiteral("VALOR TOTAL DO ESTOQUE"))
        .fonte = FonteArial(13, true);
    AdicionarNumero(resumo, QStringLiteral("totalGeral"), 126, 60, 3, 6).fonte =
        FonteArial(15, true);
    resumo.rotulo(QStringLiteral("nota"), QRectF(0, 10, 120, 4.5),
                  QStringLiteral("Soma dos itens apresentados neste relatório"));
    // Prints the sum of every line printed in this generation.
    resumo.antesImprimir = [this](Evento &ev) {
        mostrarNumero(*ev.banda, QStringLiteral("totalGeral"), FTotalGeral.paraDouble(), moeda);
    };

    Banda &rodape = r.banda(TipoBanda::RodapePagina, 6);
    rodape.linhaHorizontal(QRectF(0, 0.5, largura, 0));
    rodape.rotulo(QStringLiteral("rodape"), QRectF(0, 1, 120, 4.5),
                  QStringLiteral("Relatório gerencial de estoque  |  Mirtelo"));
    Elemento &pagina =
        rodape.sistema(QStringLiteral("pagina"), QRectF(146, 1, 40, 4.5), CampoSistema::Pagina);
    pagina.texto = QStringLiteral("Página ");
    pagina.alinhamento = direita;
}

void TFormRapQui::Configurar(const data::Consulta *AProdutos, const QString &AEmpresa,
                             const QString &AEndereco, const QString &ACidadeEstado,
                             const QString &ADocumento, const QString &ATipoValor,
                             const QString &AFiltroGrupo)
{
    if (!AProdutos)
        throw data::ErroDados(QStringLiteral("A consulta de produtos não foi informada."));
    // Beyond the null check, the query must already be open; nothing is set when either check
    // fails.
    if (!AProdutos->ativa())
        throw data::ErroDados(QStringLiteral("A consulta de produtos não está aberta."));
    FProdutos.definir(AProdutos);
    relatorio::Banda &c = FRelatorio.banda(relatorio::TipoBanda::CabecalhoPagina);
    // A blank or whitespace-only name prints as "Empresa não informada"; any other name is used
    // untrimmed.
    c.definirTexto(QStringLiteral("empresa"), AEmpresa.trimmed().isEmpty()
                                                  ? QStringLiteral("Empresa não informada")
                                                  : AEmpresa);
    c.definirTexto(QStringLiteral("endereco"), AEndereco);
    c.definirTexto(QStringLiteral("cidadeEstado"), ACidadeEstado);
    c.definirTexto(QStringLiteral("documento"), ADocumento);
    c.definirTexto(QStringLiteral("base"), QStringLiteral("Base de valor: ") + ATipoValor);
    c.definirTexto(QStringLiteral("grupo"), QStringLiteral("Grupo: ") + AFiltroGrupo);
    // The sums are reset here as well as in the report's antesImprimir, so they start clean
    // whichever runs first.
    FTotalGrupo = FTotalGeral = ValorFixo();
    FGrupoAtual = -1;
    FLinhaAlternada = false;
}

relatorio::Documento TFormRapQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace relatorios
