#pragma once

#include "reports/FormBalCenQui.h"
#include "reports/TelaRelatorioGuiada.h"

class QButtonGroup;
class QComboBox;

namespace relatorios {

// The screen of the exits valued by cost centre and of the movement by client: period, the
// centre (or the client), the value basis and the destination.
class TelaSaidasValor : public TelaRelatorioGuiada
{
    Q_OBJECT
public:
    ~TelaSaidasValor() override;

    QButtonGroup *rgValor = nullptr;

protected:
    TelaSaidasValor(AgrupamentoSaidas agrupamento, data::TLogon *logon, QWidget *pai);

    QStringList linhasResumo() const override;
    TextosGeracao textos() const override;
    bool validarAntesDoPeriodo() override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;

    QComboBox *FLista = nullptr;

private:
    QString textoLista() const;
    int tipoValor() const;

    AgrupamentoSaidas FAgrupamento;
    data::Consulta FDados;
    data::Consulta FLinhasLista;
};

// "Saidas por centro de custo".
class TFormBalCen : public TelaSaidasValor
{
    Q_OBJECT
public:
    explicit TFormBalCen(data::TLogon *logon, QWidget *pai = nullptr)
        : TelaSaidasValor(AgrupamentoSaidas::CentroCusto, logon, pai), cbCentroCusto(FLista)
    {
    }

    QComboBox *const cbCentroCusto;
};

// "Movimentacao por cliente": one client must be chosen.
class TFormBalCli : public TelaSaidasValor
{
    Q_OBJECT
public:
    explicit TFormBalCli(data::TLogon *logon, QWidget *pai = nullptr)
        : TelaSaidasValor(AgrupamentoSaidas::Cliente, logon, pai), cbCliente(FLista)
    {
    }

    QComboBox *const cbCliente;
};

} // namespace relatorios
