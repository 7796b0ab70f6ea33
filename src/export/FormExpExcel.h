#pragma once

#include "app/TelaBase.h"
#include "export/ExportacaoCsv.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace data {
class TLogon;
}

namespace exportacao {

// "Exportar para Excel": the product or supplier list written to a semicolon-separated file.
class TFormExpExcel : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormExpExcel(data::TLogon *logon, QWidget *pai = nullptr);

    QLabel *Status = nullptr;
    QProgressBar *Progresso = nullptr;
    QPushButton *BotaoProdutos = nullptr;
    QPushButton *BotaoFornecedores = nullptr;

public slots:
    void Exportar(exportacao::Lista lista);

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;

private:
    data::TLogon *FLogon;
};

} // namespace exportacao
