#pragma once

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

class QLineEdit;
class QWidget;

namespace data {
class TLogon;
}

namespace app {

// Letters typed into the edit become upper case as they are typed (the caret stays put).
void ForcarMaiusculas(QLineEdit *edit);

// Decimal fields: a typed "." becomes ",", the decimal separator the users type with. Only the
// key is turned: a pasted "1.234,5" keeps its thousands dots.
void PontoViraVirgula(QLineEdit *edit);

// Each edit takes the size its column really has in the connected database (an upgraded
// database may have narrower columns than a new one), so what is typed is what is stored.
// Columns the database does not declare as text keep the edit's own limit. Registry screens
// call it once their fields exist:
//   app::LimitarCampos(logon, "CLIENTES", {{"NOME", EditNome}, {"ENDERECO", EditEndereco}});
void LimitarCampos(data::TLogon &logon, const QString &tabela,
                   std::initializer_list<std::pair<const char *, QLineEdit *>> campos);

// Brings the tab that holds the field to the front and puts the focus in it.
void MostrarCampo(QWidget *campo);

// An impossible date typed in a date field ("31/02/2027") is refused with a message that names
// the field, and the field gets the focus back. A real date passes; an empty field passes when
// `vaziaAceita` (no date, or the screen's own fall-back).
bool ConferirData(QLineEdit *campo, const QString &rotulo, bool vaziaAceita = true);

// What a number field accepts besides being a number.
enum class RegraNumero {
    Qualquer,
    NaoNegativo, // a cost, a price: 0 or more
    Positivo,    // a quantity: more than 0
};

// A number typed the Brazilian way in a field, or a refusal: a message that names the field and
// the value ("Valor inválido em \"Quantidade\": dez."), and the focus back in the field. An
// empty field is `vazio` when that is given (a cost left empty is 0), else refused.
std::optional<double> ConferirNumero(QLineEdit *campo, const QString &rotulo, RegraNumero regra,
                                     std::optional<double> vazio = std::nullopt);

// A whole number (an invoice number, a code): "4512-A" is refused the same way. An empty field
// is `vazio` when given.
// A number above `maximo` is refused as too large for its column.
std::optional<qint64> ConferirInteiro(QLineEdit *campo, const QString &rotulo,
                                      std::optional<qint64> vazio = std::nullopt,
                                      qint64 maximo = 2147483647);

} // namespace app
