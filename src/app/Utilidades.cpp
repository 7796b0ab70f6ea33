/*
 * Helpers shared by the screens. Message and discard dialogs go through
 * platform::Dialogos::atual(), and yes/no results come back as the texts "S" and "N".
 * ConverterData parses the short date format for LerData, DataValida and DataSQL, and number texts
 * are built with FormatarMascara.
 */
#include "app/Utilidades.h"

#include "app/Mascara.h"
#include "app/Numeros.h"
#include "data/ErroDados.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"

namespace app {

QString MostrarMensagem(const QString &titulo, const QString &texto, const QString &tipo,
                        const QString &destaque)
{
    return platform::Dialogos::atual().mostrarMensagem(titulo, texto, tipo, destaque);
}

bool DescartarAlteracoes(const QString &titulo)
{
    return platform::Dialogos::atual().pergunta(
               titulo, QStringLiteral("Existem alterações ainda não salvas. Deseja descartá-las?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString TemAcesso(int mascara, int bit)
{
    // Only the low byte counts: mascara 0x105 with bit 0x100 gives "N", and with bit 4 gives "S".
    return (mascara & bit & 0xFF) != 0 ? QStringLiteral("S") : QStringLiteral("N");
}

QDate ConverterData(const QString &texto)
{
    const QString t = texto.trimmed();
    const QStringList partes = t.split(QLatin1Char('/'));
    if (partes.size() != 3)
        return {};
    bool okDia = false;
    bool okMes = false;
    bool okAno = false;
    const int dia = partes[0].toInt(&okDia);
    const int mes = partes[1].toInt(&okMes);
    int ano = partes[2].toInt(&okAno);
    // Day and month ranges are left to QDate, so 31/02/24 comes out as an invalid date.
    if (!okDia || !okMes || !okAno || partes[2].isEmpty() || partes[2].size() > 4)
        return {};
    // Two-digit years fall in the century window of the short format: 50 years either side.
    if (partes[2].size() <= 2) {
        // With today in 2024, "90" becomes 2090, which is above 2074, so it ends as 1990; "30"
        // stays 2030.
        const int seculo = platform::Relogio::hoje().year() / 100 * 100;
        ano += seculo;
        if (ano > platform::Relogio::hoje().year() + 50)
            ano -= 100;
    }
    return QDate(ano, mes, dia);
}

std::optional<QDate> LerData(const QString &texto)
{
    // An empty field gives an engaged optional holding a null date, unlike the nullopt returned
    // for bad text.
    if (texto.trimmed().isEmpty())
        return QDate();
    const QDate d = ConverterData(texto);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString DataValida(const QString &texto)
{
    return ConverterData(texto).isValid() ? QStringLiteral("S") : QStringLiteral("N");
}

QString NumeroValido(const QString &texto)
{
    return LerNumero(texto) ? QStringLiteral("S") : QStringLiteral("N");
}

QString FormatarAlinhado(const QString &mascara, int largura, double valor)
{
    const QString texto = FormatarMascara(valor, mascara);
    // An 8-character text with largura 10 gets 2 blanks; largura 40 would give 32, capped at 19; a
    // negative count leaves the text as it is.
    const int faltam = qMin(19, largura - static_cast<int>(texto.size()));
    return faltam > 0 ? QString(faltam, QLatin1Char(' ')) + texto : texto;
}

QString NumeroSQL(double valor)
{
    return FormatarMascara(valor, QStringLiteral("0.000"))
        .replace(QLatin1Char(','), QLatin1Char('.'));
}

QString DataSQL(const QString &texto)
{
    const QDate d = ConverterData(texto);
    if (!d.isValid())
        throw data::ErroDados(QStringLiteral("'%1' não é uma data válida.").arg(texto));
    // The month comes first, so 05/03/24 becomes '03/05/2024'.
    return QLatin1Char('\'') + d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QDate DataPassadaAnoCurto(int dia, int mes, int anoDoisDigitos, const QDate &hoje)
{
    // With hoje 10/06/2024 and 90, the year 2090 is later, so the result is 1990; 12/06/24 is two
    // days after hoje and becomes 1924.
    const int ano = hoje.year() / 100 * 100 + anoDoisDigitos % 100;
    // Compared as (month, day) so that 29/02 of a year that is no leap year still decides the
    // century before its validity is judged.
    const bool depoisDeHoje =
        ano > hoje.year() ||
        (ano == hoje.year() && (mes > hoje.month() || (mes == hoje.month() && dia > hoje.day())));
    return QDate(depoisDeHoje ? ano - 100 : ano, mes, dia);
}

} // namespace app
