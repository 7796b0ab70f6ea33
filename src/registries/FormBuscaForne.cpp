/*
 * Builds the supplier search dialog on TelaBuscaCodigo, with a name hint and four columns, the
 * address among them. The initial list and each search come from the supplier data module. Unlike
 * TFormBuscaFor, it overrides no close hook, so nothing here closes the query it opened.
 */
#include "registries/FormBuscaForne.h"

#include "registries/DadosFornecedores.h"

namespace registros {

static TelaBuscaCodigo::Textos textosBuscaForne()
{
    TelaBuscaCodigo::Textos t;
    t.Janela = QStringLiteral("Busca");
    t.Titulo = QStringLiteral("Pesquisa Fornecedor");
    t.Rotulo = QStringLiteral("Digite Pesquisar");
    t.Dica = QStringLiteral("Digite o nome ou somente parte dele");
    t.Colunas = ColunasBusca({"CODIGO", "NOME", "ENDERECO", "CNPJ"});
    return t;
}

TFormBuscaForne::TFormBuscaForne(data::TLogon *logon, QWidget *pai)
    : TelaBuscaCodigo(logon, pai, textosBuscaForne())
{
    setObjectName(QStringLiteral("TFormBuscaForne"));
    iniciar();
}

data::Consulta &TFormBuscaForne::abrirInicial()
{
    return AbrirFornecedoresBuscaForne(*FLogon);
}

data::Consulta &TFormBuscaForne::pesquisar(const QString &texto)
{
    return PesquisarFornecedoresBuscaForne(*FLogon, texto);
}

} // namespace registros
