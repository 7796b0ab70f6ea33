#pragma once

#include "app/TelaBase.h"

#include <vector>

class QLineEdit;

namespace etiquetas {

// Adjusts a label layout file: one integer per line, in the report design's pixels.
class TFormAjustaEtiqueta : public app::TelaBase
{
    Q_OBJECT
public:
    enum class Modelo { Grandes, Simples }; // fqiro/etiqueta1.ini, fqiro/etiqueta2.ini

    explicit TFormAjustaEtiqueta(Modelo modelo, QWidget *pai = nullptr);

    const std::vector<QLineEdit *> &campos() const { return FCampos; }
    QString arquivo() const { return FArquivo; }

public slots:
    void Confirmar();
    void RestaurarPadrao();

private:
    void mostrar(const std::vector<int> &valores);

    Modelo FModelo;
    QString FArquivo;
    std::vector<QLineEdit *> FCampos;
};

} // namespace etiquetas
