#pragma once

#include "app/TelaBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace data {
class TLogon;
}

namespace acesso {

// Asks for the name and password of a user whose rights authorize one use of a command.
class TFormAcessos : public app::TelaBase
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormAcessos(data::TLogon *logon, QWidget *pai = nullptr);

    QLineEdit *EditNome;
    QLineEdit *EditSenha;
    QCheckBox *CheckMostrar;
    QLabel *LinhaSessao;
    QLabel *LinhaValidacao;
    QPushButton *BotaoAutorizar;
    QPushButton *BotaoCancelar;

    bool Autorizado() const { return FAutorizado; }

public slots:
    void Autorizar();
    void Cancelar();

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool podeFechar() override;

private:
    void validacao(const QString &texto);
    void negar();

    data::TLogon *FLogon;
    bool FAutenticando = false;
    bool FAutorizado = false;
    QString FMasterAutorizador = QStringLiteral("N");
};

} // namespace acesso
