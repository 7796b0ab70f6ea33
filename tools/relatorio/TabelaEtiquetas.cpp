/*
 * Builds the command-line entries for the label sheets and the two CSV export lists. Each label
 * entry pairs a name, a help line and its options with a function that reads the parsed options
 * from the Contexto and returns a relatorio::Documento. The label functions share helpers that
 * turn choice indexes into enums, load the products and the company name, and throw
 * NadaParaImprimir when there is nothing to print. The large and page labels read their layout
 * settings from the Etiqueta1 file, and the simple labels read theirs from Etiqueta2.
 */
#include "relatorio/TabelaEtiquetas.h"

#include "data/Consulta.h"
#include "data/Empresa.h"
#include "data/ErroDados.h"
#include "data/Sessao.h"
#include "export/ExportacaoCsv.h"
#include "labels/DadosEtiquetas.h"
#include "labels/RelatoriosEtiqueta.h"
#include "platform/Caminhos.h"

namespace relatorios::cli {

namespace {

using namespace etiquetas;

const QString nenhumProduto =
    QStringLiteral("Nenhum produto foi encontrado para o intervalo informado.");

Opcao opcaoInicial()
{
    return OpcaoTexto(QStringLiteral("inicial"),
                      QStringLiteral("código inicial (padrão: o primeiro produto)"), {},
                      TamanhoCodigoProduto);
}

Opcao opcaoFinal()
{
    return OpcaoTexto(QStringLiteral("final"),
                      QStringLiteral("código final (padrão: o último produto)"), {},
                      TamanhoCodigoProduto);
}

Opcao opcaoPapel()
{
    return OpcaoEscolha(QStringLiteral("papel"),
                        QStringLiteral("folha carta ou A4 (padrão: carta)"),
                        {QStringLiteral("carta"), QStringLiteral("a4")});
}

Opcao opcaoCodigos()
{
    Opcao o = OpcaoTexto(QStringLiteral("codigos"),
                         QStringLiteral("até 15 códigos separados por vírgula (vazio pula a "
                                        "linha)"),
                         {}, TamanhoCodigoProduto);
    o.lista = true;
    return o;
}

Opcao opcaoValor()
{
    return OpcaoEscolha(QStringLiteral("valor"),
                        QStringLiteral("valor impresso: custo ou preço de venda (padrão: custo)"),
                        {QStringLiteral("custo"), QStringLiteral("venda")});
}

// escolha gives the index into the choice list, so "custo" is 0 and "venda" is 1. Any index other
// than 1 falls back to Custo, and so does an option left unset.
ValorImpresso valor(const Contexto &c)
{
    return c.opcoes.escolha(QStringLiteral("valor")) == 1 ? ValorImpresso::Venda
                                                          : ValorImpresso::Custo;
}

// "a4" is index 1 of the list in opcaoPapel, and any other index gives Carta.
PapelEtiqueta papel(const Contexto &c)
{
    return c.opcoes.escolha(QStringLiteral("papel")) == 1 ? PapelEtiqueta::A4
                                                          : PapelEtiqueta::Carta;
}

// The start and end texts are passed as given, even when empty. Throwing here stops the report
// before any layout object is built.
std::vector<ProdutoEtiqueta> produtos(Contexto &c)
{
    std::vector<ProdutoEtiqueta> p =
        LerProdutosEtiqueta(c.logon, c.opcoes.texto(QStringLiteral("inicial")),
                            c.opcoes.texto(QStringLiteral("final")));
    if (p.empty())
        throw NadaParaImprimir(nenhumProduto);
    return p;
}

// The company data is loaded into the session first, because the name is then read from the Sessao
// and not from the call's result.
QString empresa(Contexto &c)
{
    data::CarregarDadosEmpresa(c.logon);
    return data::Sessao().DadosEmpresa.Nome;
}

relatorio::Documento grandes(Contexto &c)
{
    // The choices "1" to "4" have indexes 0 to 3, so adding one gives the count. The default index
    // 3 gives four labels per line.
    const int porLinha = c.opcoes.escolha(QStringLiteral("por-linha")) + 1;
    QString linhaEmpresa = c.opcoes.texto(QStringLiteral("empresa"));
    // An empty empresa option falls back to the company name. The line is uppercased in either
    // case.
    if (linhaEmpresa.isEmpty())
        linhaEmpresa = empresa(c);
    // sem-preco index 1 ("sim") asks for labels without a price. The quantidade index goes through
    // QuantidadeDaOpcao, the same mapping that built the choice labels.
    const auto linhas = LinhasEtiquetaGrande(
        produtos(c), QuantidadeDaOpcao(c.opcoes.escolha(QStringLiteral("quantidade"))), porLinha,
        c.opcoes.escolha(QStringLiteral("sem-preco")) == 1, valor(c));
    return TFormEtiqBar(linhas, papel(c), porLinha, linhaEmpresa.toUpper(),
                        AjustesEtiqueta1::Ler(platform::caminho(platform::Arquivo::Etiqueta1)))
        .Gerar();
}

relatorio::Documento termicas(Contexto &c)
{
    // The quantidade here is a plain integer from 1 to 9999, unlike the indexed choice of the
    // large labels.
    return TFormArgQui(LinhasEtiquetaTermica(
                           produtos(c), c.opcoes.inteiro(QStringLiteral("quantidade")), valor(c)))
        .Gerar();
}

relatorio::Documento simples(Contexto &c)
{
    return TFormEtiqSimpQui(LinhasEtiquetaSimples(produtos(c), valor(c)), papel(c),
                            AjustesEtiqueta2::Ler(platform::caminho(platform::Arquivo::Etiqueta2)))
        .Gerar();
}

relatorio::Documento pagina(Contexto &c)
{
    // Splitting an empty text still gives one empty code, so the first slot is always looked up.
    const QStringList codigos = c.opcoes.texto(QStringLiteral("codigos")).split(QLatin1Char(','));
    if (codigos.size() > 15)
        throw ValorRecusado(QStringLiteral("Informe no máximo 15 códigos."));
    // There are always 15 slots. Code i fills slot i after uppercasing, and the slots past the
    // last code stay empty optionals. For example, "A,,B" fills slots 0 to 2 and leaves 3 to 14
    // empty.
    std::vector<std::optional<ProdutoEtiqueta>> linhas(15);
    for (int i = 0; i < codigos.size(); ++i)
        linhas[static_cast<size_t>(i)] = LerProdutoEtiqueta(c.logon, codigos[i].toUpper());
    return TFormEtiqBar3(LinhasEtiquetaPagina(linhas), empresa(c),
                         AjustesEtiqueta1::Ler(platform::caminho(platform::Arquivo::Etiqueta1)))
        .Gerar();
}

// The chosen list is opened into a query first. An empty result raises NadaParaImprimir before
// GravarCsv is called. A data error while writing is rethrown as FalhaGravacao with the same
// message.
void exportar(Contexto &c, exportacao::Lista lista, const QString &arquivo)
{
    data::Consulta consulta(QStringLiteral("Exportacao"));
    exportacao::AbrirLista(c.logon, consulta, lista);
    if (consulta.vazia())
        throw NadaParaImprimir(QStringLiteral("Nenhum registro encontrado para exportar."));
    try {
        exportacao::GravarCsv(consulta, arquivo);
    } catch (const data::ErroDados &e) {
        throw FalhaGravacao(e.mensagem());
    }
}

} // namespace

std::vector<Relatorio> RelatoriosEtiquetasExportacao()
{
    // Builds the 16 visible labels of the quantidade choice. Index k shows QuantidadeDaOpcao(k),
    // the same mapping grandes applies to the chosen index, so the help text and the printed count
    // always agree.
    QStringList quantidades;
    for (int k = 0; k < 16; ++k)
        quantidades << QString::number(QuantidadeDaOpcao(k));
    // The export entries leave the options and the document builder empty and give a writer that
    // takes the output path instead.
    return {
        {QStringLiteral("etiquetas"),
         QStringLiteral("Etiquetas código de barras grandes, até quatro por linha"),
         {opcaoInicial(), opcaoFinal(),
          OpcaoEscolha(QStringLiteral("quantidade"),
                       QStringLiteral("etiquetas de cada produto (padrão: 1)"), quantidades),
          OpcaoEscolha(
              QStringLiteral("por-linha"), QStringLiteral("etiquetas por linha (padrão: 4)"),
              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
              3),
          opcaoPapel(),
          OpcaoTexto(QStringLiteral("empresa"),
                     QStringLiteral("primeira linha (padrão: o nome da empresa)")),
          OpcaoEscolha(QStringLiteral("sem-preco"), QStringLiteral("omitir o preço (padrão: nao)"),
                       {QStringLiteral("nao"), QStringLiteral("sim")}),
          opcaoValor()},
         grandes},
        {QStringLiteral("etiquetas-termicas"),
         QStringLiteral("Etiquetas para impressora térmica Argox, três por linha"),
         {opcaoInicial(), opcaoFinal(),
          // As many as the screen's four-digit field takes.
          OpcaoInteiro(QStringLiteral("quantidade"),
                       QStringLiteral("etiquetas de cada produto (padrão: 1)"), 1, 9999),
          opcaoValor()},
         termicas},
        {QStringLiteral("etiquetas-simples"),
         QStringLiteral("Etiquetas simples, cinco por linha (Pimaco A4251)"),
         {opcaoInicial(), opcaoFinal(), opcaoPapel(), opcaoValor()},
         simples},
        {QStringLiteral("etiquetas-pagina"),
         QStringLiteral("Página de etiquetas: uma linha de quatro etiquetas por código"),
         {opcaoCodigos()},
         pagina},
        {QStringLiteral("exportar-produtos"),
         QStringLiteral("Lista de produtos para planilha (listProduto.csv)"),
         {},
         {},
         [](Contexto &c, const QString &arquivo) {
             exportar(c, exportacao::Lista::Produtos, arquivo);
         }},
        {QStringLiteral("exportar-fornecedores"),
         QStringLiteral("Lista de fornecedores para planilha (listFornecedor.csv)"),
         {},
         {},
         [](Contexto &c, const QString &arquivo) {
             exportar(c, exportacao::Lista::Fornecedores, arquivo);
         }},
    };
}

} // namespace relatorios::cli
