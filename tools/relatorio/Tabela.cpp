/*
 * Builds the list of reports the command-line report tool offers and the producer behind each one.
 * Each producer reads its options from the Contexto and fills a Consulta through a data, compras
 * or estoque routine. It stops with NadaParaImprimir when nothing is found, or with ValorRecusado
 * for an unknown client or product. Otherwise it configures the report form and returns what Gerar
 * lays out. Helpers in the anonymous namespace turn option codes into the heading texts the
 * screens show. TabelaRelatorios builds the list once, appends the entries from
 * RelatoriosEtiquetasExportacao, and hands back the same vector on every later call.
 */
#include "relatorio/Tabela.h"

#include "relatorio/TabelaEtiquetas.h"

#include "data/Empresa.h"
#include "data/Logon.h"
#include "data/LogonEstoque.h"
#include "data/LogonRelatorios.h"
#include "data/Produtos.h"
#include "data/Sessao.h"
#include "platform/Relogio.h"
#include "purchasing/DadosCompras.h"
#include "purchasing/FormCompraQui.h"
#include "purchasing/FormResumo.h"
#include "purchasing/FormSugestaoQui.h"
#include "reports/DadosEstoqueAtual.h"
#include "reports/FormBal.h"
#include "reports/FormBalCenQui.h"
#include "reports/FormEntSaiRel.h"
#include "reports/FormEstMin.h"
#include "reports/FormFicQui.h"
#include "reports/FormImpRap.h"
#include "reports/FormInvQui.h"
#include "reports/FormKitQui.h"
#include "reports/FormLGeral.h"
#include "reports/FormListaCadastro.h"
#include "reports/FormLogs.h"
#include "reports/FormRapQui.h"
#include "reports/FormVenQui.h"
#include "reports/Producao.h"
#include "stock/DadosKits.h"
#include "stock/FormInve.h"

#include <optional>

