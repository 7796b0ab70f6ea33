#pragma once

#include "app/ModeloLinhas.h"
#include "app/TelaBase.h"
#include "data/Consulta.h"

#include <map>

class QLabel;
class QTableView;

namespace data {
class TLogon;
}

namespace compras {

// "Ver pedidos pendentes": every purchase order, newest first. The chosen order's number goes
// back in CodigoSelecionado; cancelling leaves it empty.
class TFormVerPedComp : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormVerPedComp(data::TLogon *logon, QWidget *pai = nullptr);

    // Shows the dialog; the chosen order number, or 0.
    static int Escolher(data::TLogon &logon, QWidget *pai);

    QTableView *Grade;
    app::ModeloLinhas *Modelo;
    // What the highlighted order still waits for.
    QLabel *RotuloFalta;

public slots:
    void Selecionar();
    void done(int resultado) override;

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;

private:
    data::Consulta FPedidos{QStringLiteral("Pedidos")};
    void mostrarFalta();

    bool FSelecionado = false;
    std::map<int, QString> FFalta; // by order number
};

} // namespace compras
