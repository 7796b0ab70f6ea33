#pragma once

#include "labels/TelaEtiquetaIntervalo.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace etiquetas {

// "Etiquetas Codigo de Barra": large barcode labels on Letter or A4 sheets.
class TFormEtiqueta : public TelaEtiquetaIntervalo
{
    Q_OBJECT
public:
    explicit TFormEtiqueta(data::TLogon *logon, QWidget *pai = nullptr);

    QComboBox *ComboOpcao = nullptr;  // "01 de cada" ... "60 de cada"
    QButtonGroup *PorLinha = nullptr; // ids 1 to 4
    QButtonGroup *Papel = nullptr;    // 0 Carta, 1 A4
    QLineEdit *EditEmpresa = nullptr;
    QCheckBox *SemPreco = nullptr;

protected:
    relatorio::Documento montarDocumento(const std::vector<ProdutoEtiqueta> &produtos) override;
};

} // namespace etiquetas
