#pragma once

#include "stock/Alertas.h"

#include <QFrame>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace shell {

// The main window's list of products to look at: expired and expiring stock, products below
// their minimum. Enter or a double click on a line opens the product.
class TPainelAlertas : public QFrame
{
    Q_OBJECT
public:
    explicit TPainelAlertas(QWidget *pai = nullptr);

    void definir(const std::vector<estoque::AlertaProduto> &alertas, const QDate &hoje, int dias);
    int total() const { return FTotal; }
    QListWidget *lista() const { return FLista; }
    QLabel *titulo() const { return FTitulo; }

    // One line of the list, as it is shown.
    static QString TextoAlerta(const estoque::AlertaProduto &alerta, const QDate &hoje);

signals:
    void abrirProduto(const QString &codigo);
    void atualizar();

private:
    QLabel *FTitulo;
    QLabel *FResumo;
    QListWidget *FLista;
    QPushButton *FAtualizar;
    QPushButton *FFechar;
    int FTotal = 0;
};

} // namespace shell
