#pragma once

#include "labels/TelaEtiquetaIntervalo.h"

class QLabel;

namespace etiquetas {

// "Etiquetas Codigo de Barra / Impressora ARGOX": thermal labels, three across on a roll.
class TFormEtiqueta2 : public TelaEtiquetaIntervalo
{
    Q_OBJECT
public:
    explicit TFormEtiqueta2(data::TLogon *logon, QWidget *pai = nullptr);

    QLineEdit *EditQuantidade = nullptr;
    QLabel *Amostra = nullptr; // the sample EAN-13 symbol

    // The quantity the labels use: the field as a whole number, 1 when it is not one or is
    // below 1; the field is rewritten with it.
    int quantidade();

protected:
    relatorio::Documento montarDocumento(const std::vector<ProdutoEtiqueta> &produtos) override;
};

} // namespace etiquetas
