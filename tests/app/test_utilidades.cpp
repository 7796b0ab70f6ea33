/*
 * Unit tests for the application's text helpers: FormatarMascara and FormatarAlinhado with
 * Delphi-style masks, SQL literals for numbers and dates, S/N validity checks, two-digit years
 * resolved against a given day, CPF and CNPJ classification by check digits, and the row model's
 * display of record values. The number-formatting tests set the default QLocale to US English and
 * restore the system locale at the end. This proves the comma decimal and dot grouping come from
 * the helpers, not from the machine.
 */
#include "app/Documentos.h"
#include "app/Mascara.h"
#include "app/ModeloLinhas.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Per the table: 0 forces a digit, # drops it when zero, a comma in the integer part turns on dot
// grouping, and other text such as R$ or % is copied, with no scaling for the %. Rounding is
// decimal, half away from zero, on 15 significant digits: 2.675 gives 2,68 although its double
// lies slightly below. A result that rounds to zero loses its sign, so -0.001 shows 0,00.
TEST(Mascara, FormatosDelphiComSeparadoresBrasileiros)
{
    // The machine's locale must not matter.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        double valor;
        const char *mascara;
        const char *esperado;
    } casos[] = {
        {3.5, "0.00", "3,50"},
        {2.675, "0.00", "2,68"}, // decimal rounding, not binary noise
        {-2.5, "0.00", "-2,50"},
        {-0.001, "0.00", "0,00"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {999.995, "#,##0.00", "1.000,00"},
        {0.5, "#,##0.000", "0,500"},
        {12.0, "0.0##", "12,0"},
        {12.3456, "0.0##", "12,346"},
        {12.34, "0.0##", "12,34"},
        {7.0, "0.#", "7"},
        {7.25, "0.#", "7,3"},
        {-3.04, "0.#", "-3"},
        {12.0, "000000", "000012"},
        {1234567.0, "000000", "1234567"},
        {0.0, "#0", "0"},
        {41.6, "#0", "42"},
        {5.0, "##0.00", "5,00"},
        {25.0, "0.0%", "25,0%"},
        {7.0, "#000", "007"},
        {1500.0, "#000", "1500"},
        {1234.5, "0.000", "1234,500"},
        {12.5, "R$ 0.00", "R$ 12,50"},
        // Rounding on the 15 significant digits: binary noise, carries through the point,
        // a half in the 16th digit, tiny and large values, signs that round away.
        {0.1 + 0.2, "0.00", "0,30"},
        {1.005, "0.00", "1,01"},
        {0.125, "0.00", "0,13"},
        {9.9995, "0.000", "10,000"},
        {-9.9995, "0.000", "-10,000"},
        {-0.9996, "0.000", "-1,000"},
        {0.95, "0.0", "1,0"},
        {0.0005, "0.000", "0,001"},
        {0.00049, "0.000", "0,000"},
        {-0.0004, "0.000", "0,000"},
        {-0.0, "0.00", "0,00"},
        {1234567890123.125, "0.00", "1234567890123,13"},
        {123456789012345.67, "#,##0.00", "123.456.789.012.346,00"},
        {1e15, "#,##0", "1.000.000.000.000.000"},
        {1e6, "#,##0.00", "1.000.000,00"},
        {987654321.987, "#,##0.000", "987.654.321,987"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {0.5, "#.##", ",5"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(app::FormatarMascara(c.valor, QString::fromLatin1(c.mascara)),
                  QString::fromUtf8(c.esperado))
            << c.valor << " " << c.mascara;
    // This line still runs after a failed case, since EXPECT_EQ does not leave the test.
    QLocale::setDefault(QLocale::system());
}

// TemAcesso answers S only when the bit is set within the low eight bits of the mask. For example,
// 5 has 4 set and 6 lacks 8. 256 with bit 256 gives N because that bit lies above the low byte.
TEST(Utilidades, TemAcessoSoNosOitoBitsBaixos)
{
    const struct
    {
        int mascara, bit;
        const char *esperado;
    } casos[] = {{255, 128, "S"}, {127, 128, "N"}, {0, 1, "N"},
                 {5, 4, "S"},     {6, 8, "N"},     {256, 256, "N"}};
    for (const auto &c : casos)
        EXPECT_EQ(app::TemAcesso(c.mascara, c.bit), QString::fromLatin1(c.esperado))
            << c.mascara << "/" << c.bit;
}

TEST(Utilidades, FormatarAlinhadoNumeroSQLEDataSQL)
{
    // Pads on the left up to the width; a width below the text's length leaves the text whole.
    EXPECT_EQ(app::FormatarAlinhado(QStringLiteral("0.00"), 8, 3.5), QStringLiteral("    3,50"));
    EXPECT_EQ(app::FormatarAlinhado(QStringLiteral("0.00"), 2, 3.5), QStringLiteral("3,50"));
    // A width of 40 still yields only 23 characters (19 blanks plus 3,50), so the width is capped
    // there.
    EXPECT_EQ(app::FormatarAlinhado(QStringLiteral("0.00"), 40, 3.5),
              QString(19, QLatin1Char(' ')) + QStringLiteral("3,50"));
    // NumeroSQL uses a dot and three decimals, and a value that rounds to zero drops its minus
    // sign.
    EXPECT_EQ(app::NumeroSQL(1234.5), QStringLiteral("1234.500"));
    EXPECT_EQ(app::NumeroSQL(-0.0004), QStringLiteral("0.000"));
    // DataSQL reads dd/mm/yy and returns the quoted mm/dd/yyyy form, throwing ErroDados for a date
    // that does not exist.
    EXPECT_EQ(app::DataSQL(QStringLiteral("05/03/26")), QStringLiteral("'03/05/2026'"));
    EXPECT_THROW(app::DataSQL(QStringLiteral("31/02/26")), data::ErroDados);
}

TEST(Utilidades, DataValidaENumeroValido)
{
    // Two- and four-digit years are accepted, and 29/02 is accepted only in a leap year.
    for (const char *d : {"05/03/26", "29/02/24", "01/01/1999"})
        EXPECT_EQ(app::DataValida(QString::fromLatin1(d)), QStringLiteral("S")) << d;
    for (const char *d : {"31/02/25", "29/02/25", "05-03-26", "", "aa/bb/cc", "05/13/26"})
        EXPECT_EQ(app::DataValida(QString::fromLatin1(d)), QStringLiteral("N")) << d;
    for (const char *n : {"3,5", "10", "-2,25", " 7 "})
        EXPECT_EQ(app::NumeroValido(QString::fromLatin1(n)), QStringLiteral("S")) << n;
    // Only the comma is a decimal separator here, and at most one comma may appear.
    for (const char *n : {"3.5", "", "abc", "1,2,3"})
        EXPECT_EQ(app::NumeroValido(QString::fromLatin1(n)), QStringLiteral("N")) << n;
}

TEST(Utilidades, AnoCurtoDeDataPassadaNuncaCaiNoFuturo)
{
    // A fixed today keeps the cases independent of the clock.
    const QDate hoje(2026, 12, 13);
    const struct
    {
        int dia, mes, ano;
        QDate esperada; // null: no such date
    } casos[] = {
        {5, 3, 90, QDate(1990, 3, 5)},
        {5, 3, 26, QDate(2026, 3, 5)},
        {13, 12, 26, QDate(2026, 12, 13)}, // today is not the future
        {14, 12, 26, QDate(1926, 12, 14)},
        {1, 1, 0, QDate(2000, 1, 1)},
        {29, 2, 28, QDate(1928, 2, 29)}, // the century decides, then the leap year
        {29, 2, 27, QDate()},
        {31, 4, 10, QDate()},
    };
    // The year becomes 20yy unless that date falls after hoje, in which case it becomes 19yy. So
    // 14/12/26 would be 2026-12-14, one day ahead, giving 1926; and 5/3/90 would be 2090, giving
    // 1990.
    for (const auto &c : casos)
        EXPECT_EQ(app::DataPassadaAnoCurto(c.dia, c.mes, c.ano, hoje), c.esperada)
            << c.dia << "/" << c.mes << "/" << c.ano;
}

// ClassificarDocumento ignores blanks and punctuation and decides by length and check digits. 11
// digits can be a CPF; 14 characters can be a CNPJ, whose first twelve may be letters in either
// case while the two check digits must be digits.
TEST(Documentos, CpfECnpjPelosDigitosVerificadores)
{
    using app::TipoDocumento;
    const struct
    {
        const char *texto;
        TipoDocumento tipo;
    } casos[] = {
        {"", TipoDocumento::Vazio},
        {"   ", TipoDocumento::Vazio},
        {"11.222.333/0001-81", TipoDocumento::Cnpj},
        {"11222333000181", TipoDocumento::Cnpj},
        {" 12.345.678/0001-95 ", TipoDocumento::Cnpj},
        {"11.222.333/0001-82", TipoDocumento::Invalido}, // second check digit
        {"11.222.333/0001-91", TipoDocumento::Invalido}, // first check digit
        {"12345", TipoDocumento::Invalido},
        {"1122233300018", TipoDocumento::Invalido},   // 13 digits
        {"112223330001811", TipoDocumento::Invalido}, // 15 digits
        {"00.000.000/0000-00", TipoDocumento::Invalido},
        {"111.444.777-35", TipoDocumento::Cpf},
        {"123.456.789-09", TipoDocumento::Cpf},
        {"111.444.777-36", TipoDocumento::Invalido},
        {"111.111.111-11", TipoDocumento::Invalido},
        {"ISENTO", TipoDocumento::Invalido},
        {"11.222.333/0001-8X", TipoDocumento::Invalido},
        // Real companies' numbers.
        {"00.000.000/0001-91", TipoDocumento::Cnpj},
        {"33.000.167/0001-01", TipoDocumento::Cnpj},
        {"60.701.190/0001-04", TipoDocumento::Cnpj},
        {"33.592.510/0001-54", TipoDocumento::Cnpj},
        {"33.592.510/0001-45", TipoDocumento::Invalido},
        // The alphanumeric form: letters count as their ASCII code minus 48 (A = 17).
        {"12.ABC.345/01DE-35", TipoDocumento::Cnpj},
        {"12ABC34501DE35", TipoDocumento::Cnpj},
        {"12.abc.345/01de-35", TipoDocumento::Cnpj},
        {"ZZ.000.000/0001-59", TipoDocumento::Cnpj},
        {"A1.B2C.3D4/E5F6-68", TipoDocumento::Cnpj},
        {"12.ABC.345/01DE-36", TipoDocumento::Invalido}, // second check digit
        {"12.ABC.345/01DE-45", TipoDocumento::Invalido}, // first check digit
        {"12.ABC.345/01DE-3E", TipoDocumento::Invalido}, // check digits are digits
        {"12.ABC.345/01D-35", TipoDocumento::Invalido},  // 13 characters
        {"ABC.DEF.GHI-JK", TipoDocumento::Invalido},     // letters make no CPF
    };
    for (const auto &c : casos)
        EXPECT_EQ(app::ClassificarDocumento(QString::fromLatin1(c.texto)), c.tipo) << c.texto;

    // A CPF is a person's number: right among clients and suppliers, wrong for the company.
    EXPECT_TRUE(app::AvisoDocumento(QStringLiteral("111.444.777-35"), true).isEmpty());
    EXPECT_FALSE(app::AvisoDocumento(QStringLiteral("111.444.777-35"), false).isEmpty());
    EXPECT_TRUE(app::AvisoDocumento(QString(), false).isEmpty());
    EXPECT_EQ(app::AvisoDocumento(QStringLiteral("12345"), false),
              QStringLiteral("O CNPJ informado (12345) não é válido: confira a quantidade de "
                             "dígitos e os dígitos verificadores.\nDeseja gravar assim mesmo?"));
}

// Without a mask, a double shows with a comma decimal, dot grouping and only the decimals it has.
// An integer shows as is, a date as dd/MM/yyyy and a null as empty text, while a column with a
// mask formats through that mask.
TEST(ModeloLinhas, NumerosComVirgulaDecimal)
{
    // The machine's locale must not matter.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QSqlRecord r;
    const std::pair<const char *, QVariant> campos[] = {
        {"SEM_MASCARA", 1234.5}, {"PEQUENO", 0.0049},
        {"INTEIRO", 42},         {"DATA", QDate(2026, 3, 5)},
        {"COM_MASCARA", 7.0},    {"VAZIO", QVariant(QMetaType(QMetaType::Double))},
    };
    for (const auto &[nome, valor] : campos) {
        // The field takes its type from the value, so VAZIO is a null of type Double rather than
        // an invalid variant.
        r.append(QSqlField(QString::fromLatin1(nome), valor.metaType()));
        r.setValue(QString::fromLatin1(nome), valor);
    }
    std::vector<app::ColunaLista> colunas;
    for (const auto &[nome, valor] : campos)
        colunas.emplace_back(QString::fromLatin1(nome), QString::fromLatin1(nome));
    // Only COM_MASCARA, the fifth field, gets a mask; esperados follows the order of campos.
    colunas[4].Mascara = QStringLiteral("#,##0.00");
    app::ModeloLinhas m(colunas);
    m.definirLinhas({r});
    const char *esperados[] = {"1.234,5", "0,0049", "42", "05/03/2026", "7,00", ""};
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_EQ(m.data(m.index(0, c)).toString(), QString::fromLatin1(esperados[c]))
            << colunas[static_cast<size_t>(c)].Campo.toStdString();
    QLocale::setDefault(QLocale::system());
}
