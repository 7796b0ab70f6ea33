#pragma once

#include <QString>

namespace fiscal {

// A CNPJ or CPF as compared: dots, slashes, dashes and blanks dropped, letters upper-cased, so
// "52.781.346/0001-78" and "52781346000178" are one number, and so are the two spellings of an
// alphanumeric CNPJ ("12.ABC.345/01DE-35" and "12abc34501de35").
QString DocumentoSemPontuacao(const QString &documento);

// Module-11 check digit of `texto` with weights 2 to 9 from the right, each character worth
// its code minus 48 (digits their value, letters of an alphanumeric CNPJ 17 to 42); a remainder
// below 2 gives 0. Characters other than 0-9 and A-Z give -1.
int DigitoModulo11(QStringView texto);

// What is wrong with an access key, or an empty text when it is right: 44 characters, the
// emitter's CNPJ/CPF (positions 7 to 20) digits or upper-case letters, every other position a
// digit, and the last one the check digit of the 43 before it.
QString ProblemaChaveAcesso(const QString &chave);

} // namespace fiscal
