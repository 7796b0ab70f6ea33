#pragma once

#include "app/TelaBase.h"
#include "data/Senhas.h"

class QLineEdit;

namespace app {

// First start of a new installation: the company's identity (which the company screen cannot
// edit later) and the first master user.
class TFormPrimeiroUso : public TelaBase
{
    Q_OBJECT
public:
    explicit TFormPrimeiroUso(QWidget *pai = nullptr);

    data::DadosIniciais dados() const;

    QLineEdit *EditEmpresa;
    QLineEdit *EditEndereco;
    QLineEdit *EditCidade;
    QLineEdit *EditUF;
    QLineEdit *EditCNPJ;
    QLineEdit *EditUsuario;
    QLineEdit *EditSenha;
    QLineEdit *EditConfirmacao;
    QPushButton *BotaoCriar;

public slots:
    void Confirmar();
};

} // namespace app
