/*
 * Builds the supplier search dialog on TelaBuscaCodigo, working on the logon's shared Pesquisa
 * query. Its texts start the search field with a single space, let Enter there close with the
 * choice, and add a close button. aoFechar closes that query.
 */
#include "registries/FormBuscaFor.h"

#include "data/Logon.h"
#include "registries/DadosFornecedores.h"

namespace registros {

static TelaBuscaCodigo::Textos textosBuscaFor()
{
    TelaBuscaCodigo::Textos t;
    t.Janela = QStringLiteral("Localiza Fornecedor");
    t.Titulo = QStringLiteral("Pesquisa Fornecedores");
    t.Rotulo = QStringLiteral("Digite");
    t.TextoInicial = QStringLiteral(" ");
    t.Colunas = ColunasBusca({"CODIGO", "NOME", "CNPJ"});
    t.EnterNaPesquisaFecha = true;
    t.BotaoFechar = true;
    return t;
}

TFormBuscaFor::TFormBuscaFor(data::TLogon *logon, QWidget *pai)
    : TelaBuscaCodigo(logon, pai, textosBuscaFor())
{
    setObjectName(QStringLiteral("TFormBuscaFor"));
    iniciar();
}

data::Consulta &TFormBuscaFor::abrirInicial()
{
    return AbrirFornecedoresBuscaFor(*FLogon);
}

data::Consulta &TFormBuscaFor::pesquisar(const QString &texto)
{
    return PesquisarFornecedoresBuscaFor(*FLogon, texto);
}

void TFormBuscaFor::aoFechar()
{
    // The query lives on the shared TLogon rather than on the dialog, so the dialog closes it on
    // its way out.
    FLogon->Pesquisa.fechar();
}

} // namespace registros
