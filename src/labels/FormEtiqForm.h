#pragma once

#include "app/TelaBase.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace data {
class TLogon;
}

namespace etiquetas {

// ".: Imprmir Pagina :.": up to 15 typed codes, each a row of four labels of its product.
class TFormEtiqForm : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormEtiqForm(data::TLogon *logon, QWidget *pai = nullptr);

    std::array<QLineEdit *, 15> Linhas{};
    QPushButton *botaoImprimir() const { return FImprimir; }

public slots:
    void Imprimir();

private:
    data::TLogon *FLogon;
    QPushButton *FImprimir = nullptr;
};

} // namespace etiquetas
