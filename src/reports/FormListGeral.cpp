/*
 * Screen of the general product listing, built on TelaRelatorioGuiada with overrides that
 * describe, query and lay out the report. The constructor fills a group list from qGrupos and
 * offers an order choice. abrirDados opens qProdutos filtered by the chosen group code and ordered
 * by code or name, and tells whether any row came back. montarRelatorio hands qProdutos and the
 * company query to a TFormLGeral built for that call. Both queries belong to the screen and are
 * closed in its destructor.
 */
#include "reports/FormListGeral.h"

#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "reports/FormLGeral.h"

#include <QButtonGroup>
#include <QComboBox>

namespace relatorios {

TFormListGeral::TFormListGeral(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(logon, pai, QStringLiteral("Listagem geral dos produtos"),
                          QStringLiteral("Relatorio com produtos agrupados por grupo/familia"),
                          QStringLiteral("Configure a emissao da listagem"),
                          QStringLiteral("Escolha o grupo de produtos, a ordem e o destino do "
                                         "relatorio."))
{
    // qGrupos is opened first because adicionarLista receives it for the combo's entries.
    data::AbrirGruposListagemGeral(*FLogon, &qGrupos);
    cbGrupo = adicionarLista(QStringLiteral("Grupo de produtos"), QStringLiteral("Todos os grupos"),
                             qGrupos, TextoEntradaSeisDigitos);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    // Button ids follow the list: 0 is Codigo and 1 is Alfabetica. linhasResumo and abrirDados
    // both test for id 1 to mean name order.
    rgOrdem = adicionarEscolha(QStringLiteral("  Ordem de impressao  "),
                               {QStringLiteral("Codigo"), QStringLiteral("Alfabetica")}, 0);
    definirFocoInicial(cbGrupo);
    Grafia grafia;
    grafia.destino = QStringLiteral("  Destino do relatorio  ");
    grafia.resumo = QStringLiteral("Resumo da selecao");
    concluirMontagem(QStringLiteral("Selecione as opcoes e pressione Ctrl+Enter para gerar."),
                     grafia);
}

TFormListGeral::~TFormListGeral()
{
    qProdutos.fechar();
    qGrupos.fechar();
}

QStringList TFormListGeral::linhasResumo() const
{
    const QString grupo = codigoSelecionado(cbGrupo) == 0 ? QStringLiteral("Todos os grupos")
                                                          : cbGrupo->currentText();
    return {QStringLiteral("Grupo: ") + grupo, rgOrdem->checkedId() == 1
                                                   ? QStringLiteral("Ordem: nome do produto")
                                                   : QStringLiteral("Ordem: codigo do produto")};
}

TextosGeracao TFormListGeral::textos() const
{
    return {QStringLiteral("Consultando produtos..."),
            QStringLiteral("Nenhum produto foi encontrado."),
            QStringLiteral("Nao existem produtos para as opcoes selecionadas."),
            QStringLiteral("Preparando o relatorio..."),
            QStringLiteral("Relatorio concluido."),
            QStringLiteral("Nao foi possivel gerar o relatorio."),
            QStringLiteral("Nao foi possivel gerar a listagem geral.")};
}

bool TFormListGeral::abrirDados()
{
    // True means code order whenever the checked id is not 1, so an id of -1 also orders by code.
    // Group code 0 is passed on as it is.
    data::AbrirProdutosListagemGeral(*FLogon, &qProdutos, codigoSelecionado(cbGrupo),
                                     rgOrdem->checkedId() != 1);
    return !qProdutos.vazia();
}

relatorio::Documento TFormListGeral::montarRelatorio(const data::Consulta &empresa)
{
    // A new form for each generation. It is configured and laid out within this call, so qProdutos
    // and empresa only need to stay open until Gerar returns.
    TFormLGeral relatorio;
    relatorio.Configurar(&qProdutos, &empresa);
    return relatorio.Gerar();
}

} // namespace relatorios
