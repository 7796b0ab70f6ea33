/*
 * Shared guided screen for two reports: exits valued by cost centre and movement by client. The
 * constructor's grouping picks the captions, the data and list query names, the list's behaviour
 * and the report form used. Construction adds the month period, fills the combo from the centre or
 * client query, and adds the value-basis radio group. The overrides then supply summary lines,
 * progress texts, validation, opening of the data query with the period, selected code and basis,
 * and building of the matching report from that query and the company query.
 */
#include "reports/FormBalCen.h"

#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "platform/Dialogos.h"
#include "reports/Producao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>

namespace relatorios {

namespace {

bool porCentro(AgrupamentoSaidas agrupamento)
{
    return agrupamento == AgrupamentoSaidas::CentroCusto;
}

} // namespace

// Every caption and both query names are chosen from the grouping, so one constructor serves both
// reports.
TelaSaidasValor::TelaSaidasValor(AgrupamentoSaidas agrupamento, data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(
          logon, pai,
          porCentro(agrupamento) ? QStringLiteral("Saidas por centro de custo")
                                 : QStringLiteral("Movimentacao por cliente"),
          porCentro(agrupamento)
              ? QStringLiteral("Saídas de produtos e valores consolidados por centro de custo")
              : QStringLiteral("Saídas de produtos e valores consolidados por cliente"),
          QStringLiteral("Configure a emissão do relatório"),
          porCentro(agrupamento)
              ? QStringLiteral("Informe o período, escolha o centro de custo e o destino do "
                               "relatório.")
              : QStringLiteral("Informe o período, escolha o cliente e o destino do relatório.")),
      FAgrupamento(agrupamento),
      FDados(porCentro(agrupamento) ? QStringLiteral("qSaidasCentro")
                                    : QStringLiteral("qMovimentosCliente")),
      FLinhasLista(porCentro(agrupamento) ? QStringLiteral("qCentrosCusto")
                                          : QStringLiteral("qClientes"))
{
    adicionarPeriodoDoMes();
    if (porCentro(FAgrupamento)) {
        // The cost-centre list has an all entry, whose text textoLista reuses as its fallback.
        data::AbrirCentrosCustoBalancete(*FLogon, &FLinhasLista);
        FLista = adicionarLista(QStringLiteral("Centro de custo"),
                                QStringLiteral("Todos os centros de custo"), FLinhasLista);
        FLista->setObjectName(QStringLiteral("cbCentroCusto"));
    } else {
        // No "all" entry: the report is of one client.
        data::AbrirClientesBalancete(*FLogon, &FLinhasLista);
        FLista =
            adicionarLista(QStringLiteral("Cliente"), QString(), FLinhasLista, TextoEntradaCliente);
        FLista->setObjectName(QStringLiteral("cbCliente"));
    }
    // Its checked id is the value basis passed to the data query and to TextoBaseValor.
    rgValor = adicionarBaseValor();
    concluirMontagem(QStringLiteral("Selecione o periodo e pressione Ctrl+Enter para gerar."));
}

TelaSaidasValor::~TelaSaidasValor()
{
    // Closes both queries the screen opened: the report data and the list rows.
    FDados.fechar();
    FLinhasLista.fechar();
}

int TelaSaidasValor::tipoValor() const
{
    // QButtonGroup::checkedId returns -1 when no button is checked.
    return rgValor->checkedId();
}

QString TelaSaidasValor::textoLista() const
{
    // By centre, textoEscolhido falls back to the all-entry text. By client, the combo's current
    // text is used as it is.
    return porCentro(FAgrupamento)
               ? textoEscolhido(FLista, QStringLiteral("Todos os centros de custo"))
               : FLista->currentText();
}

QStringList TelaSaidasValor::linhasResumo() const
{
    return {QStringLiteral("Periodo: ") + textoPeriodo(),
            (porCentro(FAgrupamento) ? QStringLiteral("Centro de custo: ")
                                     : QStringLiteral("Cliente: ")) +
                textoLista(),
            QStringLiteral("Base de valor: ") + TextoBaseValor(tipoValor())};
}

TextosGeracao TelaSaidasValor::textos() const
{
    const bool centro = porCentro(FAgrupamento);
    return {QStringLiteral("Consultando movimentos do estoque..."),
            QStringLiteral("Nenhum movimento foi encontrado para o periodo."),
            QStringLiteral("Nao existem produtos para as opcoes selecionadas."),
            centro ? QStringLiteral("Preparando o balancete...")
                   : QStringLiteral("Preparando o relatorio..."),
            centro ? QStringLiteral("Balancete concluido.")
                   : QStringLiteral("Relatorio concluido."),
            centro ? QStringLiteral("Nao foi possivel gerar o balancete.")
                   : QStringLiteral("Nao foi possivel gerar o relatorio."),
            centro ? QStringLiteral("Nao foi possivel gerar o relatorio por centro de custo.")
                   : QStringLiteral("Nao foi possivel gerar a movimentacao por cliente.")};
}

bool TelaSaidasValor::validarAntesDoPeriodo()
{
    // By cost centre any choice passes, including the all entry. By client a code above zero is
    // required; otherwise a warning is shown, focus moves to the list and false is returned.
    if (porCentro(FAgrupamento) || codigoSelecionado(FLista) > 0)
        return true;
    platform::Dialogos::atual().caixa(platform::TipoCaixa::Aviso, windowTitle(),
                                      QStringLiteral("Selecione um cliente para gerar o "
                                                     "relatorio."));
    FLista->setFocus();
    return false;
}

// Opens the query for the grouping with the period, the selected code and the value basis. It
// returns whether the query has any rows.
bool TelaSaidasValor::abrirDados()
{
    if (porCentro(FAgrupamento))
        data::AbrirSaidasCentroCusto(*FLogon, &FDados, dtInicio->dateTime(), dtFim->dateTime(),
                                     codigoSelecionado(FLista), tipoValor());
    else
        data::AbrirMovimentosCliente(*FLogon, &FDados, dtInicio->dateTime(), dtFim->dateTime(),
                                     codigoSelecionado(FLista), tipoValor());
    return !FDados.vazia();
}

relatorio::Documento TelaSaidasValor::montarRelatorio(const data::Consulta &empresa)
{
    // Both forms share TFormSaidasValorQui's Configurar and Gerar, so one lambda configures
    // either. The form object is local to this method.
    auto gerar = [&](TFormSaidasValorQui &relatorio) {
        relatorio.Configurar(&FDados, &empresa, textoPeriodo(), textoLista(),
                             TextoBaseValor(tipoValor()));
        return relatorio.Gerar();
    };
    if (porCentro(FAgrupamento)) {
        TFormBalCenQui relatorio;
        return gerar(relatorio);
    }
    TFormBalCliQui relatorio;
    return gerar(relatorio);
}

} // namespace relatorios
