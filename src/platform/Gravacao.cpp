/*
 * Decides whether a path may be written and then writes whole files so that a failure leaves the
 * earlier content in place. GravarArquivo first asks RecusaDestino, which follows links through
 * DestinoReal and refuses folders, the database in use and any other Firebird file. It then writes
 * through QSaveFile on Windows; elsewhere it writes in place to an existing non-regular file, or
 * builds a hidden temporary beside the target, syncs it and renames it over. Failures travel as
 * errno values until MensagemFalhaGravacao turns them into the user's sentence.
 */
#include "platform/Gravacao.h"

#include "platform/Caminhos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

quint16 palavra(const QByteArray &b, int i)
{
    // Little-endian: byte i is the low half and byte i+1 the high one, so bytes 0x00, 0x10 give
    // 4096; the caller must have i+1 bytes read.
    return static_cast<quint16>(static_cast<quint8>(b[i]) | (static_cast<quint8>(b[i + 1]) << 8));
}

QString nomeVisivel(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

#ifndef Q_OS_WIN

// Writes every byte, across short writes and interrupted calls; false with errno set.
bool escreverTudo(int fd, const QByteArray &conteudo)
{
    const char *p = conteudo.constData();
    qint64 faltam = conteudo.size();
    while (faltam > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(faltam));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes nothing would loop forever, so it becomes EIO and gives the caller an
        // error number.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        faltam -= n;
    }
    return true;
}

