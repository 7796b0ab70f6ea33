// The stock screens driven as a user drives them: keys sent to the focused widget, then what the
// database holds. Each row is what was typed and what must be booked, or the refusal told.
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "stock/FormEstIni.h"
#include "stock/FormMovEst2.h"
#include "stock/FormNFEntrada.h"
#include "stock/FormNFSaida.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace estoque;

namespace {

// Products 000001 CAFE (cost 3, price 9), 000002 ACUCAR, 000003 LEITE; supplier 7; client 5;
// cost centres 3 COZINHA (first in the list) and 12 BAR; kit CESTA = 2 x 000001 + 1 x 000002.
struct Loja
{
    // Declared first, so it is built before the constructor body inserts through l() and destroyed
    // only after the destructor body has reset the clock and session.
    BancoTeste banco;
    // Records every message shown in registros and answers yes/no questions from respostasMensagem
    // in order; conferir reads the records and responder fills the answers.
    platform::DialogosRoteirizados dialogos;
    Loja()
    {
        // The clock is fixed at 10/06/2025 09:30, so dates the screens fill in by default are the
        // same on every run and the 01/01/2025 rows from saldo() fall before today.
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        // The destructor replaces the whole session with a default one, so this logged user does
        // not carry over to the next Loja.
        data::Sessao().UsuarioLogado = QStringLiteral("ANA");
        // Arguments are average, last cost and sale price; the cost of 000001 is what the entry
        // screen shows as 3,0000 and what an exit movement books as valor = 3.
        produto("000001", "CAFE", 2.0, 3.0, 9.0);
        // 000002 gets no balance in any test, so taking one unit of it, as the kit does, leaves -1
        // and asks for confirmation.
        produto("000002", "ACUCAR", 0, 1.5, 2.0);
        produto("000003", "LEITE", 1.0, 1.0, 2.0);
        for (const char *sql :
             {"insert into fornecedor (id, codigo, nome) values (1, 7, 'TORREFACAO')",
              "insert into clientes (id, codigo, nome) values (1, 5, 'PADARIA')",
              "insert into genero (id, codigo, genero) values (1, 3, 'COZINHA')",
              "insert into genero (id, codigo, genero) values (2, 12, 'BAR')",
              "insert into kitmaster (codigo, nome, valot) values ('CESTA', 'CESTA BASICA', 0)",
              "insert into kitprod (codigo, codprod, quant) values ('CESTA', '000001', 2)",
              "insert into kitprod (codigo, codprod, quant) values ('CESTA', '000002', 1)"})
            l().Executar(QString::fromLatin1(sql));
    }
    // Runs before the members are destroyed, so the clock and session are reset while the database
    // still exists.
    ~Loja()
    {
        platform::Relogio::restaurar();
        data::Sessao() = data::TSessao();
    }
    data::TLogon &l() { return banco.logon(); }
    void produto(const char *codigo, const char *nome, double medio, double custo, double valor)
    {
        banco.produto(codigo, nome, medio, custo, valor);
    }
    // Rows written here carry historico SALDO, which conferir leaves out of every count, so they
    // never pass for the screen's bookings.
    void saldo(const char *codigo, double quantidade)
    {
        banco.saldo(codigo, quantidade, QStringLiteral("SALDO"));
    }
    // Counts on a fresh connection, so a row the screen wrote without committing is not counted.
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    int contar(const char *sql) { return contar(QString::fromUtf8(sql)); }
    // Empty when nothing was shown; otherwise the text of the most recent message, which after a
    // confirmed question is the question itself.
    QString ultimaMensagem() const
    {
        return dialogos.registros.empty() ? QString() : dialogos.registros.back().texto;
    }
};

// One row of a screen's table.
struct Caso
{
    const char *nome;
    // Key script for Teclar: plain characters are typed as they stand, and names in braces such as
    // {Enter}, {Tab}, {Down} or {Ctrl+Enter} are single keys.
    const char *teclas;
    const char *esperado; // "where" of the ledger rows that must exist, or nullptr
    int linhas;           // ledger rows the screen must have written in all
    const char *mensagem; // start of the last message told, or nullptr: none at all
    const char *situacao; // start of the status line afterwards, or nullptr
    std::vector<const char *> respostas = {}; // answers to yes/no questions, in order
};

// Two counts must both equal linhas: all non-SALDO ledger rows, then those of them that also match
// esperado, so every row the screen booked matches it. In the kit case, both of its 2 rows satisfy
// the OR of the two products.
void conferir(Loja &loja, const Caso &c, const QString &situacao)
{
    SCOPED_TRACE(c.nome);
    // The fixture's balances are not the screen's rows.
    const QString daTela = QStringLiteral("coalesce(historico, '') <> 'SALDO'");
    EXPECT_EQ(loja.contar(QStringLiteral("select count(*) from estfic where ") + daTela), c.linhas);
    if (c.esperado) {
        EXPECT_EQ(loja.contar(QStringLiteral("select count(*) from estfic where (%1) and %2")
                                  .arg(QString::fromUtf8(c.esperado), daTela)),
                  c.linhas);
    }
    if (c.mensagem) {
        EXPECT_TRUE(loja.ultimaMensagem().startsWith(QString::fromUtf8(c.mensagem)))
            << loja.ultimaMensagem().toStdString();
    } else {
        // With no message expected, any dialog at all fails the case, not only an unexpected last
        // one.
        EXPECT_TRUE(loja.dialogos.registros.empty()) << loja.ultimaMensagem().toStdString();
    }
    if (c.situacao) {
        EXPECT_TRUE(situacao.startsWith(QString::fromUtf8(c.situacao))) << situacao.toStdString();
    }
}

// Queued before the form is built, so the answers are ready when the screen asks; a case with no
// answers queues none.
void responder(Loja &loja, const Caso &c)
{
    for (const char *r : c.respostas)
        loja.dialogos.respostasMensagem.push_back(QString::fromLatin1(r));
}

} // namespace

