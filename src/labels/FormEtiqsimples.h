#pragma once

#include "labels/TelaEtiquetaIntervalo.h"

class QButtonGroup;

namespace etiquetas {

// "Etiquetas simples": small labels, five across, for every product of a code range.
class TFormEtiqsimples : public TelaEtiquetaIntervalo
{
    Q_OBJECT
public:
    explicit TFormEtiqsimples(data::TLogon *logon, QWidget *pai = nullptr);

    QButtonGroup *Papel = nullptr; // 0 Carta, 1 A4

protected:
    relatorio::Documento montarDocumento(const std::vector<ProdutoEtiqueta> &produtos) override;
};

} // namespace etiquetas
