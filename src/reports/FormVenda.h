#pragma once

#include "data/Consulta.h"
#include "reports/TelaRelatorioSimples.h"

#include <memory>

class QComboBox;

namespace data {
class TLogon;
}

namespace relatorios {

class TFormVenQui;

// "Tabela de venda": the group whose products and sale prices are printed.
class TFormVenda : public TelaRelatorioSimples
{
    Q_OBJECT
public:
    explicit TFormVenda(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormVenda() override;

    QComboBox *cbGrupo = nullptr;

    // The integer of the first six characters of an entry; 0 when they are not a number.
    static int CodigoDaEntrada(const QString &entrada);

protected:
    bool abrirDados(int opcao, const QDate &data) override;
    relatorio::Documento montarRelatorio() override;
    QString mensagemVazia() const override;
    void showEvent(QShowEvent *evento) override;

private:
    data::TLogon *FLogon;
    data::Consulta qGrupos{QStringLiteral("qGrupos")};
    std::unique_ptr<TFormVenQui> FRelatorio;
};

} // namespace relatorios
