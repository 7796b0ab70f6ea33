#pragma once

#include "registries/BuscaCodigo.h"

class QComboBox;

namespace registros {

// Client search of the movement screens: by name or by address; the chosen client's code is
// left in CodigoSelecionado.
class TFormBusca : public TelaBuscaCodigo
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormBusca(data::TLogon *logon, QWidget *pai = nullptr);

    // "| Tipo de Busca |": "Nome" (default) or "Endereço".
    QComboBox *ComboTipo = nullptr;

protected:
    data::Consulta &abrirInicial() override;
    data::Consulta &pesquisar(const QString &texto) override;
};

} // namespace registros
