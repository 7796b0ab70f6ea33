#include "data/BancoDanificado.h"

#include <QDir>

#include <ibase.h>

#include <algorithm>

namespace data {

bool CodigosDeArquivoDanificado(const std::vector<long> &codigos)
{
    const auto tem = [&codigos](long codigo) {
        return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
    };
    // The contents themselves are wrong. A page that looks encrypted is damage too: this
    // system never encrypts its database.
    for (const long codigo :
         {isc_bad_db_format, isc_wrong_ods, isc_badodsver, isc_db_corrupt, isc_bug_check,
          isc_page_type_err, isc_bad_checksum, isc_decrypt_error})
        if (tem(codigo))
            return true;
    // An I/O error counts when the file opened and reading it failed (a file cut short comes
    // as isc_random after it); failing to open, reach or create it is something else.
    return tem(isc_io_error) && (tem(isc_io_read_err) || tem(isc_random)) &&
           !tem(isc_io_open_err) && !tem(isc_io_access_err) && !tem(isc_io_create_err);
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
