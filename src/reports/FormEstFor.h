/*
 * Declares the supplier balance screen on top of TelaRelatorioGuiada. The four overrides supply
 * the summary, the status texts, the data query and the report, and the two query members hold the
 * balance rows and the supplier list.
 */
#pragma once

#include "reports/TelaRelatorioGuiada.h"

class QComboBox;

namespace relatorios {

// "Balancete por fornecedor": period, supplier and destination of the balance by supplier.
class TFormEstFor : public TelaRelatorioGuiada
{
    Q_OBJECT
public:
    explicit TFormEstFor(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormEstFor() override;

    QComboBox *cbFornecedor = nullptr;

protected:
    QStringList linhasResumo() const override;
    TextosGeracao textos() const override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;

private:
    data::Consulta qEstoqueFornecedor{QStringLiteral("qEstoqueFornecedor")};
    data::Consulta qFornecedores{QStringLiteral("qFornecedores")};
};

} // namespace relatorios
