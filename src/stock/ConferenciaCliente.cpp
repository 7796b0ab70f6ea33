/*
 * Checks a client code typed in a field: an empty field is accepted. Otherwise the code must be a
 * whole number, and it is looked up through `consulta`, reporting lookup errors and unknown codes.
 * On success the client's name is shown.
 */
#include "stock/ConferenciaCliente.h"

#include "app/Campos.h"
#include "app/Utilidades.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/LogonMovEst.h"
#include "platform/Dialogos.h"

#include <QLabel>
#include <QLineEdit>

namespace estoque {

bool ConferirClienteDigitado(data::TLogon &logon, data::Consulta &consulta, QLineEdit *campo,
                             const QString &rotulo, QLabel *nome)
{
    // Cleared first, so no failed or empty check leaves an earlier client's name showing.
    nome->clear();
    if (campo->text().trimmed().isEmpty())
        return true;
    const auto codigo = app::ConferirInteiro(campo, rotulo);
    if (!codigo)
        return false;
    try {
        data::AbrirClienteMovEst(logon, &consulta, static_cast<int>(*codigo));
    } catch (const data::ErroDados &e) {
        // The message is titled with the window holding the field.
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, campo->window()->windowTitle(),
                                          e.mensagem());
        return false;
    }
    if (consulta.vazia()) {
        app::MostrarMensagem(
            QStringLiteral("Atencao"),
            QStringLiteral("Cliente nao localizado\n\"%1\": %2").arg(rotulo).arg(*codigo),
            QStringLiteral("1"));
        // The whole text is selected, so typing replaces it.
        campo->setFocus();
        campo->selectAll();
        return false;
    }
    nome->setText(consulta.texto(QStringLiteral("NOME")).trimmed());
    return true;
}

} // namespace estoque
