#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace data {

struct DecisaoConexao
{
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

namespace data {

struct ConfiguracaoRede
{
    QString Endereco; // line 1
    QString Papel;    // line 2: "1" server, "0" terminal
    QString Aviso;    // not empty: what is wrong with the typed address; nothing is saved
};

// What the network set-up saves for the mode chosen (servidor) and the address typed.
ConfiguracaoRede ValidarConfiguracaoRede(bool servidor, const QString &enderecoDigitado);

// Writes SetupRede.ini: the two lines ended by CR LF, replacing what was there.
void GravarSetupRede(const QString &caminho, const ConfiguracaoRede &config);

} // namespace data
