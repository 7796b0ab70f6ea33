#pragma once

#include <QString>

namespace data {
class TLogon;
}

namespace acesso {

enum class Portao {
    Livre,       // opens directly
    Bit,         // opens when the logged-in user has the bit, else asks for an authorization
    Master,      // always asks for the authorization of a master user
    Autorizador, // always asks for an authorization whose user has the bit
};

// Runs the gate before a command opens its screen. True when the screen may open; a refusal
// has already been told ("Acesso não autorizado", or `mensagemRecusa`).
bool PassarPortao(data::TLogon &logon, Portao portao, int bit = 0,
                  const QString &mensagemRecusa = QStringLiteral("Acesso não autorizado"));

} // namespace acesso
