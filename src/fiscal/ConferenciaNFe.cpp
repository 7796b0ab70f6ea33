/*
 * Runs every check an imported invoice must pass and collects each failure as one sentence for the
 * user instead of stopping at the first, so all of them can be shown together; an empty list means
 * the invoice may be booked. The access key and the recipient are always checked, while the
 * protocol key and the status are looked at only when the invoice carries a protocol.
 */
#include "fiscal/ConferenciaNFe.h"

#include "fiscal/Documento.h"
#include "fiscal/LeitorNFe.h"

namespace fiscal {

QString NomeNFe(const NFe &nota)
{
    return QStringLiteral("NF-e %1 série %2").arg(nota.Numero, nota.Serie);
}

QStringList ConferirNFe(const NFe &nota, const QString &cnpjEmpresa)
{
    QStringList problemas;
    const QString nome = NomeNFe(nota);
    if (nota.Modelo != QLatin1String("55"))
        problemas << QStringLiteral("A %1 é do modelo %2; só o modelo 55 (NF-e) entra como "
                                    "compra.")
                         .arg(nome, nota.Modelo);

    const QString chave = ProblemaChaveAcesso(nota.Chave);
    if (!chave.isEmpty())
        problemas << QStringLiteral("A %1 foi recusada: %2.").arg(nome, chave);

    if (!nota.TemProtocolo) {
        // Without the protocol nothing says the invoice was authorised, not even that it was
        // sent: a cancelled or denied one would look the same.
        problemas << QStringLiteral("A %1 não traz o protocolo de autorização (protNFe): peça "
                                    "ao fornecedor o XML autorizado.")
                         .arg(nome);
    } else {
        if (nota.ChaveProtocolo != nota.Chave)
            problemas << QStringLiteral("A chave do protocolo (%1) não é a chave da %2 (%3).")
                             .arg(nota.ChaveProtocolo, nome, nota.Chave);
        const int s = nota.Status;
        // The reason is added only when present: with an empty xMotivo a status 999 reads "(cStat
        // 999)", otherwise "(cStat 999: " followed by the reason.
        const QString motivo =
            nota.Motivo.isEmpty() ? QString() : QStringLiteral(": ") + nota.Motivo;
        // Only 100 and 150 pass without a message; the other codes are sorted into cancelled,
        // denied or merely not authorised. A cStat that did not read as a number is stored as 0 by
        // the reader and lands in the last branch.
        if (s == 101 || s == 151)
            problemas
                << QStringLiteral("A %1 foi cancelada (cStat %2%3).").arg(nome).arg(s).arg(motivo);
        else if (s == 110 || s == 301 || s == 302 || s == 303)
            problemas << QStringLiteral("A %1 teve o uso denegado (cStat %2%3).")
                             .arg(nome)
                             .arg(s)
                             .arg(motivo);
        else if (s != 100 && s != 150)
            problemas << QStringLiteral("A %1 não está autorizada (cStat %2%3).")
                             .arg(nome)
                             .arg(s)
                             .arg(motivo);
    }

    // Both sides lose their punctuation before the comparison, so a company CNPJ stored as
    // "52.781.346/0001-78" matches the bare digits the XML carries. The recipient's CNPJ is taken
    // over its CPF, and when neither is present the message names the recipient "nenhum".
    const QString empresa = DocumentoSemPontuacao(cnpjEmpresa);
    const QString destinatario = DocumentoSemPontuacao(
        nota.DestinatarioCnpj.isEmpty() ? nota.DestinatarioCpf : nota.DestinatarioCnpj);
    if (empresa.isEmpty())
        problemas << QStringLiteral("O CNPJ da empresa não está cadastrado (Cadastro da "
                                    "empresa): não há como conferir o destinatário da %1.")
                         .arg(nome);
    else if (destinatario != empresa)
        problemas << QStringLiteral("A %1 é destinada a outro CNPJ/CPF (%2), não a esta "
                                    "empresa (%3).")
                         .arg(nome,
                              destinatario.isEmpty() ? QStringLiteral("nenhum") : destinatario,
                              empresa);
    return problemas;
}

} // namespace fiscal
