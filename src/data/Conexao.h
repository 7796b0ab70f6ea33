#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace data {

struct DecisaoConexao {
    QString ServidorBanco; // empty: the embedded database file
    QString StringBanco;   // what the connection opens
    bool Embutido = true;
};

// Chooses between the local file and a server from the locator's answer and the lines of
// SetupRede.ini (nullopt when the file does not exist).
DecisaoConexao DecidirConexao(const QString &respostaPln,
                              const std::optional<QStringList> &linhasSetupRede,
                              const QString &caminhoBanco);

// Four numbers 0..255 separated by dots, written back without leading zeros; nullopt when the
// text is not such an address.
std::optional<QString> NormalizarIPv4(const QString &texto);

// Lines of a text file, or nullopt when it does not exist or cannot be read.
std::optional<QStringList> LerLinhasArquivo(const QString &caminho);

// The server's SYSDBA password, kept in an installation setting file (empty when missing).
QString SenhaServidor();

} // namespace data
