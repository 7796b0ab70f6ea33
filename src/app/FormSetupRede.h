#pragma once

#include "app/TelaBase.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace app {

// Network set-up of this workstation: server or terminal, and the server's address.
class TFormSetupRede : public TelaBase
{
    Q_OBJECT
public:
    explicit TFormSetupRede(QWidget *pai = nullptr);

    bool modoServidor() const;
    void definirModo(bool servidor);
    // True after a successful save: the program ends to apply the new configuration.
    bool encerrarPrograma() const { return FEncerrar; }

    QLineEdit *editEndereco() const { return FEndereco; }
    QPushButton *botaoSalvar() const { return FSalvar; }
    QLabel *rotuloInfoTitulo() const { return FInfoTitulo; }

public slots:
    void Salvar();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void aplicarModo();
    void aoTrocarModo(bool servidor);

    QRadioButton *FTerminal;
    QRadioButton *FServidor;
    QLineEdit *FEndereco;
    QLabel *FDicaEndereco;
    QLabel *FInfoTitulo;
    QLabel *FInfoTexto;
    QPushButton *FSalvar;
    QString FEnderecoTerminal;
    bool FEncerrar = false;
};

} // namespace app
