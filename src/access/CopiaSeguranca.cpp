/*
 * Makes and restores database backups by running gbak, and guards both directions with a SHA-256
 * check file kept beside each backup. CopiarBanco has gbak write to a temporary name in the
 * destination folder, reads the result back to sum it, writes the sum to a sibling file, and only
 * then renames both into place. RestaurarBanco refuses a backup whose sum does not match. It then
 * keeps the current database, restores into a ".restaurando" file, opens and checks that file
 * through VerificarBancoRestaurado, and renames it over the live file. Failures surface as
 * data::ErroDados, with a first line that says what was not done.
 */
#include "access/CopiaSeguranca.h"

#include "access/Limpeza.h"
#include "data/Conexao.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "data/TotaisMensais.h"
#include "platform/Gravacao.h"
#include "platform/Relogio.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

namespace acesso {

namespace {

// Owner read and write only, with no group or other bits; applied to written backups and to kept
// raw database copies.
constexpr QFileDevice::Permissions SoODono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Runs gbak, handing each printed line to `progresso` while the user interface stays alive.
// Answers the last lines printed when it failed, or nullopt when it worked.
std::optional<QString> executarGbak(const QString &programa, const QStringList &argumentos,
                                    bool servidor, const ProgressoCopia &progresso)
{
    QProcess gbak;
    // Merged channels: what gbak prints on stderr arrives in the same stream, so error text also
    // lands in the last lines kept for a failure.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    // Standard input is the null device, so any read gbak attempts sees end of input instead of
    // waiting on a terminal.
    gbak.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (servidor) {
        // The password travels in the environment, never on a command line others can list.
        ambiente.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        ambiente.insert(QStringLiteral("ISC_PASSWORD"), data::SenhaServidor());
    }
    gbak.setProcessEnvironment(ambiente);
    // Without the environment credentials (local file), the user name goes on the command line
    // ahead of the caller's arguments; no password is added in that case.
    const QStringList todos =
        servidor ? argumentos
                 : QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA")} + argumentos;
    gbak.start(programa, todos);
    // Fails when the program cannot be launched, such as a wrong path, and the message names the
    // program in native form.
    if (!gbak.waitForStarted())
        return QStringLiteral("O programa %1 não pôde ser executado.")
            .arg(QDir::toNativeSeparators(programa));
    // ultimas holds at most the four most recent non-empty lines, which become the failure text;
    // pendente holds bytes after the last newline, a line gbak has not finished yet.
    QStringList ultimas;
    QByteArray pendente;
    auto ler = [&] {
        pendente += gbak.readAll();
        int fim;
        // Splits only on complete lines: with pendente "a\nb", "a" is handled and "b" waits for
        // its newline or for the final flush.
        while ((fim = pendente.indexOf('\n')) >= 0) {
            const QString linha = QString::fromLocal8Bit(pendente.left(fim)).trimmed();
            pendente.remove(0, fim + 1);
            if (linha.isEmpty())
                continue;
            ultimas << linha;
            if (ultimas.size() > 4)
                ultimas.removeFirst();
            if (progresso)
                progresso(linha);
        }
    };
    // Polls in 100 ms slices and pumps the event loop between them, so the window repaints and
    // progress lines show while gbak runs; the loop ends once the process has exited.
    while (gbak.state() != QProcess::NotRunning) {
        gbak.waitForReadyRead(100);
        ler();
        QCoreApplication::processEvents();
    }
    // A trailing newline forces out a last line printed without one, so it is still counted and
    // reported.
    pendente += '\n';
    ler();
    // Success needs a normal exit and code 0; a crash or a nonzero code returns the kept lines
    // joined with CRLF, which is empty when gbak printed nothing.
    if (gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0)
        return std::nullopt;
    return ultimas.join(QStringLiteral("\r\n"));
}

// Hex SHA-256 of the whole file, lowercase as toHex gives it; an empty result means the file could
// not be opened or read through, and callers treat it as failure.
QString hexSha256(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash soma(QCryptographicHash::Sha256);
    if (!soma.addData(&arquivo) || arquivo.error() != QFileDevice::NoError)
        return {};
    return QString::fromLatin1(soma.result().toHex());
}

} // namespace

// Appends to the full name, so "x.fbk" pairs with "x.fbk.sha256".
QString ArquivoVerificacao(const QString &copia)
{
    return copia + QStringLiteral(".sha256");
}

void CopiarBanco(const QString &stringBanco, const QString &destino, const QString &programa,
                 const ProgressoCopia &progresso)
{
    const QString falha = QStringLiteral("Não foi possível gravar a cópia de segurança.");
    // A non-empty reason refuses the destination before any folder or file is created.
    const QString recusa = platform::RecusaDestino(destino);
    if (!recusa.isEmpty())
        throw data::ErroDados(falha + QStringLiteral("\r\n") + recusa);
    // The temporary file and the sum file go in the folder of this resolved path, so the final
    // renames stay inside one directory and one file system.
    const QString final = platform::DestinoReal(destino);
    const QFileInfo info(final);
    QDir().mkpath(info.absolutePath());

    // gbak writes under a name of its own beside the destination, a file only its owner
    // reads; an earlier backup of the same name stays until the new one is complete.
    QTemporaryFile provisorio(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                              QStringLiteral(".XXXXXX"));
    // A temporary file that cannot be created is reported as an access failure on the destination,
    // using EACCES.
    if (!provisorio.open())
        throw data::ErroDados(falha + QStringLiteral("\r\n") +
                              platform::MensagemFalhaGravacao(destino, EACCES));
    // Closed but kept: the unique name stays reserved for gbak to write into, and QTemporaryFile
    // deletes it when it goes out of scope unless auto-remove is turned off.
    provisorio.close();
    const QString novo = provisorio.fileName();
    const QString novoVerificacao = ArquivoVerificacao(novo);
    // Removes any half-written sum file and throws; the temporary backup is deleted when
    // provisorio is destroyed during unwinding.
    const auto desistir = [&](const QString &motivo) {
        QFile::remove(novoVerificacao);
        throw data::ErroDados(motivo.isEmpty() ? falha : falha + QStringLiteral("\r\n") + motivo);
    };
    const auto erro =
        executarGbak(programa, {QStringLiteral("-b"), QStringLiteral("-v"), stringBanco, novo},
                     BancoNoServidor(stringBanco), progresso);
    // An empty result file counts as a failure even when gbak exited with 0; erro is then empty,
    // and only the generic message is given.
    if (erro || QFileInfo(novo).size() == 0)
        desistir(erro.value_or(QString()));

    // Read back whole: its sum goes beside it, and a restore checks it before anything.
    const QString soma = hexSha256(novo);
    if (soma.isEmpty())
        desistir(QStringLiteral("A cópia gravada não pôde ser lida de volta."));
    QString erroGravacao;
    // sha256sum layout: the hash, two spaces, then the final file name rather than the temporary
    // one, because the pair is renamed to that name.
    if (!platform::GravarArquivo(
            novoVerificacao,
            (soma + QStringLiteral("  ") + info.fileName() + QLatin1Char('\n')).toUtf8(),
            &erroGravacao))
        desistir(erroGravacao);
    // Rights are narrowed before the rename, so the backup never appears under its final name with
    // wider permissions; the error message is built from errno.
    if (!QFile::setPermissions(novo, SoODono) ||
        std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(final).constData()) != 0)
        desistir(platform::MensagemFalhaGravacao(destino, errno));
    // The backup now lives under its final name, so the temporary object must not delete it on
    // destruction.
    provisorio.setAutoRemove(false);
    // The sum file moves last; when this rename fails the new backup is already in place, and the
    // exception names the check file instead.
    if (std::rename(QFile::encodeName(novoVerificacao).constData(),
                    QFile::encodeName(ArquivoVerificacao(final)).constData()) != 0)
        throw data::ErroDados(falha + QStringLiteral("\r\n") +
                              platform::MensagemFalhaGravacao(ArquivoVerificacao(destino), errno));
}

