#pragma once

#include <QString>

namespace fiscal {

// A CNPJ or CPF as compared: dots, slashes, dashes and blanks dropped, letters upper-cased, so
// "52.781.346/0001-78" and "52781346000178" are one number, and so are the two spellings of an
// alphanumeric CNPJ ("12.ABC.345/01DE-35" and "12abc34501de35").
QString DocumentoSemPontuacao(const QString &documento);

// Module-11 check digit of `texto` with weights 2 to `pesoMaximo` from the right (9 for a CNPJ
// and an access key, 11 for a CPF), each character worth its code minus 48 (digits their value,
// letters of an alphanumeric CNPJ 17 to 42); a remainder below 2 gives 0. Characters other than
// 0-9 and A-Z give -1.
int DigitoModulo11(QStringView texto, int pesoMaximo = 9);

// What a typed tax document number is. Dots, slashes, dashes and blanks are punctuation; any
// other character, a wrong length or a wrong check digit makes it invalid. A CNPJ may carry
// letters in its first twelve characters; its two check digits are always digits.
enum class TipoDocumento { Vazio, Cpf, Cnpj, Invalido };
TipoDocumento ClassificarDocumento(const QString &texto);

// What is wrong with an access key, or an empty text when it is right: 44 characters, the
// emitter's CNPJ/CPF (positions 7 to 20) digits or upper-case letters, every other position a
// digit, and the last one the check digit of the 43 before it.
QString ProblemaChaveAcesso(const QString &chave);

} // namespace fiscal
