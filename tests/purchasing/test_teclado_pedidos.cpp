// The order item dialog driven as a keyboard user drives it: each row types into whatever has
// the keyboard, then reads the order's items in the database.

#include "Compras.h"

#include "data/ErroDados.h"
#include "data/LogonCompras.h"
#include "purchasing/FormItensCompra.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace compras;

namespace {

// One keyboard script and what it should leave behind: the keys to type, a count over the order
// items with its expected result, and, for a refusal, the first message shown and the field that
// keeps focus. The defaulted fields stay null for accepted scripts, and the test then skips those
// checks.
struct Caso
{
    const char *nome;
    // Plain text is typed as it stands, and names in braces are keys. {Ctrl+A} selects the
    // proposed cost so the typing replaces it, and {Ctrl+Enter} confirms.
    const char *roteiro;
    const char *consulta; // counted after the dialog
    int esperado;
    const char *mensagem = nullptr;     // the refusal shown, if any
    const char *focoNaRecusa = nullptr; // the field that keeps the keyboard after it
};

// Enter walks the fields in the order product, quantity, cost, ICMS, IPI and then Confirmar;
// CustoComQuatroDecimais shows this by storing 18 as icm and 5 as ipi. Each refusal names the
// field, the typed text and the rule, followed by a hint with an example.
const Caso casos[] = {
    // What was seen on the invoices, here on the order's items: "dez" booked as 0.
    {"QuantidadeQueNaoENumero", "1{Enter}dez{Enter}", "select count(*) from compped", 0,
     "Valor inválido em \"Quantidade\": dez não é um número.\n"
     "Digite um número maior que zero "
     "(ex.: 2,5).",
     "Quantidade"},
    {"QuantidadeZero", "1{Enter}0{Enter}", "select count(*) from compped", 0,
     "Valor inválido em \"Quantidade\": 0 não é maior que zero.\n"
     "Digite um número maior que zero "
     "(ex.: 2,5).",
     "Quantidade"},
    {"QuantidadeNegativa", "1{Enter}-3{Enter}", "select count(*) from compped", 0,
     "Valor inválido em \"Quantidade\": -3 não é maior que zero.\n"
     "Digite um número maior que zero "
     "(ex.: 2,5).",
     "Quantidade"},
    {"CustoZero", "1{Enter}10{Enter}{Ctrl+A}0{Enter}", "select count(*) from compped", 0,
     "Valor inválido em \"Custo\": 0 não é maior que zero.\n"
     "Digite um número maior que zero (ex.: "
     "2,5).",
     "Custo"},
    {"CustoNegativoNoConfirmar", "1{Enter}10{Enter}{Ctrl+A}-2{Ctrl+Enter}",
     "select count(*) from compped", 0,
     "Valor inválido em \"Custo\": -2 não é maior que zero.\n"
     "Digite um número maior que zero (ex.: "
     "2,5).",
     "Custo"},
    {"AliquotaQueNaoENumero", "1{Enter}10{Enter}{Enter}x{Enter}", "select count(*) from compped", 0,
     "Valor inválido em \"Aliq ICMS\": x não é um número.\n"
     "Digite um número igual ou maior que "
     "zero (ex.: 3,1234).",
     "Aliq ICMS"},
    {"ProdutoInexistente", "999{Enter}", "select count(*) from compped", 0,
     "        Produto Nao Localizado          ", "Produto"},
    // Four decimals of a unit cost are kept; Enter walks to "Confirmar", Enter there confirms.
    {"CustoComQuatroDecimais", "1{Enter}10{Enter}{Ctrl+A}3,1234{Enter}18{Enter}5{Enter}{Enter}",
     "select count(*) from compped where codigo = '000001' and quant = 10 and custo = 3.1234 "
     "and icm = 18 and ipi = 5",
     1},
    {"CustoComCincoDecimaisRecusado", "1{Enter}10{Enter}{Ctrl+A}3,12345{Enter}",
     "select count(*) from compped", 0,
     "Valor inválido em \"Custo\": 3,12345 tem mais de 4 casas decimais.\n"
     "Use no máximo 4 casas "
     "decimais.",
     "Custo"},
    // Ctrl+Enter confirms from any field, with the product's cost proposed.
    {"CtrlEnterConfirma", "1{Enter}2,5{Ctrl+Enter}",
     "select count(*) from compped where quant = 2.5 and custo = 2", 1},
};

class TecladoPedidos : public ::testing::TestWithParam<Caso>
{
};

} // namespace

