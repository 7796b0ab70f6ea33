#pragma once

#include "app/TelaBase.h"
#include "registries/FormProd.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class TLogon;
}

namespace estoque {

// Opening balance of a product: one entry row "Estoque Inicial", written whenever the dialog
// closes. The code comes in the session's CodigoSelecionado.
class TFormEstIni : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormEstIni(data::TLogon *logon, QWidget *pai = nullptr);

    // The date every opening shows, until the program ends.
    static QDate &DataCompartilhada();

    QLineEdit *EditData;
    QLineEdit *EditEstoque;
    QLineEdit *EditCusto; // unit cost, four decimals; empty: the product's registered cost
    QPushButton *BotaoConfirme;
    QLabel *RotuloData;

    // True when the row was written on closing.
    bool Gravado() const { return FGravado; }
    // Makes sure the closing write was attempted (a dialog shown by a script may not be closed).
    void Encerrar();

public slots:
    void Confirme();

protected:
    void done(int resultado) override;

private:
    std::optional<double> quantidade() const;
    // Writes the row; a refusal is shown as the database's own message.
    bool gravar(const QDate &data, double quantidade);

    data::TLogon *FLogon;
    QString FCodigo;
    bool FGravado = false;
    bool FGravando = false;
};

// What the product screen needs to open the initial stock after a save.
registros::GanchosProduto GanchosEstoqueInicial();

} // namespace estoque