// Returns an empty text when the stored sum matches a fresh sum of the backup, and otherwise a
// message saying what is wrong.
QString VerificarCopiaSeguranca(const QString &copia)
{
    QFile manifesto(ArquivoVerificacao(copia));
    if (!manifesto.open(QIODevice::ReadOnly))
        return QStringLiteral("A cópia não tem o arquivo de verificação %1: sem ele não há como "
                              "saber se ela está inteira.")
            .arg(QDir::toNativeSeparators(ArquivoVerificacao(copia)));
    // Only the first 64 characters are read, the length of a hex SHA-256, trimmed and lowercased
    // to match hexSha256.
    const QString esperada = QString::fromLatin1(manifesto.read(64)).trimmed().toLower();
    const QString lida = hexSha256(copia);
    if (lida.isEmpty())
        return QStringLiteral("A cópia não pôde ser lida.");
    // A stored sum shorter than 64 characters after trimming is reported as damage, the same as a
    // mismatch.
    if (esperada.size() != 64 || lida != esperada)
        return QStringLiteral("A cópia de segurança está danificada ou foi alterada depois de "
                              "gravada: o conteúdo não confere com a soma SHA-256 gravada junto "
                              "com ela.");
    return {};
}

QString VerificarBancoRestaurado(const QString &caminho, const QString &usuario,
                                 const QString &senha)
{
    data::TLogon logon;
    // The restored file gets its own TLogon, separate from any connection the program already
    // holds.
    if (!logon.ConectarEm(caminho))
        return QStringLiteral("A cópia restaurada não pôde ser aberta.\r\n") + logon.ErroConexao();
    // Each count query throws ErroDados when its table cannot be read, and the catch below turns
    // that into the "not complete" message.
    try {
        // Every table of the system answers.
        for (const char *tabela : {"EMPRESA", "MIRTELO", "PRODUTOS", "ESTFIC", "TIPOS", "GENERO",
                                   "CLIENTES", "FORNECEDOR", "COMPRAS", "COMPPED", "LOGS"})
            logon.Consultar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela));
        // The monthly totals came back with the ledger; a copy whose totals no longer match
        // its ledger (made while they were wrong) gets them rebuilt before it is used. A copy
        // of an older version has none: the first open makes them.
        if (data::TotaisMensaisProntos(logon) && !data::VerificarTotaisMensais(logon).empty())
            data::RefazerTotaisMensais(logon);
        // Authentication runs against the restored database, so the restoring user must be a
        // master there, with Master exactly "S".
        const auto u = data::AutenticarUsuario(logon, usuario, senha);
        if (!u || u->Master != QLatin1String("S"))
            return QStringLiteral("O usuário informado não é um usuário master da cópia "
                                  "restaurada: sem ele ninguém administraria o sistema.");
    } catch (const data::ErroDados &e) {
        return QStringLiteral("A cópia restaurada não está completa.\r\n") + e.mensagem();
    }
    return {};
}

