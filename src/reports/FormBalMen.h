#pragma once

#include "reports/TelaRelatorioGuiada.h"

class QComboBox;

namespace relatorios {

// "Balancete mensal do estoque": period, product group and destination of the monthly stock
// balance.
class TFormBalMen : public TelaRelatorioGuiada
{
    Q_OBJECT
public:
    explicit TFormBalMen(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormBalMen() override;

    QComboBox *cbGrupo = nullptr;

protected:
    QStringList linhasResumo() const override;
    TextosGeracao textos() const override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;

private:
    data::Consulta qBalancete{QStringLiteral("qBalancete")};
    data::Consulta qGrupos{QStringLiteral("qGrupos")};
};

} // namespace relatorios
