/*
 * Treats the named database as a local file or a server path, connects through TLogon, and fills
 * the user message on failure.
 */
#include "data/BancoInformado.h"

#include "data/Conexao.h"
#include "data/Logon.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace data {

bool ConectarBancoInformado(TLogon &logon, const QString &banco, QString *erro)
{
    static const QRegularExpression servidor(QStringLiteral("^[^/\\\\:]{2,}:"));
    // An existing file wins; otherwise two or more characters before a colon mean a server, so
    // "C:\db" stays local.
    const bool remoto = !QFileInfo::exists(banco) && servidor.match(banco).hasMatch();
    if (!remoto && !QFileInfo(banco).isFile()) {
        *erro = QStringLiteral("O banco de dados não foi encontrado: \"%1\".").arg(banco);
        return false;
    }
    if (logon.ConectarEm(banco, remoto ? SenhaServidor() : QString()))
        return true;
    *erro = QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2")
                .arg(banco, logon.ErroConexao().trimmed());
    return false;
}

} // namespace data