ResultadoRestauracao RestaurarBanco(const QString &copia, const QString &caminhoBanco,
                                    const QString &pastaCopias, const QString &usuario,
                                    const QString &senha, const QString &programa,
                                    const ProgressoCopia &progresso)
{
    const QString falha = QStringLiteral("A restauração não foi feita; o banco de dados atual "
                                         "continua o mesmo.");
    // The backup must exist as a regular file; a folder or a missing path stops here, before
    // anything is touched.
    if (!QFileInfo(copia).isFile())
        throw data::ErroDados(falha + QStringLiteral("\r\nArquivo não encontrado: ") +
                              QDir::toNativeSeparators(copia));
    // A damaged or altered copy is refused before anything is touched.
    const QString problemaCopia = VerificarCopiaSeguranca(copia);
    if (!problemaCopia.isEmpty())
        throw data::ErroDados(falha + QStringLiteral("\r\n") + problemaCopia);
    ResultadoRestauracao resultado;
    // One timestamp names the kept copy of the current database.
    const QDateTime agora = platform::Relogio::agora();

    // 1. Keep the current database.
    if (QFileInfo::exists(caminhoBanco)) {
        // The folder for kept copies is created only when there is a current database to keep.
        QDir().mkpath(pastaCopias);
        // Never over an earlier copy: it may be the very one being restored.
        QString nome = NomeCopiaSeguranca(caminhoBanco, agora);
        // Suffixes are added to this first base name, so the tries run NAME.fbk, NAME-2.fbk,
        // NAME-3.fbk and never pile up as NAME-2-3.
        const QString base = QFileInfo(nome).completeBaseName();
        // A name is free only when both its .fbk and its .fdb twin are absent, because a failed
        // gbak copy falls back to the .fdb name.
        for (int n = 2; QFileInfo::exists(QDir(pastaCopias).filePath(nome)) ||
                        QFileInfo::exists(QDir(pastaCopias)
                                              .filePath(QFileInfo(nome).completeBaseName() +
                                                        QStringLiteral(".fdb")));
             ++n)
            nome = base + QStringLiteral("-%1.fbk").arg(n);
        resultado.CopiaAnterior = QDir(pastaCopias).absoluteFilePath(nome);
        try {
            // On success CopiaAnterior stays at the .fbk path, with its check file beside it.
            CopiarBanco(caminhoBanco, resultado.CopiaAnterior, programa, progresso);
        } catch (const data::ErroDados &) {
            // gbak cannot read a damaged file: keep the file itself.
            resultado.CopiaAnterior =
                QDir(pastaCopias)
                    .absoluteFilePath(QFileInfo(nome).completeBaseName() + QStringLiteral(".fdb"));
            // QFile::copy does not overwrite an existing target, so any file already at that name
            // is removed first.
            QFile::remove(resultado.CopiaAnterior);
            if (!QFile::copy(caminhoBanco, resultado.CopiaAnterior))
                throw data::ErroDados(falha +
                                      QStringLiteral("\r\nNão foi possível guardar o "
                                                     "banco de dados atual em ") +
                                      QDir::toNativeSeparators(pastaCopias));
            // The raw copy gets the same owner-only rights as a gbak backup.
            QFile::setPermissions(resultado.CopiaAnterior, SoODono);
        }
    }

    // 2. Restore beside it, under another name.
    const QString novo = caminhoBanco + QStringLiteral(".restaurando");
    // A leftover from an earlier attempt is removed, so gbak -c starts from no file.
    QFile::remove(novo);
    // The restore always writes a local file, so the user name goes on the command line.
    const auto erro = executarGbak(
        programa, {QStringLiteral("-c"), QStringLiteral("-v"), copia, novo}, false, progresso);
    // A failed restore deletes its partial file, and the live database has not been touched yet.
    if (erro) {
        QFile::remove(novo);
        throw data::ErroDados(falha + QStringLiteral("\r\n") + *erro);
    }

    // 3. Check it.
    const QString problema = VerificarBancoRestaurado(novo, usuario, senha);
    // A restored file that fails the checks is deleted and never replaces the live one.
    if (!problema.isEmpty()) {
        QFile::remove(novo);
        throw data::ErroDados(falha + QStringLiteral("\r\n") + problema);
    }

    // 4. Replace, in one step.
    const QFileDevice::Permissions permissoes =
        QFileInfo::exists(caminhoBanco)
            ? QFileInfo(caminhoBanco).permissions()
            : (SoODono | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    // The live file's permissions carry over; with no live file, the owner and the group get read
    // and write.
    QFile::setPermissions(novo, permissoes);
    // A rename inside one folder swaps the file in one step, so the database path never names a
    // partly written file.
    if (std::rename(QFile::encodeName(novo).constData(),
                    QFile::encodeName(caminhoBanco).constData()) != 0) {
        QFile::remove(novo);
        throw data::ErroDados(falha + QStringLiteral("\r\nO arquivo restaurado não pôde "
                                                     "substituir o atual."));
    }
    return resultado;
}

} // namespace acesso
