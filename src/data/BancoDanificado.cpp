#include "data/BancoDanificado.h"

#include <QDir>

namespace data {

bool ErroDeArquivoDanificado(const QString &erroDoBanco)
{
    // The engine's own words; it speaks only English.
    static const char *const sinais[] = {
        "File size is less than expected",
        "is not a valid database",
        "database file appears corrupt",
        "unsupported on-disk structure",
        "wrong page type",
        "checksum error",
    };
    for (const char *sinal : sinais)
        if (erroDoBanco.contains(QLatin1String(sinal), Qt::CaseInsensitive))
            return true;
    return false;
}

QString MensagemBancoDanificado(const QString &caminho)
{
    return QStringLiteral(
               "O arquivo do banco de dados está danificado e não pode ser aberto:\r\n") +
           QDir::toNativeSeparators(caminho) +
           QStringLiteral("\r\n\r\nO arquivo foi mantido como está. Restaure uma cópia de "
                          "segurança com o aplicativo de backup instalado junto com o programa "
                          "(Mirtelo Backup).");
}

} // namespace data
