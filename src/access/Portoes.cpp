/*
 * Decides whether a command may open its screen. Bit passes at once when the logged-in user has
 * the bit. Master, Autorizador, and Bit without the bit first reset the session's authorization
 * fields, show TFormAcessos modally, then read what it left in the session. Any refusal shows
 * mensagemRecusa.
 */
#include "access/Portoes.h"

#include "access/FormAcessos.h"
#include "app/Utilidades.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"

#include <QApplication>

namespace acesso {

static void pedirAutorizacao(data::TLogon &logon)
{
    TFormAcessos tela(&logon, QApplication::activeWindow());
    platform::Dialogos::atual().exibirModal(tela);
}

bool PassarPortao(data::TLogon &logon, Portao portao, int bit, const QString &mensagemRecusa)
{
    data::TSessao &s = data::Sessao();
    bool liberado = false;
    switch (portao) {
    case Portao::Livre:
        return true;
    case Portao::Bit:
        if (app::TemAcesso(s.PermissoesUsuario, bit) == QLatin1String("S"))
            return true;
        // Zeroing first means only an authorization given in this form can grant the bit, not one
        // left over from an earlier gate.
        s.PermissoesAutorizadas = 0;
        pedirAutorizacao(logon);
        liberado = app::TemAcesso(s.PermissoesAutorizadas, bit) == QLatin1String("S");
        break;
    case Portao::Master:
        // UsuarioMaster is set to "N" here, so only the authorizing form can make it "S" again.
        s.UsuarioMaster = QStringLiteral("N");
        s.PermissoesAutorizadas = 0;
        pedirAutorizacao(logon);
        liberado = s.UsuarioMaster == QLatin1String("S");
        break;
    case Portao::Autorizador:
        s.PermissoesAutorizadas = 0;
        pedirAutorizacao(logon);
        liberado = app::TemAcesso(s.PermissoesAutorizadas, bit) == QLatin1String("S");
        break;
    }
    if (!liberado)
        app::MostrarMensagem(QStringLiteral("Atenção"), mensagemRecusa, QStringLiteral("1"));
    return liberado;
}

} // namespace acesso
