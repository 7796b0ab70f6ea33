#pragma once

#include "app/ModeloLinhas.h"
#include "app/TelaBase.h"
#include "data/Consulta.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace data {
class TLogon;
}

namespace registros {

// Finds a product by part of its name or code; the chosen code comes back in the session's
// CodigoSelecionado (empty when nothing was chosen).
class TFormLcPro : public app::TelaBase
{
    Q_OBJECT
public:
    // `comKits`: the kits are listed too, marked "KIT", and choosing one answers "/" + its code,
    // as the movement screen names a kit.
    explicit TFormLcPro(data::TLogon *logon, QWidget *pai = nullptr, bool comKits = false);

    QLineEdit *EditDigite;
    QRadioButton *OpcaoNome;
    QRadioButton *OpcaoCodigo;
    QTableView *Grade;
    QLabel *LinhaSelecionado;
    QPushButton *BotaoSelecionar;
    QPushButton *BotaoCancelar;
    app::ModeloLinhas *modelo() const { return FModelo; }

    // Opens the dialog modally and answers the chosen code (empty: nothing chosen).
    static QString Escolher(data::TLogon &logon, QWidget *pai = nullptr, bool comKits = false);

public slots:
    void Pesquisar();
    void Selecionar();
    void Cancelar();
    // The close button and Esc cancel.
    void reject() override { Cancelar(); }

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;

private:
    void registrarDestacado();

    data::TLogon *FLogon;
    bool FComKits = false;
    app::ModeloLinhas *FModelo;
};

} // namespace registros
