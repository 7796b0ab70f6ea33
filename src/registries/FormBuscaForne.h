#pragma once

#include "registries/BuscaCodigo.h"

namespace registros {

// Supplier search of the movement screens and incoming invoices, on the shared supplier query,
// which keeps the last result after the dialog closes.
class TFormBuscaForne : public TelaBuscaCodigo
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormBuscaForne(data::TLogon *logon, QWidget *pai = nullptr);

protected:
    data::Consulta &abrirInicial() override;
    data::Consulta &pesquisar(const QString &texto) override;
};

} // namespace registros