namespace relatorios::cli {

namespace {

// Kits are stored under codes of at most 10 characters.
constexpr int TamanhoCodigoKit = 10;

// The screens' "nothing found" ends the work the same way here: no file.
void exigirLinhas(const data::Consulta &dados, const QString &mensagemVazia)
{
    // Throwing here leaves the producer before its form is configured, so Gerar is never reached
    // and no document is returned.
    if (dados.vazia())
        throw NadaParaImprimir(mensagemVazia);
}

// Built from the inicio and fim date options; the same heading text serves the balance, supplier,
// cost centre, client, movement and product card reports.
QString periodo(const Contexto &c)
{
    return TextoPeriodo(c.opcoes.data(QStringLiteral("inicio")),
                        c.opcoes.data(QStringLiteral("fim")));
}

// The row of a choice list whose code an option names, as the screens' lists write it; an
// empty text for code 0 or a code the list does not hold.
std::optional<QString> entradaDaLista(Contexto &c, const QString &opcao,
                                      void (*abrirLista)(data::TLogon &, data::Consulta *),
                                      const std::function<QString(int, const QString &)> &entrada)
{
    // Code 0 gets no special treatment here; it is looked up like any other code, so callers that
    // want an "all" text must test it before calling.
    const int codigo = c.opcoes.inteiro(opcao);
    data::Consulta linhas;
    // The whole list is opened on every call and filtered in memory, not by the query.
    abrirLista(c.logon, &linhas);
    // The scan returns at the first row whose CODIGO matches, so with duplicate codes the first
    // row's NOME is used.
    for (const QSqlRecord &r : linhas.linhas())
        if (r.value(QStringLiteral("CODIGO")).toInt() == codigo)
            return entrada(codigo, r.value(QStringLiteral("NOME")).toString());
    // Returning nullopt lets each caller decide: textoGrupo and saidasCentroCusto fall back to an
    // entry with an empty name, while movimentoCliente refuses the client.
    return std::nullopt;
}

// The chosen group as the screens' lists write it, or their "all" text for code 0.
QString textoGrupo(Contexto &c, const std::function<QString(int, const QString &)> &entrada)
{
    const int codigo = c.opcoes.inteiro(QStringLiteral("grupo"));
    // Testing for 0 first means "all groups" needs no database query.
    if (codigo == 0)
        return QStringLiteral("Todos os grupos");
    // value_or takes its argument by value, so the fallback entry(codigo, empty name) is built
    // even when the row is found. For example, group 7 missing from the list prints whatever
    // entrada makes of 7 and an empty name.
    return entradaDaLista(c, QStringLiteral("grupo"), &data::AbrirGruposBalancete, entrada)
        .value_or(entrada(codigo, QString()));
}

relatorio::Documento balancete(Contexto &c)
{
    data::Consulta dados;
    const data::Consulta &empresa = c.empresa();
    // The query receives the period as date-times, while the heading uses the plain dates from
    // periodo.
    data::AbrirBalanceteMensal(c.logon, &dados, c.opcoes.dataHora(QStringLiteral("inicio")),
                               c.opcoes.dataHora(QStringLiteral("fim")),
                               c.opcoes.inteiro(QStringLiteral("grupo")));
    exigirLinhas(dados, QStringLiteral("Nao existem produtos para as opcoes selecionadas."));
    TFormBal form;
    form.Configurar(&dados, &empresa, periodo(c));
    return form.Gerar();
}

relatorio::Documento saldoFornecedor(Contexto &c)
{
    data::Consulta dados;
    const data::Consulta &empresa = c.empresa();
    // fornecedor defaults to 0, which the option's help describes as every supplier; the value is
    // passed on unchanged.
    data::AbrirBalanceteFornecedor(c.logon, &dados, c.opcoes.dataHora(QStringLiteral("inicio")),
                                   c.opcoes.dataHora(QStringLiteral("fim")),
                                   c.opcoes.inteiro(QStringLiteral("fornecedor")));
    exigirLinhas(dados, QStringLiteral("Nao existem produtos para as opcoes selecionadas."));
    TFormBalFor form;
    form.Configurar(&dados, &empresa, periodo(c));
    return form.Gerar();
}

relatorio::Documento saidasCentroCusto(Contexto &c)
{
    // A centre of 0 takes the fixed "all" text without opening the list; any other code takes the
    // list's row or the fallback entry.
    const int centro = c.opcoes.inteiro(QStringLiteral("centro"));
    // base is the position of the chosen word in opcaoBaseValor's list (custo 0, venda 1, medio
    // 2), and it goes both to the query and to TextoBaseValor for the heading.
    const int base = c.opcoes.escolha(QStringLiteral("valor"));
    const QString texto = centro == 0
                              ? QStringLiteral("Todos os centros de custo")
                              : entradaDaLista(c, QStringLiteral("centro"),
                                               &data::AbrirCentrosCustoBalancete, TextoEntrada)
                                    .value_or(TextoEntrada(centro, QString()));
    const data::Consulta &empresa = c.empresa();
    data::Consulta dados;
    data::AbrirSaidasCentroCusto(c.logon, &dados, c.opcoes.dataHora(QStringLiteral("inicio")),
                                 c.opcoes.dataHora(QStringLiteral("fim")), centro, base);
    exigirLinhas(dados, QStringLiteral("Nao existem produtos para as opcoes selecionadas."));
    TFormBalCenQui form;
    form.Configurar(&dados, &empresa, periodo(c), texto, TextoBaseValor(base));
    return form.Gerar();
}

relatorio::Documento movimentoCliente(Contexto &c)
{
    // Same base positions as in saidasCentroCusto, since both reports use opcaoBaseValor.
    const int base = c.opcoes.escolha(QStringLiteral("valor"));
    // The screen offers only the clients of the register.
    const std::optional<QString> cliente = entradaDaLista(
        c, QStringLiteral("cliente"), &data::AbrirClientesBalancete, TextoEntradaCliente);
    // An unknown client is refused with ValorRecusado, not NadaParaImprimir, and the check runs
    // before any movement query.
    if (!cliente)
        throw ValorRecusado(QStringLiteral("Cliente nao localizado."));
    const data::Consulta &empresa = c.empresa();
    data::Consulta dados;
    data::AbrirMovimentosCliente(c.logon, &dados, c.opcoes.dataHora(QStringLiteral("inicio")),
                                 c.opcoes.dataHora(QStringLiteral("fim")),
                                 c.opcoes.inteiro(QStringLiteral("cliente")), base);
    exigirLinhas(dados, QStringLiteral("Nao existem produtos para as opcoes selecionadas."));
    TFormBalCliQui form;
    form.Configurar(&dados, &empresa, periodo(c), *cliente, TextoBaseValor(base));
    return form.Gerar();
}

Opcao opcaoBaseValor()
{
    // The word order fixes the positions that escolha returns. No default position is passed, so
    // custo, the first word, is the one the help names as the default.
    return OpcaoEscolha(
        QStringLiteral("valor"),
        QStringLiteral("valor de custo, de venda ou custo médio (padrão: custo)"),
        {QStringLiteral("custo"), QStringLiteral("venda"), QStringLiteral("medio")});
}

relatorio::Documento log(Contexto &c)
{
    // The company data must be loaded before Sessao().DadosEmpresa.Nome is read below; otherwise
    // that name would not come from this logon.
    data::CarregarDadosEmpresa(c.logon);
    // quantidade is the position in its list: 0 for the last 100 records, 1 for the last 200, 2
    // for all.
    return GerarRelatorioLog(c.logon, c.opcoes.escolha(QStringLiteral("quantidade")),
                             data::Sessao().DadosEmpresa.Nome);
}

relatorio::Documento estoqueAtual(Contexto &c)
{
    // This report's valor option lists only custo and venda, with default position 1, so base is 0
    // or 1 before the cast to BaseEstoqueAtual.
    const int base = c.opcoes.escolha(QStringLiteral("valor"));
    // The company record is turned into separate texts here because this form takes name, address,
    // city and document as strings, not the Consulta.
    const EmpresaEstoque e = TextosEmpresaEstoque(c.empresa());
    // Uses TFormImpRap's own entry format for the group, unlike the six-digit format of
    // inventario, contagem and minimo.
    const QString grupo = textoGrupo(c, TFormImpRap::EntradaGrupo);
    data::Consulta dados;
    AbrirEstoqueAtual(c.logon, &dados, c.opcoes.inteiro(QStringLiteral("grupo")),
                      static_cast<BaseEstoqueAtual>(base));
    exigirLinhas(dados,
                 QStringLiteral("Não existem itens com estoque para as opções selecionadas."));
    TFormRapQui form;
    form.Configurar(&dados, e.nome, e.endereco, e.cidadeEstado, e.documento,
                    TFormImpRap::PalavraBase(base), grupo);
    return form.Gerar();
}

relatorio::Documento pedidoCompras(Contexto &c)
{
    const int pedido = c.opcoes.inteiro(QStringLiteral("pedido"));
    compras::DadosImpressaoPedido dados = compras::LerPedidoImpressao(c.logon, pedido);
    // A Codigo of 0 or less marks an order that was not read. The option's default 0 goes to the
    // lookup like any other number.
    if (dados.Codigo <= 0)
        throw NadaParaImprimir(QStringLiteral("O pedido %1 nao foi encontrado.").arg(pedido));
    // dados is moved into the form and not touched again.
    compras::TFormCompraQui form(std::move(dados));
    return form.Gerar();
}

relatorio::Documento resumoCompras(Contexto &c)
{
    data::CarregarDadosEmpresa(c.logon);
    data::Consulta dados;
    relatorio::Documento documento;
    // GerarResumoCompras fills documento itself and reports an empty period by returning false, so
    // no form is configured here.
    if (!compras::GerarResumoCompras(c.logon, dados, c.opcoes.data(QStringLiteral("inicio")),
                                     c.opcoes.data(QStringLiteral("fim")),
                                     data::Sessao().DadosEmpresa.Nome, documento))
        throw NadaParaImprimir(QStringLiteral("Nao existem compras para o periodo informado."));
    return documento;
}

relatorio::Documento inventario(Contexto &c)
{
    // Here valor lists medio, custo and venda, so the positions differ from opcaoBaseValor: 0 is
    // the average cost. CampoValor and NomeValor map the same position to a field and its heading.
    const int base = c.opcoes.escolha(QStringLiteral("valor"));
    const QDate dia = c.opcoes.data(QStringLiteral("data"));
    const data::Consulta &empresa = c.empresa();
    data::Consulta dados;
    // The day is widened to a date-time with a default QTime for the query, and the plain date
    // goes to the form's heading.
    data::AbrirInventarioEstoque(c.logon, &dados, QDateTime(dia, QTime()),
                                 c.opcoes.inteiro(QStringLiteral("grupo")));
    exigirLinhas(dados, QStringLiteral("Nao existem produtos para as opcoes selecionadas."));
    TFormInvQui form;
    form.Configurar(&dados, &empresa, textoGrupo(c, TextoEntradaSeisDigitos),
                    estoque::TFormInve::CampoValor(base), estoque::TFormInve::NomeValor(base), dia);
    return form.Gerar();
}

relatorio::Documento contagem(Contexto &c)
{
    const int filtro = c.opcoes.escolha(QStringLiteral("filtro"));
    const int ordem = c.opcoes.escolha(QStringLiteral("ordem"));
    const data::Consulta &empresa = c.empresa();
    data::Consulta dados;
    data::AbrirProdutosContagemEstoque(c.logon, &dados, c.opcoes.inteiro(QStringLiteral("grupo")),
                                       filtro == 0, ordem == 0);
    exigirLinhas(dados, QStringLiteral("Nao existem produtos para as opcoes selecionadas."));
    TFormConQui form;
    form.Configurar(&dados, &empresa, textoGrupo(c, TextoEntradaSeisDigitos),
                    estoque::TFormContar::NomeFiltro(filtro),
                    estoque::TFormContar::NomeOrdem(ordem));
    return form.Gerar();
}

relatorio::Documento tabelaVenda(Contexto &c)
{
    // The form opens its own data through the logon, so emptiness is read from the form after
    // AbrirDados rather than through exigirLinhas.
    TFormVenQui form(&c.logon);
    form.AbrirDados(c.opcoes.inteiro(QStringLiteral("grupo")));
    if (form.vazio())
        throw NadaParaImprimir(
            QStringLiteral("Nenhum produto foi encontrado para o grupo selecionado."));
    return form.Gerar();
}

relatorio::Documento kits(Contexto &c)
{
    const data::Consulta &empresa = c.empresa();
    data::Consulta dados;
    // No emptiness check follows, so an empty kit list still produces a document.
    estoque::AbrirListagemKits(c.logon, dados);
    TFormKitQui form;
    form.Configurar(&dados, &empresa);
    return form.Gerar();
}

relatorio::Documento fichaTecnica(Contexto &c)
{
    // The typed code is trimmed and upper-cased before it is compared with the stored kit codes,
    // so " ab1 " matches AB1.
    const QString codigo = c.opcoes.texto(QStringLiteral("kit")).trimmed().toUpper();
    QString nome;
    bool achou = false;
    // The loop does not stop at a match, so if codes repeat, the name of the last matching kit is
    // used.
    for (const estoque::Kit &k : estoque::LerKits(c.logon))
        if (k.Codigo == codigo) {
            nome = k.Nome;
            achou = true;
        }
    if (!achou)
        throw NadaParaImprimir(QStringLiteral("Kit nao localizado"));
    const data::Consulta &empresa = c.empresa();
    data::Consulta dados;
    estoque::AbrirFichaTecnica(c.logon, dados, codigo);
    TFormFichaTecnicaQui form;
    form.Configurar(&dados, &empresa, codigo, nome);
    return form.Gerar();
}

relatorio::Documento ficha(Contexto &c)
{
    // The code is normalised before the lookup; the option's help gives 12 becoming 000012.
    const QString codigo = data::NormalizarCodigoProduto(c.opcoes.texto(QStringLiteral("produto")));
    data::Consulta produto;
    data::AbrirProdutoFicha(c.logon, &produto, codigo);
    // An unknown product is refused with ValorRecusado; a known product with no movements in the
    // period ends with NadaParaImprimir further down.
    if (produto.vazia())
        throw ValorRecusado(QStringLiteral("Produto nao localizado."));
    const QString nome = produto.texto(QStringLiteral("NOME")).trimmed();
    const data::Consulta &empresa = c.empresa();
    data::Consulta movimentos;
    data::Consulta saldo;
    // One call fills both the period's movements and the balance before the period, which
    // SaldoInicialFicha turns into the card's opening balance.
    data::AbrirFichaMovimento(
        c.logon, &movimentos, &saldo, codigo, c.opcoes.dataHora(QStringLiteral("inicio")),
        c.opcoes.dataHora(QStringLiteral("fim")), c.opcoes.inteiro(QStringLiteral("fornecedor")),
        c.opcoes.inteiro(QStringLiteral("cliente")));
    exigirLinhas(movimentos,
                 QStringLiteral("Nao existem movimentos para os filtros selecionados."));
    TFormFicQui form;
    // The heading joins code and trimmed name, for example "000012 - NAME".
    form.Configurar(&movimentos, &empresa, SaldoInicialFicha(saldo),
                    codigo + QStringLiteral(" - ") + nome, periodo(c));
    return form.Gerar();
}

relatorio::Documento listagem(Contexto &c)
{
    const data::Consulta &empresa = c.empresa();
    data::Consulta dados;
    data::AbrirProdutosListagemGeral(c.logon, &dados, c.opcoes.inteiro(QStringLiteral("grupo")),
                                     c.opcoes.escolha(QStringLiteral("ordem")) == 0);
    exigirLinhas(dados, QStringLiteral("Nao existem produtos para as opcoes selecionadas."));
    TFormLGeral form;
    form.Configurar(&dados, &empresa);
    return form.Gerar();
}

relatorio::Documento movimentos(Contexto &c, LadoMovimento lado)
{
    const data::Consulta &empresa = c.empresa();
    data::Consulta dados;
    // lado picks entries or exits, and the same value chooses the query, the empty message and the
    // form's layout.
    AbrirMovimentosDoLado(c.logon, lado, &dados, c.opcoes.dataHora(QStringLiteral("inicio")),
                          c.opcoes.dataHora(QStringLiteral("fim")),
                          c.opcoes.inteiro(QStringLiteral("nota")));
    exigirLinhas(dados, MensagemVaziaMovimentos(lado));
    TFormMovQui form(lado);
    form.Configurar(&dados, &empresa, periodo(c));
    return form.Gerar();
}

std::vector<Opcao> opcoesMovimentos()
{
    return {OpcaoInicio(true), OpcaoFim(),
            OpcaoInteiro(QStringLiteral("nota"),
                         QStringLiteral("só essa nota fiscal (padrão: 0, todas)"), 0)};
}

relatorio::Documento minimo(Contexto &c)
{
    const data::Consulta &empresa = c.empresa();
    const QString grupo = textoGrupo(c, TextoEntradaSeisDigitos);
    data::Consulta dados;
    // The data option is read twice: as a date-time for the balance query and below as a date for
    // the heading.
    data::AbrirProdutosEstoqueMinimo(c.logon, &dados, c.opcoes.dataHora(QStringLiteral("data")),
                                     c.opcoes.inteiro(QStringLiteral("grupo")));
    exigirLinhas(dados, QStringLiteral("Nao existem produtos abaixo do estoque minimo para as "
                                       "opcoes selecionadas."));
    TFormMinQui form;
    form.Configurar(&dados, &empresa,
                    c.opcoes.data(QStringLiteral("data")).toString(QStringLiteral("dd/MM/yyyy")),
                    grupo);
    return form.Gerar();
}

relatorio::Documento validade(Contexto &c)
{
    TFormDatValidQ form(c.logon);
    // AbrirDados returns false when no product has a validity up to that day and a non-zero
    // balance.
    if (!form.AbrirDados(c.opcoes.data(QStringLiteral("data"))))
        throw NadaParaImprimir(
            QStringLiteral("Nenhum produto com validade e saldo foi encontrado."));
    return form.Gerar();
}

relatorio::Documento cadastro(Contexto &c, Cadastro qual)
{
    TFormListaCadastroQui form(qual, c.logon);
    // ordem position 0 is "codigo"; qual picks clients or suppliers and also picks the empty
    // message.
    if (!form.AbrirDados(c.opcoes.escolha(QStringLiteral("ordem")) == 0))
        throw NadaParaImprimir(TFormRelCadastro::MensagemVazia(qual));
    return form.Gerar();
}

relatorio::Documento sugestaoCompra(Contexto &c)
{
    compras::OpcoesSugestao o;
    o.Dias = c.opcoes.inteiro(QStringLiteral("dias"));
    o.Fornecedor = c.opcoes.inteiro(QStringLiteral("fornecedor"));
    // Today comes from the platform clock, so it can be set from outside the report.
    o.Hoje = platform::Relogio::hoje();
    const std::vector<compras::LinhaSugestao> linhas = compras::LerSugestaoCompra(c.logon, o);
    // The suggestion is computed before the company data is loaded, so an empty result stops
    // without loading it.
    if (linhas.empty())
        throw NadaParaImprimir(
            QStringLiteral("Nenhum produto precisa ser comprado para as opções informadas."));
    data::CarregarDadosEmpresa(c.logon);
    // The options are handed to the form as well, so it can print the days and supplier that
    // produced the lines.
    compras::TFormSugestaoQui form(linhas, o, data::Sessao().DadosEmpresa.Nome);
    return form.Gerar();
}

Opcao opcaoDias()
{
    // Default of 90 days, with 3650 passed as the upper value.
    Opcao o =
        OpcaoInteiro(QStringLiteral("dias"),
                     QStringLiteral("dias de saídas para a média diária (padrão: 90)"), 90, 3650);
    // The lower bound is set after construction because OpcaoInteiro is not given one here.
    o.minimo = 1;
    return o;
}

Opcao opcaoOrdem()
{
    // Position 0 is "codigo", which cadastro turns into code order.
    return OpcaoEscolha(QStringLiteral("ordem"),
                        QStringLiteral("por código ou por nome (padrão: codigo)"),
                        {QStringLiteral("codigo"), QStringLiteral("nome")});
}

} // namespace

// One entry per report: the name typed on the command line (lower case, words joined by "-"),
// the line --help shows, the options (OpcaoInicio/OpcaoFim give the period, which is checked
// before the database opens; OpcaoGrupo, OpcaoData, OpcaoInteiro, OpcaoEscolha, OpcaoTexto
// the rest) and the producer. A producer calls the report operation of TLogon and the report
// form its screen uses - never SQL or a layout of its own - throws NadaParaImprimir with the
// screen's empty message when there is nothing to print, and returns the laid-out document.
// A report of another subsystem links that subsystem into `relatoriocli` (CMakeLists.txt
// beside this file) and adds its entry here.
const std::vector<Relatorio> &TabelaRelatorios()
{
    // As a function-local static, the list is built once, on the first call, and kept for the
    // program's life.
    static const std::vector<Relatorio> tabela = {
        {QStringLiteral("balancete"),
         QStringLiteral("Balancete mensal do estoque: saldo anterior, entradas, saídas e "
                        "posição final por grupo"),
         {OpcaoInicio(), OpcaoFim(), OpcaoGrupo()},
         balancete},
        {QStringLiteral("saldo-fornecedor"),
         QStringLiteral("Balancete por fornecedor: entradas, saídas, posição final e valor por "
                        "fornecedor dos produtos"),
         {OpcaoInicio(), OpcaoFim(),
          OpcaoInteiro(QStringLiteral("fornecedor"),
                       QStringLiteral("código do fornecedor (padrão: 0, todos)"), 0)},
         saldoFornecedor},
        {QStringLiteral("saidas-centro-custo"),
         QStringLiteral("Saídas do período por centro de custo, valorizadas, com total por centro "
                        "e geral"),
         {OpcaoInicio(), OpcaoFim(),
          OpcaoInteiro(QStringLiteral("centro"),
                       QStringLiteral("código do centro de custo (padrão: 0, todos)"), 0),
          opcaoBaseValor()},
         saidasCentroCusto},
        {QStringLiteral("movimento-cliente"),
         QStringLiteral("Movimentação de um cliente no período, dia a dia, com as saídas "
                        "valorizadas"),
         {OpcaoInteiroObrigatoria(QStringLiteral("cliente"), QStringLiteral("código do cliente")),
          OpcaoInicio(), OpcaoFim(), opcaoBaseValor()},
         movimentoCliente},
        {QStringLiteral("estoque-atual"),
         QStringLiteral("Posição do estoque atual: produtos com saldo, valor por grupo e total"),
         {OpcaoGrupo(),
          OpcaoEscolha(QStringLiteral("valor"),
                       QStringLiteral("custo atual ou preço atual de venda (padrão: venda)"),
                       {QStringLiteral("custo"), QStringLiteral("venda")}, 1)},
         estoqueAtual},
        {QStringLiteral("pedido-compras"),
         QStringLiteral("Pedido de compras para o fornecedor: empresa, fornecedor, itens e totais"),
         {OpcaoInteiro(QStringLiteral("pedido"), QStringLiteral("número do pedido"), 0)},
         pedidoCompras},
        {QStringLiteral("resumo-compras"),
         QStringLiteral(
             "Resumo de compras: entradas do período por dia, com totais do dia e geral"),
         {OpcaoInicio(), OpcaoFim()},
         resumoCompras},
        {QStringLiteral("sugestao-compra"),
         QStringLiteral("Sugestão de compra por fornecedor: média de saídas, prazo de entrega, "
                        "cobertura de 30 dias, saldo, pedidos em aberto e embalagem"),
         {opcaoDias(),
          OpcaoInteiro(QStringLiteral("fornecedor"),
                       QStringLiteral("só os produtos desse fornecedor (padrão: 0, todos)"), 0)},
         sugestaoCompra},
        {QStringLiteral("entradas"),
         QStringLiteral("Relatório de entradas no estoque do período, por nota fiscal"),
         opcoesMovimentos(), [](Contexto &c) { return movimentos(c, LadoMovimento::Entradas); }},
        {QStringLiteral("saidas"),
         QStringLiteral("Relatório de saídas do estoque do período, por nota fiscal"),
         opcoesMovimentos(), [](Contexto &c) { return movimentos(c, LadoMovimento::Saidas); }},
        {QStringLiteral("ficha"),
         QStringLiteral("Ficha de movimento de um produto: lançamentos do período com o saldo "
                        "corrente a partir do saldo anterior"),
         {OpcaoTextoObrigatoria(QStringLiteral("produto"),
                                QStringLiteral("código do produto (12 vale 000012)"),
                                TamanhoCodigoProduto),
          OpcaoInicio(), OpcaoFim(),
          OpcaoInteiro(QStringLiteral("fornecedor"),
                       QStringLiteral("só os lançamentos desse fornecedor (padrão: 0, todos)"), 0),
          OpcaoInteiro(QStringLiteral("cliente"),
                       QStringLiteral("só os lançamentos desse cliente (padrão: 0, todos)"), 0)},
         ficha},
        {QStringLiteral("listagem"),
         QStringLiteral("Listagem geral dos produtos por grupo: código, nome e unidade"),
         {OpcaoGrupo(), OpcaoEscolha(QStringLiteral("ordem"),
                                     QStringLiteral("ordem dentro de cada grupo (padrão: codigo)"),
                                     {QStringLiteral("codigo"), QStringLiteral("nome")})},
         listagem},
        {QStringLiteral("estoque-minimo"),
         QStringLiteral("Produtos com saldo abaixo do estoque mínimo numa data (sem PDF: .txt, "
                        ".rtf ou .xlsx)"),
         {OpcaoGrupo(),
          OpcaoData(QStringLiteral("data"),
                    QStringLiteral("dia do saldo; lançamentos posteriores não contam (padrão: "
                                   "hoje)"))},
         minimo},
        {QStringLiteral("validade"),
         QStringLiteral("Produtos com validade até a data e saldo diferente de zero"),
         {OpcaoData(QStringLiteral("data"),
                    QStringLiteral("validade até esse dia (padrão: hoje)"))},
         validade},
        {QStringLiteral("clientes"),
         QStringLiteral("Listagem de clientes com endereço, documentos e telefones"),
         {opcaoOrdem()},
         [](Contexto &c) { return cadastro(c, Cadastro::Clientes); }},
        {QStringLiteral("fornecedores"),
         QStringLiteral("Listagem de fornecedores com endereço, documentos e telefones"),
         {opcaoOrdem()},
         [](Contexto &c) { return cadastro(c, Cadastro::Fornecedores); }},
        {QStringLiteral("log"),
         QStringLiteral("Relatório de log do sistema, dos registros mais novos aos mais antigos"),
         {OpcaoEscolha(QStringLiteral("quantidade"),
                       QStringLiteral("últimos 100, últimos 200 ou todos (padrão: 100)"),
                       {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("todos")})},
         log},
        {QStringLiteral("inventario"),
         QStringLiteral("Inventário: saldo de cada produto na data base, valorizado, com total "
                        "por grupo e total geral"),
         {OpcaoData(QStringLiteral("data"), QStringLiteral("data base (padrão: hoje)")),
          OpcaoGrupo(),
          OpcaoEscolha(
              QStringLiteral("valor"),
              QStringLiteral("custo médio, último custo ou preço de venda (padrão: "
                             "medio)"),
              {QStringLiteral("medio"), QStringLiteral("custo"), QStringLiteral("venda")})},
         inventario},
        {QStringLiteral("contagem"),
         QStringLiteral("Listagem para contar estoque, com o saldo atual e espaço para a "
                        "quantidade contada"),
         {OpcaoGrupo(),
          OpcaoEscolha(QStringLiteral("filtro"),
                       QStringLiteral("somente produtos com saldo ou todos (padrão: todos)"),
                       {QStringLiteral("saldo"), QStringLiteral("todos")}, 1),
          OpcaoEscolha(QStringLiteral("ordem"),
                       QStringLiteral("por código ou alfabética dentro do grupo (padrão: codigo)"),
                       {QStringLiteral("codigo"), QStringLiteral("alfabetica")})},
         contagem},
        {QStringLiteral("tabela-venda"),
         QStringLiteral("Tabela de venda: produtos e preços de venda por grupo"),
         {OpcaoGrupo()},
         tabelaVenda},
        {QStringLiteral("kits"),
         QStringLiteral("Relatório de kits: cada kit com seu valor e seus componentes"),
         {},
         kits},
        {QStringLiteral("ficha-tecnica"),
         QStringLiteral("Ficha técnica de um kit: componentes, custo atual e custo da composição"),
         {OpcaoTexto(QStringLiteral("kit"), QStringLiteral("código do kit"), {}, TamanhoCodigoKit)},
         fichaTecnica},
    };
    // A second static copies the base list and moves the label and export entries in after it, so
    // those reports come after the ones above.
    static const std::vector<Relatorio> todos = [] {
        std::vector<Relatorio> t = tabela;
        // The entries from RelatoriosEtiquetasExportacao are moved, not copied, into the combined
        // list.
        for (Relatorio &r : RelatoriosEtiquetasExportacao())
            t.push_back(std::move(r));
        return t;
    }();
    // Every call returns a reference to the same combined vector.
    return todos;
}

} // namespace relatorios::cli
