#pragma once

#include "app/TelaBase.h"

namespace app {

// Told when the database server cannot be reached: "Abortar" ends the program, "Conectar"
// goes on with the database file of this computer.
class TFormErro : public TelaBase
{
    Q_OBJECT
public:
    explicit TFormErro(const QString &servidor, QWidget *pai = nullptr);

    QPushButton *botaoAbortar() const { return FAbortar; }
    QPushButton *botaoConectar() const { return FConectar; }

    // Shows the dialog; true when the user chose "Conectar".
    static bool PerguntarConexaoLocal(const QString &servidor);

private:
    QPushButton *FAbortar;
    QPushButton *FConectar;
};

} // namespace app