// Traced as typed in the first row: '2{Enter}1,5{Enter}{Enter}{Enter}' takes product 000002 and
// quantity 1,5, and Enter keeps the cost and sale price defaults. The Enter on sale price adds the
// line, and only the final Ctrl+Enter books the three lines.
TEST(Teclado, NotaDeEntrada)
{
    // Header: number, date, observation, supplier; then per line product, quantity, cost, sale
    // price, whose Enter adds the line. Ctrl+Enter books.
    const Caso casos[] = {
        {"tres linhas com custo de quatro casas",
         "123{Enter}01/03/26{Enter}OBS{Enter}7{Enter}"
         "1{Enter}2{Enter}3,1234{Enter}9{Enter}"
         "2{Enter}1,5{Enter}{Enter}{Enter}"
         "3{Enter}10{Enter}1{Enter}2{Enter}{Ctrl+Enter}",
         "nfiscal = 123 and data = '2026-03-01' and fornecedor = 7 and entrada > 0", 3, nullptr,
         "Nota 123 lançada: 3 itens, R$ "},
        {"o custo digitado e gravado com quatro casas",
         "9{Enter}{Enter}{Enter}7{Enter}1{Enter}2{Enter}3,1234{Enter}{Enter}{Ctrl+Enter}",
         "codigo = '000001' and entrada = 2 and valor = 3.1234", 1, nullptr, "Nota 9 lançada"},
        {"Enter na venda adiciona a linha e nao lanca a nota",
         "9{Enter}{Enter}{Enter}7{Enter}1{Enter}2{Enter}{Enter}{Enter}", nullptr, 0, nullptr,
         nullptr},
        {"quantidade dez",
         "9{Enter}{Enter}{Enter}7{Enter}1{Enter}dez{Enter}{Enter}{Enter}{Ctrl+Enter}", nullptr, 0,
         "Valor inválido em \"Quantidade\": dez não é um número.", nullptr},
        {"quantidade zero", "9{Enter}{Enter}{Enter}7{Enter}1{Enter}0{Enter}{Ctrl+Enter}", nullptr,
         0, "Valor inválido em \"Quantidade\": 0 não é maior que zero.", nullptr},
        {"custo que nao e numero",
         "9{Enter}{Enter}{Enter}7{Enter}1{Enter}2{Enter}3.5x{Enter}{Ctrl+Enter}", nullptr, 0,
         "Valor inválido em \"Custo\": 3,5x não é um número.", nullptr},
        {"data impossivel", "9{Enter}31/02/2026{Enter}", nullptr, 0,
         "Data inválida em \"Data\": 31/02/2026.", nullptr},
        {"numero de nota com letra", "4512-A{Enter}", nullptr, 0,
         "Valor inválido em \"Nota fiscal\": 4512-A não é um número inteiro.", nullptr},
        {"numero de nota com letra no Ctrl+Enter", "4512-A{Tab}{Tab}{Tab}{Tab}{Ctrl+Enter}",
         nullptr, 0, "Valor inválido em \"Nota fiscal\": 4512-A não é um número inteiro.", nullptr},
        {"fornecedor que nao existe", "9{Enter}{Enter}{Enter}999{Enter}", nullptr, 0,
         "Fornecedor nao localizado\n\"Fornecedor\": 999", nullptr},
        {"produto que nao existe", "9{Enter}{Enter}{Enter}7{Enter}777{Enter}", nullptr, 0,
         "Produto nao localizado\n\"Produto\": 000777", nullptr},
    };
    for (const Caso &c : casos) {
        // A fresh store per row, so the bookings, messages and answers of one row never reach the
        // next.
        Loja loja;
        responder(loja, c);
        TFormNFEntrada f(&loja.l());
        // The form must be shown and active before keys are sent, since the keys go to whatever
        // widget has focus.
        ASSERT_TRUE(MostrarAtiva(&f));
        // Every key script starts in the invoice number field, so focus there is checked before
        // typing.
        ASSERT_EQ(QApplication::focusWidget(), f.EditNotaFiscal);
        // The case name is printed if the script cannot be sent.
        ASSERT_TRUE(Teclar(QString::fromUtf8(c.teclas))) << c.nome;
        conferir(loja, c, f.situacao());
    }
}

