#pragma once

#include "reports/TelaRelatorioGuiada.h"

class QButtonGroup;
class QComboBox;

namespace relatorios {

// "Listagem geral dos produtos": product group, order and destination of the general listing.
class TFormListGeral : public TelaRelatorioGuiada
{
    Q_OBJECT
public:
    explicit TFormListGeral(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormListGeral() override;

    QComboBox *cbGrupo = nullptr;
    QButtonGroup *rgOrdem = nullptr; // 0 by code, 1 by name

protected:
    QStringList linhasResumo() const override;
    TextosGeracao textos() const override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;

private:
    data::Consulta qProdutos{QStringLiteral("qProdutos")};
    data::Consulta qGrupos{QStringLiteral("qGrupos")};
};

} // namespace relatorios
