#pragma once

#include "registries/BuscaCodigo.h"

namespace registros {

// Supplier search of the purchase orders, on the general search query; Enter in the search
// field already chooses the highlighted supplier.
class TFormBuscaFor : public TelaBuscaCodigo
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormBuscaFor(data::TLogon *logon, QWidget *pai = nullptr);

protected:
    data::Consulta &abrirInicial() override;
    data::Consulta &pesquisar(const QString &texto) override;
    void aoFechar() override;
};

} // namespace registros