TEST_P(TecladoPedidos, ItemDigitadoEOQueOPedidoGuarda)
{
    const Caso &caso = GetParam();
    Compras c;
    // The dialog is built for an existing order number, so the order is created first in the same
    // database.
    const int pedido = data::NovoPedidoCompra(c.l());
    TFormInsItens tela(&c.l(), pedido);
    ASSERT_TRUE(MostrarAtiva(&tela));
    // Every script begins with a product code, so the dialog must open with the keyboard on the
    // product field.
    ASSERT_EQ(QApplication::focusWidget(), tela.EditProduto);
    ASSERT_TRUE(Teclar(QString::fromUtf8(caso.roteiro)));
    EXPECT_EQ(c.contar(QString::fromUtf8(caso.consulta)), caso.esperado);
    if (caso.mensagem) {
        ASSERT_FALSE(c.dialogos.registros.empty());
        // The first recorded dialog is the one compared, so the refusal must be the first message
        // and must match character for character, including the padding in ProdutoInexistente.
        EXPECT_EQ(c.dialogos.registros.front().texto, QString::fromUtf8(caso.mensagem));
    }
    if (caso.focoNaRecusa) {
        // The refused field keeps the keyboard, and the dialog stays open.
        const std::pair<QWidget *, const char *> campos[] = {{tela.EditProduto, "Produto"},
                                                             {tela.EditQuantidade, "Quantidade"},
                                                             {tela.EditCusto, "Custo"},
                                                             {tela.EditICMS, "Aliq ICMS"},
                                                             {tela.EditIPI, "Aliq IPI"}};
        // The focused widget is named from the table above. Focus on any other widget leaves the
        // name empty, which fails the comparison.
        QString foco;
        for (const auto &[w, nome] : campos)
            if (w == QApplication::focusWidget())
                foco = QString::fromLatin1(nome);
        EXPECT_EQ(foco, QString::fromLatin1(caso.focoNaRecusa));
        EXPECT_TRUE(tela.isVisible());
    }
}

// Each case's nome becomes the test name, so nomes are written without spaces or accents, which
// gtest parameter names cannot hold.
INSTANTIATE_TEST_SUITE_P(Linhas, TecladoPedidos, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.nome);
                         });

// The operations take an item value and refuse what cannot be ordered, whoever calls them.
TEST(ItemCompra, OperacaoRecusaQuantidadeECustoNaoPositivos)
{
    // The same rules checked below the dialog. ProblemaItemCompra returns the refusal text, and
    // InserirItemCompra throws ErroDados with that same text. Numbers are written with a decimal
    // comma, as in -0,5.
    Compras c;
    const int pedido = data::NovoPedidoCompra(c.l());
    const struct
    {
        double quant, custo;
        const char *recusa;
    } casos[] = {{0, 1, "\"Quantidade\" deve ser maior que zero (informado: 0)."},
                 {-1, 1, "\"Quantidade\" deve ser maior que zero (informado: -1)."},
                 {1, 0, "\"Custo\" deve ser maior que zero (informado: 0)."},
                 {1, -0.5, "\"Custo\" deve ser maior que zero (informado: -0,5)."}};
    for (const auto &k : casos) {
        const data::ItemCompra item{QStringLiteral("000001"), k.quant, k.custo, 0, 0};
        EXPECT_EQ(data::ProblemaItemCompra(item), QString::fromUtf8(k.recusa));
        try {
            data::InserirItemCompra(c.l(), pedido, item);
            // Reached only if the insert was accepted; the failure is reported with the case's
            // refusal text.
            ADD_FAILURE() << k.recusa;
        } catch (const data::ErroDados &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(k.recusa));
        }
    }
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from compped")), 0);
    // An accepted item is rounded when stored: quantity 1,2345 reads back as 1,235 and cost
    // 3,12345678 as 3,1235. The dialog, by contrast, refuses a typed cost with five decimals.
    data::InserirItemCompra(c.l(), pedido,
                            data::ItemCompra{QStringLiteral("000001"), 1.2345, 3.12345678, 0, 0});
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from compped where quant = 1.235 and "
                                      "custo = 3.1235")),
              1);
}
