#pragma once

#include <QString>

#include <functional>

namespace platform {

// Stands in for the network locator library: answers the server address text, or "nil" when
// this workstation has no server. The real answer is line 1 of SetupRede.ini when that file
// exists; tests inject their own answer.
class Localizador
{
public:
    using Resposta = std::function<QString(int)>;

    static QString pln(int argumento);
    static void injetar(Resposta resposta);
    static void restaurar();
};

} // namespace platform
