/*
 * Screen for the monthly stock balance. It sets up a guided report dialog with a month period and
 * a product-group list filled from the groups query, then supplies the hooks that produce the
 * report. abrirDados opens the balance query for the chosen dates and group, and returns false
 * when it has no rows. montarRelatorio passes that query, the company query and the period text to
 * a TFormBal and returns the document it lays out. The screen owns both queries and closes them
 * when it is destroyed.
 */
#include "reports/FormBalMen.h"

#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "reports/FormBal.h"

#include <QComboBox>
#include <QDateEdit>

namespace relatorios {

TFormBalMen::TFormBalMen(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(logon, pai, QStringLiteral("Balancete mensal do estoque"),
                          QStringLiteral("Saldos anteriores, entradas, saídas e posição final "
                                         "por grupo"),
                          QStringLiteral("Configure a emissão do balancete"),
                          QStringLiteral("Informe o período, escolha o grupo de produtos e o "
                                         "destino do relatório."))
{
    adicionarPeriodoDoMes();
    // qGrupos is opened here, before the list that is built from it is added.
    data::AbrirGruposBalancete(*FLogon, &qGrupos);
    cbGrupo = adicionarLista(QStringLiteral("Grupo de produtos"), QStringLiteral("Todos os grupos"),
                             qGrupos);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    concluirMontagem(QStringLiteral("Selecione o periodo e pressione Ctrl+Enter para gerar."));
}

TFormBalMen::~TFormBalMen()
{
    // Both queries are members of the screen, so the screen closes them itself on destruction.
    qBalancete.fechar();
    qGrupos.fechar();
}

QStringList TFormBalMen::linhasResumo() const
{
    return {QStringLiteral("Periodo: ") + textoPeriodo(),
            QStringLiteral("Grupo: ") + textoEscolhido(cbGrupo, QStringLiteral("Todos os grupos"))};
}

TextosGeracao TFormBalMen::textos() const
{
    return {QStringLiteral("Consultando movimentos do estoque..."),
            QStringLiteral("Nenhum movimento foi encontrado para o periodo."),
            QStringLiteral("Nao existem produtos para as opcoes selecionadas."),
            QStringLiteral("Preparando o balancete..."),
            QStringLiteral("Balancete concluido."),
            QStringLiteral("Nao foi possivel gerar o balancete."),
            QStringLiteral("Nao foi possivel gerar o balancete mensal.")};
}

bool TFormBalMen::abrirDados()
{
    // The selected group's code goes to the query together with both period ends.
    data::AbrirBalanceteMensal(*FLogon, &qBalancete, dtInicio->dateTime(), dtFim->dateTime(),
                               codigoSelecionado(cbGrupo));
    return !qBalancete.vazia();
}

relatorio::Documento TFormBalMen::montarRelatorio(const data::Consulta &empresa)
{
    // A new TFormBal is built for each generation and dropped once Gerar has returned the
    // document.
    TFormBal relatorio;
    relatorio.Configurar(&qBalancete, &empresa, textoPeriodo());
    return relatorio.Gerar();
}

} // namespace relatorios
