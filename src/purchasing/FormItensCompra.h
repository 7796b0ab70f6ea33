#pragma once

#include "app/TelaBase.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace data {
class TLogon;
}

namespace compras {

// An item of a purchase order: product, quantity, cost and the ICMS and IPI rates. Inserting
// adds a new item to the order; altering rewrites the item it was opened on (or adds one when
// the order has none).
class TFormItemCompra : public app::TelaBase
{
    Q_OBJECT
public:
    struct Item
    {
        int Id = 0; // 0: a new item
        QString Codigo;
        double Quant = 0;
        double Custo = 0;
        int Icm = 0;
        int Ipi = 0;
    };

    QLineEdit *EditProduto;
    QLabel *RotuloNome;
    QLineEdit *EditQuantidade;
    QLineEdit *EditCusto;
    QLineEdit *EditICMS;
    QLineEdit *EditIPI;
    QLabel *RotuloCustoAnterior;
    QPushButton *BotaoBuscaProduto;
    QPushButton *BotaoConfirmar;

public slots:
    void SairDoProduto();
    void BuscarProduto();
    void Confirmar();

protected:
    TFormItemCompra(data::TLogon *logon, QWidget *pai, const QString &titulo, int codigoPedido,
                    const Item &item);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Looks the product up; answers whether it exists and shows its name and cost.
    bool procurarProduto(bool usarCusto);
    // The value of a numeric field, or a refusal told to the user with the focus left there:
    // quantity and cost above zero (three and four decimals at most), rates zero or more.
    std::optional<double> lerCampo(QLineEdit *campo);

    data::TLogon *FLogon;
    int FCodigoPedido;
    Item FItem;
    bool FTratando = false;
};

class TFormInsItens : public TFormItemCompra
{
    Q_OBJECT
public:
    TFormInsItens(data::TLogon *logon, int codigoPedido, QWidget *pai = nullptr);
};

class TFormAltItens : public TFormItemCompra
{
    Q_OBJECT
public:
    TFormAltItens(data::TLogon *logon, int codigoPedido, const Item &item, QWidget *pai = nullptr);
};

} // namespace compras
