#pragma once

#include "app/TelaBase.h"

class QLineEdit;

namespace data {
class TLogon;
}
namespace app {
class TImagemCentral;
}

namespace acesso {

// Login: a user's name and password; four failed attempts end the program.
class TFormProtecao : public app::TelaBase
{
    Q_OBJECT
public:
    // Raises ErroDados("Módulo de conexão não foi inicializado.") without a data module.
    explicit TFormProtecao(data::TLogon *logon, QWidget *pai = nullptr);

    QLineEdit *EditNome;
    QLineEdit *EditSenha;
    QPushButton *BotaoEntrar;
    QPushButton *BotaoSair;

    QString Login() const { return FLogin; }
    QString NomeUsuario() const { return FNome; }
    QString MasterUsuario() const { return FMaster; }
    int Falhas() const { return FFalhas; }
    app::TImagemCentral *Imagem() const { return FImagem; }
    // True when the screen gave up (Sair, Esc, or too many failures): the program ends.
    bool EncerrarPrograma() const { return FEncerrar; }

    // Shows the login; on success the session holds the user.
    static bool Executar(data::TLogon &logon, QWidget *pai = nullptr);

public slots:
    void Entrar();
    void Sair();

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    data::TLogon *FLogon;
    app::TImagemCentral *FImagem;
    QString FLogin = QStringLiteral("N");
    QString FNome;
    QString FMaster;
    int FFalhas = 0;
    bool FOcupado = false;
    bool FEncerrar = false;
};

} // namespace acesso
