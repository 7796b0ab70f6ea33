/*
 * Drives the supplier balance screen. The constructor builds a period row and a supplier list
 * filled from qFornecedores. abrirDados opens qEstoqueFornecedor for the chosen period and
 * supplier. montarRelatorio then hands that query, the company query and the period text to a
 * TFormBalFor and returns its document. Both queries are members, so they stay open from
 * abrirDados through montarRelatorio and are closed only in the destructor.
 */
#include "reports/FormEstFor.h"

#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "reports/FormBal.h"

#include <QComboBox>
#include <QDateEdit>

namespace relatorios {

TFormEstFor::TFormEstFor(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(logon, pai, QStringLiteral("Balancete por fornecedor"),
                          QStringLiteral("Saldos anteriores, entradas, saídas e posição final "
                                         "por fornecedor"),
                          QStringLiteral("Configure a emissão do balancete"),
                          QStringLiteral("Informe o período, escolha o fornecedor de produtos e o "
                                         "destino do relatório."))
{
    adicionarPeriodoDoMes();
    // The supplier query is opened before adicionarLista is given it to fill the combo box.
    data::AbrirFornecedoresBalancete(*FLogon, &qFornecedores);
    cbFornecedor = adicionarLista(QStringLiteral("Fornecedor de produtos"),
                                  QStringLiteral("Todos os fornecedores"), qFornecedores);
    cbFornecedor->setObjectName(QStringLiteral("cbFornecedor"));
    concluirMontagem(QStringLiteral("Selecione o periodo e pressione Ctrl+Enter para gerar."));
}

TFormEstFor::~TFormEstFor()
{
    qEstoqueFornecedor.fechar();
    qFornecedores.fechar();
}

QStringList TFormEstFor::linhasResumo() const
{
    return {QStringLiteral("Periodo: ") + textoPeriodo(),
            QStringLiteral("Fornecedor: ") +
                textoEscolhido(cbFornecedor, QStringLiteral("Todos os fornecedores"))};
}

TextosGeracao TFormEstFor::textos() const
{
    return {QStringLiteral("Consultando movimentos do estoque..."),
            QStringLiteral("Nenhum movimento foi encontrado para o periodo."),
            QStringLiteral("Nao existem produtos para as opcoes selecionadas."),
            QStringLiteral("Preparando o balancete..."),
            QStringLiteral("Balancete concluido."),
            QStringLiteral("Nao foi possivel gerar o balancete."),
            QStringLiteral("Nao foi possivel gerar o balancete por fornecedor.")};
}

bool TFormEstFor::abrirDados()
{
    data::AbrirBalanceteFornecedor(*FLogon, &qEstoqueFornecedor, dtInicio->dateTime(),
                                   dtFim->dateTime(), codigoSelecionado(cbFornecedor));
    // False when no movement was found for the period and supplier.
    return !qEstoqueFornecedor.vazia();
}

relatorio::Documento TFormEstFor::montarRelatorio(const data::Consulta &empresa)
{
    // The report form lives only for this call; its document is built while qEstoqueFornecedor and
    // empresa are still open.
    TFormBalFor relatorio;
    relatorio.Configurar(&qEstoqueFornecedor, &empresa, textoPeriodo());
    return relatorio.Gerar();
}

} // namespace relatorios
