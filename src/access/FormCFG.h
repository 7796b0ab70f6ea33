#pragma once

#include "app/TelaBase.h"
#include "data/Consulta.h"

class QCheckBox;
class QLabel;

namespace data {
class TLogon;
}

namespace acesso {

// The system-wide rule kept in the company row: whether an exit that would leave a product's
// stock negative is refused.
class TFormCFG : public app::TelaBase
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormCFG(data::TLogon *logon, QWidget *pai = nullptr);

    QCheckBox *CheckBloqueio = nullptr;
    QLabel *LinhaStatus = nullptr;
    QPushButton *BotaoConfirmar = nullptr;
    QPushButton *BotaoCancelar = nullptr;

public slots:
    void Confirmar();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void carregar();
    void atualizarStatus();

    data::TLogon *FLogon;
    data::Consulta FConsulta{QStringLiteral("Configuracao")};
    bool FCarregado = false;
};

} // namespace acesso