// A device or a pipe takes the bytes where it is: renaming over it would replace the device.
// Answers 0 or the error number.
int gravarNoLugar(const QString &destino, const QByteArray &conteudo)
{
    // Without O_CREAT or O_TRUNC only an existing target is opened, and it is not emptied first.
    const int fd = ::open(QFile::encodeName(destino).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int escrita = escreverTudo(fd, conteudo) ? 0 : errno;
    const int fechamento = ::close(fd) == 0 ? 0 : errno;
    // The write error wins over the close error, so the first failure is the one reported.
    return escrita ? escrita : fechamento;
}

int gravarPorTroca(const QString &destino, const QByteArray &conteudo)
{
    const QFileInfo info(destino);
    // Same folder so the rename stays on one filesystem; /home/u/rel.txt gives
    // /home/u/.rel.txt.XXXXXX, whose X's mkostemp replaces with a unique suffix.
    QByteArray modelo =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The new file keeps the mode of the one it replaces; a new one gets the usual mode.
    struct stat atual;
    mode_t modo;
    if (::stat(QFile::encodeName(destino).constData(), &atual) == 0) {
        // Only permission and special bits are kept; the file-type bits are masked off.
        modo = atual.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is set to 0 and put straight back; a mask
        // of 022 gives 0644.
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    if (::fchmod(fd, modo) != 0 || !escreverTudo(fd, conteudo) || ::fsync(fd) != 0) {
        // Taken at once because close and unlink below may overwrite errno.
        const int numero = errno;
        ::close(fd);
        ::unlink(modelo.constData());
        return numero;
    }
    // Close is checked before the rename because it can report a delayed write error.
    if (::close(fd) != 0 ||
        ::rename(modelo.constData(), QFile::encodeName(destino).constData()) != 0) {
        const int numero = errno;
        ::unlink(modelo.constData());
        return numero;
    }
    // The rename itself reaches the disk with the folder.
    const int pasta = ::open(QFile::encodeName(info.absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is not a failure: the file is already in place.
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
    return 0;
}

#endif

} // namespace

bool EhBancoFirebird(const QString &caminho)
{
    QFile f(caminho);
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.read(20);
    if (b.size() < 20)
        return false;
    // Page 0 is the header page: page type 1, then at byte 16 the page size and at byte 18
    // the on-disk structure version, flagged 0x8000 since Firebird's own structures.
    const quint16 pagina = palavra(b, 16);
    const quint16 ods = palavra(b, 18);
    // A power of two from 1024 to 32768: 4096 & 4095 is 0 and passes, while 3000 & 2999 is not 0
    // and fails.
    const bool tamanhoValido = pagina >= 1024 && pagina <= 32768 && (pagina & (pagina - 1)) == 0;
    const int versao = ods & 0x7FFF;
    const bool versaoValida =
        (ods & 0x8000) ? versao >= 10 && versao <= 20 : versao >= 8 && versao <= 10;
    return static_cast<quint8>(b[0]) == 1 && tamanhoValido && versaoValida;
}

QString DestinoReal(const QString &caminho)
{
    QFileInfo info(caminho);
    // At most 40 hops, so a loop of links still ends.
    for (int n = 0; n < 40 && info.isSymLink(); ++n)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

QString RecusaDestino(const QString &caminho)
{
    const QString destino = DestinoReal(caminho);
    const QFileInfo info(destino);
    if (info.isDir())
        return QStringLiteral("\"%1\" é uma pasta; informe o nome de um arquivo.")
            .arg(nomeVisivel(caminho));
    const QFileInfo emUso(platform::caminho(Arquivo::BancoDados));
    const bool mesmoQueOBanco =
        info.exists() && emUso.exists() && info.canonicalFilePath() == emUso.canonicalFilePath();
    if (mesmoQueOBanco || EhBancoFirebird(destino))
        return QStringLiteral("\"%1\" é um banco de dados e não será substituído. Escolha outro "
                              "nome de arquivo.")
            .arg(nomeVisivel(caminho));
    return {};
}

QString MensagemFalhaGravacao(const QString &caminho, int numeroErro)
{
    QString motivo;
    switch (numeroErro) {
    case ENOSPC:
        motivo = QStringLiteral("não há espaço livre no disco");
        break;
#ifdef EDQUOT
    case EDQUOT:
        motivo = QStringLiteral("a cota de disco do usuário acabou");
        break;
#endif
    case EACCES:
    case EPERM:
        motivo = QStringLiteral("não há permissão para gravar nesse local");
        break;
    case EROFS:
        motivo = QStringLiteral("o disco só permite leitura");
        break;
    case ENOENT:
    case ENOTDIR:
        motivo = QStringLiteral("a pasta não existe");
        break;
    case EISDIR:
        motivo = QStringLiteral("o nome é de uma pasta");
        break;
    case ENAMETOOLONG:
        motivo = QStringLiteral("o nome é longo demais");
        break;
    case EIO:
        motivo = QStringLiteral("o disco falhou ao gravar");
        break;
    default:
        motivo = QStringLiteral("erro de gravação número %1").arg(numeroErro);
        break;
    }
    return QStringLiteral("Não foi possível gravar \"%1\": %2. O arquivo anterior, se havia um, "
                          "ficou como estava.")
        .arg(nomeVisivel(caminho), motivo);
}

bool GravarArquivo(const QString &caminho, const QByteArray &conteudo, QString *erro)
{
    // The refusal comes first, so a refused target is never opened.
    const QString recusa = RecusaDestino(caminho);
    if (!recusa.isEmpty()) {
        if (erro)
            *erro = recusa;
        return false;
    }
    const QString destino = DestinoReal(caminho);
#ifdef Q_OS_WIN
    QSaveFile arquivo(destino);
    // QSaveFile gives no system error number, so any failure is reported as EIO.
    const int numero = arquivo.open(QIODevice::WriteOnly) &&
                               arquivo.write(conteudo) == conteudo.size() && arquivo.commit()
                           ? 0
                           : EIO;
#else
    const QFileInfo info(destino);
    // A device or pipe is written in place; a missing or regular file goes through the temporary.
    const int numero = info.exists() && !info.isFile() ? gravarNoLugar(destino, conteudo)
                                                       : gravarPorTroca(destino, conteudo);
#endif
    // erro may be null, and success leaves it untouched.
    if (numero != 0 && erro)
        *erro = MensagemFalhaGravacao(caminho, numero);
    return numero == 0;
}

} // namespace platform
