#pragma once

#include "access/Portoes.h"

#include <QString>

#include <functional>
#include <vector>

namespace shell {

class TForm1;

// One command of the ribbon: where it sits, what it opens and the gate in front of it.
struct ComandoRibbon
{
    QString Aba;
    QString Grupo;
    QString Legenda;
    QString Tela; // the screen (or action) it opens; the command shows once that exists
    acesso::Portao Portao = acesso::Portao::Livre;
    int Bit = 0;
    QString Recusa; // refusal text when it is not the usual "Acesso não autorizado"
    QString Glifo;
};

// Every command in ribbon order.
const std::vector<ComandoRibbon> &TabelaComandos();

using AbrirTela = std::function<void(TForm1 &)>;
// What opens a screen or action by its name; empty when that screen does not exist yet.
AbrirTela AbridorDe(const QString &tela);

// The product screen showing one product (an alert's line).
void AbrirProduto(TForm1 &f, const QString &codigo);

} // namespace shell
