#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace app {

// The system message dialog: kind "1" shows one button, "2" asks yes/no. Answers "S" or "N".
QString MostrarMensagem(const QString &titulo, const QString &texto, const QString &tipo,
                        const QString &destaque = QString());

// The question that guards every action that would lose edits; true when they may be dropped.
bool DescartarAlteracoes(const QString &titulo);

// "S" when `bit` is one of the eight low bits set in `mascara`.
QString TemAcesso(int mascara, int bit);

// A date typed with the short format "dd/mm/yy" (a four-digit year is accepted too).
QDate ConverterData(const QString &texto);
QString DataValida(const QString &texto);
// A date field's text: a null date when it is empty, nullopt when it holds no real date.
std::optional<QDate> LerData(const QString &texto);
// "S" when the text is a number as LerNumero reads it (decimal comma, thousands dots).
QString NumeroValido(const QString &texto);

// The value formatted with the mask, with blanks in front up to `largura` (at most 19).
QString FormatarAlinhado(const QString &mascara, int largura, double valor);
// "0.000" with a decimal point, for statement texts.
QString NumeroSQL(double valor);
// A short-format date as the literal 'mm/dd/yyyy'; raises ErroDados for a text that is no date.
QString DataSQL(const QString &texto);

// A date of the past typed with a two-digit year (a birth date): the year goes to the century
// that puts the date on or before `hoje`, so 05/03/90 is 1990, never 2090. Invalid when the
// day and month make no date in that year.
QDate DataPassadaAnoCurto(int dia, int mes, int anoDoisDigitos, const QDate &hoje);

} // namespace app
