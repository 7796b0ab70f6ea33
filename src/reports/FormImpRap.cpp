/*
 * Current stock report screen built on the guided-report base: the constructor fills a product
 * group list from qGrupos and adds a two-way value-basis choice. abrirEmpresa opens the company
 * header and raises ErroDados when it is empty. abrirDados opens QProd for the selected group code
 * and basis, and answers whether it returned rows. montarRelatorio passes the open QProd and the
 * company texts to TFormRapQui to lay the document out. Both queries belong to the screen and are
 * closed only in the destructor.
 */
#include "reports/FormImpRap.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "reports/DadosEstoqueAtual.h"
#include "reports/FormRapQui.h"

#include <QButtonGroup>
#include <QComboBox>

namespace relatorios {

TFormImpRap::TFormImpRap(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(logon, pai, QStringLiteral("Relatório de estoque atual"),
                          QStringLiteral("Visão consolidada de produtos, quantidades e valores em "
                                         "estoque"),
                          QStringLiteral("Configure a emissão do relatório"),
                          QStringLiteral("Escolha o grupo, o tipo de valor e onde deseja "
                                         "apresentar o resultado."))
{
    // Opened before the list is added, because the list takes qGrupos and EntradaGrupo to build
    // its entries.
    data::AbrirGruposBalancete(*FLogon, &qGrupos);
    cbGrupo = adicionarLista(QStringLiteral("Grupo de produtos"), QStringLiteral("Todos os grupos"),
                             qGrupos, EntradaGrupo);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    // Button ids are 0 for cost and 1 for sale. PalavraBase, linhasResumo and abrirDados all read
    // checkedId in that order.
    rgValor = adicionarEscolha(
        QStringLiteral("  Base de valor  "),
        {QStringLiteral("Custo atual do produto"), QStringLiteral("Preço atual de venda")}, 1);
    definirFocoInicial(cbGrupo);
    Grafia grafia;
    grafia.impressora = QStringLiteral("Destino: impressora padrão");
    grafia.opcoesAtualizadas =
        QStringLiteral("Opções atualizadas. Pressione Ctrl+Enter para gerar.");
    concluirMontagem(QStringLiteral("Selecione as opções e pressione Ctrl+Enter para gerar."),
                     grafia);
}

// Closes the two queries this screen owns. QProd stays open until here, so the report built from
// it can still read it.
TFormImpRap::~TFormImpRap()
{
    QProd.fechar();
    qGrupos.fechar();
}

QString TFormImpRap::PalavraBase(int indice)
{
    // Any index other than 1, including -1 when no button is checked, gives "Custo".
    return indice == 1 ? QStringLiteral("Venda") : QStringLiteral("Custo");
}

QString TFormImpRap::EntradaGrupo(int codigo, const QString &nome)
{
    // The code is zero-padded to four digits: code 7 and name "Bebidas" give "0007  -  Bebidas".
    // Longer codes are not cut.
    return QStringLiteral("%1  -  %2").arg(codigo, 4, 10, QLatin1Char('0')).arg(nome);
}

QString TFormImpRap::textoGrupo() const
{
    return codigoSelecionado(cbGrupo) == 0 ? QStringLiteral("Todos os grupos")
                                           : cbGrupo->currentText();
}

QStringList TFormImpRap::linhasResumo() const
{
    return {QStringLiteral("Grupo: ") + textoGrupo(),
            rgValor->checkedId() == 1 ? QStringLiteral("Valor utilizado: venda atual")
                                      : QStringLiteral("Valor utilizado: custo atual")};
}

TextosGeracao TFormImpRap::textos() const
{
    return {QStringLiteral("Consultando o estoque..."),
            QStringLiteral("Nenhum item com estoque foi encontrado."),
            QStringLiteral("Não existem itens com estoque para as opções selecionadas."),
            QStringLiteral("Preparando o relatório..."),
            QStringLiteral("Relatório concluído."),
            QStringLiteral("Não foi possível gerar o relatório."),
            QStringLiteral("Não foi possível gerar o relatório de estoque.")};
}

void TFormImpRap::abrirEmpresa()
{
    data::AbrirEmpresaRelatorio(*FLogon, &qEmpresa);
    if (qEmpresa.vazia())
        throw data::ErroDados(
            QStringLiteral("Os dados da empresa não foram encontrados para o relatório."));
}

bool TFormImpRap::abrirDados()
{
    // The checked id is cast straight to BaseEstoqueAtual, so the button order must match that
    // enum.
    AbrirEstoqueAtual(*FLogon, &QProd, codigoSelecionado(cbGrupo),
                      static_cast<BaseEstoqueAtual>(rgValor->checkedId()));
    return !QProd.vazia();
}

relatorio::Documento TFormImpRap::montarRelatorio(const data::Consulta &empresa)
{
    // TFormRapQui reads QProd directly rather than a copy, so QProd must still be open when Gerar
    // runs.
    const EmpresaEstoque e = TextosEmpresaEstoque(empresa);
    TFormRapQui relatorio;
    relatorio.Configurar(&QProd, e.nome, e.endereco, e.cidadeEstado, e.documento,
                         PalavraBase(rgValor->checkedId()), textoGrupo());
    return relatorio.Gerar();
}

} // namespace relatorios