// A refused value keeps both the focus and the text where it was typed, so the user mends it in
// place.
TEST(Teclado, NotaDeEntradaRecusaOCampoOndeFoiDigitado)
{
    Loja loja;
    TFormNFEntrada f(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    ASSERT_TRUE(Teclar(QStringLiteral("9{Enter}{Enter}{Enter}7{Enter}1{Enter}dez{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), f.EditQuantidade);
    EXPECT_EQ(f.EditQuantidade->text(), QStringLiteral("dez"));
    // The cost was filled from product 000001 (cost 3) when the product was entered, shown with
    // four decimal places.
    EXPECT_EQ(f.EditCusto->text(), QStringLiteral("3,0000"));
    // Mended and added; then an impossible date is refused on Ctrl+Enter, in the date field.
    f.EditQuantidade->selectAll();
    // Enter on quantity, cost and sale price: the last one adds the line and sends focus back to
    // the product field for the next line.
    ASSERT_TRUE(Teclar(QStringLiteral("2{Enter}{Enter}{Enter}")));
    EXPECT_EQ(f.itens().quantidade(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.EditProduto);
    // Set directly, without keys, so the date is checked only by the Ctrl+Enter that follows.
    f.EditData->setText(QStringLiteral("31/02/2026"));
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), f.EditData);
    // This store has no balance rows, so the unfiltered count must be zero.
    EXPECT_EQ(loja.contar("select count(*) from estfic"), 0);
    EXPECT_EQ(f.itens().quantidade(), 1); // still there to book once the date is right
}

// In the negative rows the lines take 8 and then 4 of 000003 from a balance of 10, and 10 - 8 - 4
// = -2 is the figure in the question; 'N' books neither line, while 'S' books both.
TEST(Teclado, NotaDeSaida)
{
    // Header: number, date, observation, client, cost-centre code; then the line.
    const Caso casos[] = {
        {"centro de custo digitado e confirmado com Enter",
         "88{Enter}{Enter}{Enter}5{Enter}12{Enter}3{Enter}2{Enter}{Enter}{Enter}{Ctrl+Enter}",
         "codigo = '000003' and saida = 2 and cliente = 5 and ccusto = 12 and nfiscal = 88", 1,
         nullptr, "Nota 88 lançada: 1 item, R$ 2,00"},
        {"Tab pela lista sem escolher mantem o codigo digitado",
         "88{Enter}{Enter}{Enter}5{Enter}12{Tab}{Tab}3{Enter}2{Enter}{Enter}{Enter}{Ctrl+Enter}",
         "ccusto = 12", 1, nullptr, "Nota 88 lançada"},
        {"escolher na lista preenche o codigo",
         "88{Enter}{Enter}{Enter}5{Enter}{Tab}{Down}{Enter}{Enter}3{Enter}2{Enter}{Enter}{Enter}"
         "{Ctrl+Enter}",
         "ccusto = 12", 1, nullptr, "Nota 88 lançada"},
        {"sem cliente e sem centro de custo",
         "{Enter}{Enter}{Enter}{Enter}{Enter}3{Enter}2{Enter}{Enter}{Enter}{Ctrl+Enter}",
         "cliente = 0 and ccusto = 0 and nfiscal = 0", 1, nullptr, "Nota sem número lançada"},
        {"custo de quatro casas",
         "1{Enter}{Enter}{Enter}{Enter}{Enter}3{Enter}2{Enter}3,1234{Enter}{Enter}{Ctrl+Enter}",
         "valor = 3.1234", 1, nullptr, nullptr},
        {"centro de custo que nao existe", "88{Enter}{Enter}{Enter}5{Enter}99{Enter}", nullptr, 0,
         "Centro de custo nao localizado\n\"Centro custo\": 99", nullptr},
        {"centro de custo que nao existe no Ctrl+Enter",
         "88{Enter}{Enter}{Enter}5{Enter}99{Tab}{Tab}3{Enter}2{Enter}{Enter}{Enter}{Ctrl+Enter}",
         nullptr, 0, "Centro de custo nao localizado", nullptr},
        {"cliente que nao existe", "88{Enter}{Enter}{Enter}77{Enter}", nullptr, 0,
         "Cliente nao localizado\n\"Cliente\": 77", nullptr},
        {"numero de nota com letra", "4512-A{Enter}", nullptr, 0,
         "Valor inválido em \"Nota fiscal\": 4512-A não é um número inteiro.", nullptr},
        {"saida que deixa o estoque negativo e recusada",
         "88{Enter}{Enter}{Enter}{Enter}{Enter}3{Enter}8{Enter}{Enter}{Enter}"
         "3{Enter}4{Enter}{Enter}{Enter}{Ctrl+Enter}",
         nullptr,
         0,
         "O estoque de 000003 ficará negativo (-2). Confirma?",
         nullptr,
         {"N"}},
        {"saida que deixa o estoque negativo e confirmada",
         "88{Enter}{Enter}{Enter}{Enter}{Enter}3{Enter}8{Enter}{Enter}{Enter}"
         "3{Enter}4{Enter}{Enter}{Enter}{Ctrl+Enter}",
         "codigo = '000003'",
         2,
         "O estoque de 000003 ficará negativo (-2). Confirma?",
         "Nota 88 lançada: 2 itens",
         {"S"}},
    };
    for (const Caso &c : casos) {
        Loja loja;
        // The balance the negative cases are measured against.
        loja.saldo("000003", 10);
        responder(loja, c);
        TFormNFSaida f(&loja.l());
        ASSERT_TRUE(MostrarAtiva(&f));
        ASSERT_EQ(QApplication::focusWidget(), f.EditNotaFiscal);
        ASSERT_TRUE(Teclar(QString::fromUtf8(c.teclas))) << c.nome;
        conferir(loja, c, f.situacao());
    }
}

// The type field starts on exit, and {Down} moves it to entry. An exit of 12 from 10 leaves -2.
// One unit of kit CESTA takes 2 of 000001 (10 to 8) and 1 of 000002 (0 to -1), hence the question
// about 000002.
TEST(Teclado, Movimento)
{
    // Product, history, date, type, quantity, cost, client/invoice, lot; Enter in the lot
    // confirms. Product 000001 has a balance of 10.
    const Caso casos[] = {
        {"saida de um produto", "1{Enter}{Enter}{Enter}{Enter}3{Enter}{Enter}{Enter}{Enter}",
         "codigo = '000001' and saida = 3 and valor = 3", 1, nullptr,
         "Saída de 3 un. de 000001 lançada"},
        {"entrada com custo de quatro casas",
         "1{Enter}{Enter}{Enter}{Down}{Enter}2{Enter}3,1234{Enter}{Enter}{Enter}",
         "codigo = '000001' and entrada = 2 and valor = 3.1234", 1, nullptr,
         "Entrada de 2 un. de 000001 lançada"},
        {"saida que deixa o estoque negativo e recusada pelo usuario",
         "1{Enter}{Enter}{Enter}{Enter}12{Enter}{Enter}{Enter}{Enter}",
         nullptr,
         0,
         "O estoque de 000001 ficará negativo (-2). Confirma?",
         nullptr,
         {"N"}},
        {"saida que deixa o estoque negativo e confirmada",
         "1{Enter}{Enter}{Enter}{Enter}12{Enter}{Enter}{Enter}{Enter}",
         "saida = 12",
         1,
         "O estoque de 000001 ficará negativo (-2). Confirma?",
         "Saída de 12 un. de 000001",
         {"S"}},
        {"quantidade dez", "1{Enter}{Enter}{Enter}{Enter}dez{Enter}", nullptr, 0,
         "Valor inválido em \"Quantidade\": dez não é um número.", nullptr},
        {"data impossivel", "1{Enter}{Enter}31/02/2026{Enter}", nullptr, 0,
         "Data inválida em \"Data\": 31/02/2026.", nullptr},
        {"kit digitado sem barra e aceito",
         "CESTA{Enter}{Enter}{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}",
         "(codigo = '000001' and saida = 2) or (codigo = '000002' and saida = 1)",
         2,
         "O estoque de 000002 ficará negativo (-1). Confirma?",
         "Saída de 1 un. do kit CESTA lançada: 2 produtos",
         {"S", "S"}},
        {"kit pela barra",
         "/CESTA{Enter}{Enter}{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}",
         nullptr,
         2,
         "O estoque de 000002 ficará negativo (-1).",
         "Saída de 1 un. do kit CESTA",
         {"S"}},
        {"codigo que nao e produto nem kit", "777{Enter}", nullptr, 0, "Produto nao localizado",
         nullptr},
    };
    for (const Caso &c : casos) {
        Loja loja;
        loja.saldo("000001", 10);
        responder(loja, c);
        TFormMovEst2 f(&loja.l());
        ASSERT_TRUE(MostrarAtiva(&f));
        // Focus starts in the product field, the first field of the movement screen.
        ASSERT_EQ(QApplication::focusWidget(), f.EditProduto);
        ASSERT_TRUE(Teclar(QString::fromUtf8(c.teclas))) << c.nome;
        conferir(loja, c, f.situacao());
    }
}

// Fractional balances and quantities keep their decimals: 25.75 is shown as 25,75 with a decimal
// comma, and an exit typed as 1,125 is stored as 1.125.
TEST(Teclado, MovimentoMostraOSaldoComTresCasas)
{
    Loja loja;
    loja.saldo("000001", 25.75);
    TFormMovEst2 f(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    // Enter on product code 1 shows the balance of 000001 in RotuloEstoque.
    ASSERT_TRUE(Teclar(QStringLiteral("1{Enter}")));
    EXPECT_EQ(f.RotuloEstoque->text(), QStringLiteral("25,75"));
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}{Enter}{Enter}1,125{Enter}{Enter}{Enter}{Enter}")));
    EXPECT_EQ(loja.contar("select count(*) from estfic where saida = 1.125"), 1);
}
