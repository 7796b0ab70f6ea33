#pragma once

#include "app/TelaBase.h"
#include "data/Consulta.h"
#include "reports/engine/Documento.h"

class QDateEdit;
class QPushButton;

namespace data {
class TLogon;
}

namespace compras {

// "Resumo de Compras": the period of the purchase summary.
class TFormResumo : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormResumo(data::TLogon *logon, QWidget *pai = nullptr);

    QDateEdit *DataInicial;
    QDateEdit *DataFinal;
    QPushButton *BotaoImprimir;
    QPushButton *BotaoRetornar;

public slots:
    void Imprimir();

private:
    data::TLogon *FLogon;
    data::Consulta FCompras{QStringLiteral("Compras")};
};

// Opens the summary's rows for the period and lays the report out; false when there are none.
bool GerarResumoCompras(data::TLogon &logon, data::Consulta &consulta, const QDate &inicio,
                        const QDate &fim, const QString &empresa, relatorio::Documento &saida);

} // namespace compras
