/*
 * Decides whether the program opens the embedded database file or a server, checks and normalizes
 * IPv4 addresses, and reads and writes the small text files that hold the network set-up and the
 * server password. DecidirConexao takes lines as LerLinhasArquivo returns them, so a missing file
 * (nullopt) and an empty one are told apart. ValidarConfiguracaoRede turns the chosen mode and
 * typed address into the address and role lines, or into a warning. GravarSetupRede writes those
 * two lines and reports any failure by throwing ErroDados.
 */
#include "data/Conexao.h"

#include "platform/Caminhos.h"

#include <QFile>
#include <QTextStream>

namespace data {

DecisaoConexao DecidirConexao(const QString &respostaPln,
                              const std::optional<QStringList> &linhasSetupRede,
                              const QString &caminhoBanco)
{
    // The locator's answer is the default server; it is replaced by the first line of
    // SetupRede.ini only when the answer itself is usable.
    QString servidor = respostaPln;
    QString copia = respostaPln;
    // An answer of "nil" or of fewer than 6 trimmed characters stops the set-up file from being
    // read. servidor still holds the raw answer and is filtered below, so "nil" (3 characters)
    // ends in the embedded file.
    if (copia.trimmed() == QLatin1String("nil") || copia.trimmed().size() < 6)
        copia.clear();
    if (linhasSetupRede && !copia.isEmpty() && !linhasSetupRede->isEmpty() &&
        !linhasSetupRede->first().trimmed().isEmpty())
        servidor = linhasSetupRede->first();
    if (servidor.trimmed().size() < 8)
        servidor.clear();
    if (!servidor.isEmpty() && !servidor.trimmed().at(0).isDigit())
        servidor.clear();

    DecisaoConexao d;
    d.ServidorBanco = servidor.trimmed();
    d.Embutido = d.ServidorBanco.isEmpty();
    d.StringBanco = d.Embutido ? caminhoBanco : d.ServidorBanco + QLatin1Char(':') + caminhoBanco;
    return d;
}

std::optional<QString> NormalizarIPv4(const QString &texto)
{
    // Exactly four dot-separated parts: "1.2.3" and "1.2.3.4.5" are rejected, and so is an empty
    // part such as "1..2.3".
    const QStringList partes = texto.trimmed().split(QLatin1Char('.'));
    if (partes.size() != 4)
        return std::nullopt;
    QStringList numeros;
    for (const QString &parte : partes) {
        if (parte.isEmpty())
            return std::nullopt;
        // Each character is tested as an ASCII digit, so a sign or a space inside a part is
        // rejected before toInt runs.
        for (const QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        bool ok = false;
        const int n = parte.toInt(&ok);
        // ok is false when a long run of digits overflows int; values over 255 are rejected as
        // well.
        if (!ok || n > 255)
            return std::nullopt;
        numeros << QString::number(n);
    }
    return numeros.join(QLatin1Char('.'));
}

std::optional<QStringList> LerLinhasArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    // A missing or unopenable file gives nullopt; an existing empty file gives an empty list.
    // readLine drops the line endings.
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList linhas;
    QTextStream in(&arquivo);
    while (!in.atEnd())
        linhas << in.readLine();
    return linhas;
}

QString SenhaServidor()
{
    const auto linhas = LerLinhasArquivo(platform::caminho(platform::Arquivo::SenhaServidor));
    // A missing or empty file, or a blank first line, gives an empty password.
    return linhas && !linhas->isEmpty() ? linhas->first().trimmed() : QString();
}

} // namespace data

#include "data/ErroDados.h"
#include "platform/Gravacao.h"

#include <QDir>
#include <QFileInfo>

namespace data {

ConfiguracaoRede ValidarConfiguracaoRede(bool servidor, const QString &enderecoDigitado)
{
    ConfiguracaoRede c;
    // In server mode the typed address is ignored: the loopback address with role "1".
    if (servidor) {
        c.Endereco = QStringLiteral("127.0.0.1");
        c.Papel = QStringLiteral("1");
        return c;
    }
    const QString texto = enderecoDigitado.trimmed();
    // Whenever Aviso is set, Endereco and Papel are left empty.
    if (texto.isEmpty()) {
        c.Aviso = QStringLiteral("Informe o endereço IPv4 do computador servidor.");
        return c;
    }
    const auto normalizado = NormalizarIPv4(texto);
    if (!normalizado) {
        c.Aviso = QStringLiteral("O endereço informado não é um IPv4 válido.\r\nUse quatro números "
                                 "entre 0 e 255, por exemplo: 192.168.1.10.");
        return c;
    }
    if (normalizado->startsWith(QLatin1String("127.")) ||
        *normalizado == QLatin1String("0.0.0.0") ||
        *normalizado == QLatin1String("255.255.255.255")) {
        c.Aviso = QStringLiteral("Esse endereço aponta para o próprio terminal.\r\nInforme o IPv4 "
                                 "do computador servidor na rede local.");
        return c;
    }
    c.Endereco = *normalizado;
    c.Papel = QStringLiteral("0");
    return c;
}

void GravarSetupRede(const QString &caminho, const ConfiguracaoRede &config)
{
    // The parent folder is created first; mkpath also succeeds when the folder already exists.
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        throw ErroDados(
            QStringLiteral("Não foi possível criar a pasta de configuração %1.").arg(pasta));
    QString erro;
    // Content is "address\r\nrole\r\n" in UTF-8. A failed write throws ErroDados with the text
    // that GravarArquivo put in erro.
    if (!platform::GravarArquivo(
            caminho,
            (config.Endereco + QStringLiteral("\r\n") + config.Papel + QStringLiteral("\r\n"))
                .toUtf8(),
            &erro))
        throw ErroDados(erro);
}

} // namespace data
