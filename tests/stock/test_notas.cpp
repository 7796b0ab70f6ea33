/*
 * Exercises invoice booking for stock entries and exits. It covers the line and total rules of
 * ItensNota, note-number parsing, the rows ConfirmarNFEntrada and ConfirmarNFSaida write to the
 * estfic ledger and produtos, and the TFormNFEntrada and TFormNFSaida screens, whose handlers are
 * called directly. Each test builds its own Notas fixture, a BancoTeste database with scripted
 * dialogs that record messages and answer questions. The clock is fixed while the fixture lives.
 * Results are read back with SQL through numero and contar, and fotografia compares whole tables
 * before and after a failed booking.
 */
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "reports/engine/JanelaVisualizacao.h"
#include "stock/FormNFEntrada.h"
#include "stock/FormNFSaida.h"
#include "stock/NotaFiscal.h"
#include "support/BancoTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace estoque;

namespace {

// Per-test fixture: the constructor seeds three products and supplier code 7. The ledger has no
// rows until saldo is called, so tests can count estfic rows from zero.
struct Notas
{
    BancoTeste banco;
    // Scripted dialogs: registros collects each message shown and respostasMensagem supplies
    // answers to questions; tests read and set both between steps.
    platform::DialogosRoteirizados dialogos;
    Notas()
    {
        // Fixed so anything stamped with the current time is the same on every run; the destructor
        // restores it so later tests do not inherit it.
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        // The numbers after the name are medio, custo and valor in that order; ACUCAR starts at
        // all zeros, which the average cases rely on.
        produto("000001", "CAFE", 2.0, 3.0, 9.0);
        produto("000002", "ACUCAR", 0, 0, 0);
        produto("000003", "LEITE", 1.0, 1.0, 2.0);
        // The row's id is 1 but its codigo is 7, and the invoice headers refer to the supplier by
        // that codigo.
        l().Executar(QStringLiteral(
            "insert into fornecedor (id, codigo, nome) values (1, 7, 'TORREFACAO')"));
    }
    ~Notas() { platform::Relogio::restaurar(); }
    data::TLogon &l() { return banco.logon(); }
    void produto(const char *codigo, const char *nome, double medio, double custo, double valor)
    {
        banco.produto(codigo, nome, medio, custo, valor);
    }
    void saldo(const char *codigo, double quantidade) { banco.saldo(codigo, quantidade); }
    // Reads the first column of the first row as a number, for selects that return a single value.
    double numero(const QString &sql)
    {
        return l().Consultar(sql).linhas().front().value(0).toDouble();
    }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // Every ledger row and product row as text, to compare before and after.
    QString fotografia()
    {
        QString r;
        for (const char *sql :
             {"select * from estfic order by id", "select * from produtos order by id"}) {
            const data::Consulta c = l().Consultar(QString::fromLatin1(sql));
            for (const QSqlRecord &linha : c.linhas()) {
                // Each value becomes text followed by '|', with one line per row, so any changed
                // cell or extra row changes the resulting string.
                for (int i = 0; i < linha.count(); ++i)
                    r += linha.value(i).toString() + QLatin1Char('|');
                r += QLatin1Char('\n');
            }
        }
        return r;
    }
    // Header with note number, fixed date and supplier 7; every other header field keeps its
    // default.
    CabecalhoNFEntrada entrada(int nota = 100)
    {
        CabecalhoNFEntrada c;
        c.NotaFiscal = nota;
        c.Data = QDate(2025, 6, 10);
        c.Fornecedor = 7;
        return c;
    }
};

} // namespace

TEST(NotaFiscal, LinhaGuardaTresDecimaisDeQuantidadeEQuatroDeCusto)
{
    // A cost typed 3,1234 was booked 3,12 when the grid's text was read back.
    const LinhaNota l{QStringLiteral("000001"), QStringLiteral("CAFE"), 2.375, 3.1234, 4};
    // 2,375 × 3,1234 = 7,418075, which total() rounds to two decimals.
    EXPECT_DOUBLE_EQ(l.total(), 7.42); // 7,418075 as the grid shows it
    ItensNota itens;
    itens.adicionar(l);
    itens.adicionar({QStringLiteral("000002"), QStringLiteral("ACUCAR"), 1, 1000, 0});
    // The total text is right-aligned in 12 characters with two decimals: 7,42 + 1 × 1000 =
    // 1007,42.
    EXPECT_EQ(itens.textoTotalCusto(), QStringLiteral("     1007,42"));
    // remover reports whether the index existed: 0 removes the coffee line, while 5 is out of
    // range and changes nothing.
    EXPECT_TRUE(itens.remover(0));
    EXPECT_FALSE(itens.remover(5));
    EXPECT_EQ(itens.textoTotalCusto(), QStringLiteral("     1000,00"));

    Notas n;
    // The ledger and product keep the line's unrounded cost and quantity, not the two-decimal
    // total shown above.
    ConfirmarNFEntrada(n.l(), n.entrada(), {l});
    EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select valor from estfic")), 3.1234);
    EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select entrada from estfic")), 2.375);
    EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select custo from produtos where codigo = '000001'")),
                     3.1234);
    // Beyond four decimals of cost and three of quantity nothing is stored.
    ConfirmarNFEntrada(n.l(), n.entrada(),
                       {{QStringLiteral("000002"), QString(), 1.00049, 5.00004, 6.004}});
    // 1,00049 is stored as 1 (three decimals), 5,00004 as 5 (four), and the sale value 6,004
    // becomes 6 in produtos.
    EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select valor from estfic where codigo = '000002'")),
                     5.0);
    EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select entrada from estfic where codigo = '000002'")),
                     1.0);
    EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select valor from produtos where codigo = '000002'")),
                     6.0);
}

// Spaces are trimmed and leading zeros dropped, and empty text reads as 0. A sign, letter or comma
// makes the text invalid (nullopt).
TEST(NotaFiscal, NumeroDaNotaSoInteiro)
{
    const struct
    {
        const char *texto;
        std::optional<int> numero;
    } casos[] = {{"4512", 4512},           {" 42 ", 42},           {"00123", 123},      {"", 0},
                 {"4512-A", std::nullopt}, {"12,5", std::nullopt}, {"-3", std::nullopt}};
    for (const auto &c : casos)
        EXPECT_EQ(LerNumeroNota(QString::fromLatin1(c.texto)), c.numero) << c.texto;
    // With number 0 nothing follows "NF:" in the history text.
    EXPECT_EQ(HistoricoNota(0, QStringLiteral("X")), QStringLiteral("NF: OBS:X"));
}

// Each line updates MEDIO from the balance plus the earlier lines of the same invoice. CUSTO ends
// as the last line's cost, and VALOR as the sale value 12,5 given on every line.
TEST(NotaFiscal, MedioDeCadaLinhaUsaOSaldoComAsLinhasAnteriores)
{
    // Product, balance before, lines (quantity, cost), expected MEDIO and CUSTO.
    struct Caso
    {
        const char *nome;
        const char *codigo;
        double saldo;
        std::vector<std::pair<double, double>> linhas;
        double medio;
        double custo;
    };
    const Caso casos[] = {
        // 10 at 2 + 10 at 4 -> 3; then 20 at 3 + 20 at 6 -> 4.5
        {"duas linhas do mesmo produto", "000001", 10, {{10, 4}, {20, 6}}, 4.5, 6},
        {"saldo zero e medio zero", "000002", 0, {{10, 4}}, 4, 4},
        // -10 + 10 = 0: the invoice takes the line's cost as the average
        {"saldo negativo que zera", "000003", -10, {{10, 5}}, 5, 5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh fixture per case, so balances and averages do not carry from one case to the
        // next.
        Notas n;
        n.saldo(c.codigo, c.saldo);
        std::vector<LinhaNota> linhas;
        for (const auto &[q, custo] : c.linhas)
            linhas.push_back({QString::fromLatin1(c.codigo), QString(), q, custo, 12.5});
        ConfirmarNFEntrada(n.l(), n.entrada(), linhas);
        const QString onde =
            QStringLiteral(" from produtos where codigo = '%1'").arg(QLatin1String(c.codigo));
        EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select medio") + onde), c.medio);
        EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select custo") + onde), c.custo);
        EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select valor") + onde), 12.5);
    }
}

TEST(NotaFiscal, EntradaGravaColunasCruzadasENumeroDaNota)
{
    Notas n;
    CabecalhoNFEntrada c = n.entrada(4512);
    c.Observacao = QStringLiteral("PEDIDO N.3");
    c.Aplicacao = QStringLiteral("OBRA A");
    c.Pagamento = QStringLiteral("30 DIAS");
    c.Fornecedor = 999; // not registered: the rows are written all the same
    ConfirmarNFEntrada(n.l(), c, {{QStringLiteral("000001"), QString(), 1, 2, 3}});
    // Per the assertions, the header's Aplicacao lands in the pagamento column and Pagamento in
    // aplicacao, the pedido column repeats the supplier code, and the exit, client and cost-centre
    // columns stay null.
    EXPECT_EQ(n.contar(QStringLiteral(
                  "select count(*) from estfic where nfiscal = 4512 and historico = 'NF:4512 "
                  "OBS:PEDIDO N.3' "
                  "and pagamento = 'OBRA A' and aplicacao = '30 DIAS' and fornecedor = 999 "
                  "and pedido = 999 and saida is null and cliente is null and ccusto is null")),
              1);
}

TEST(NotaFiscal, FalhaNaTerceiraLinhaNaoGravaNada)
{
    Notas n;
    n.saldo("000001", 5);
    const QString antes = n.fotografia();
    std::vector<LinhaNota> linhas;
    // The third of five lines has a code the write rejects. The whole invoice must therefore roll
    // back, leaving no open transaction and the same snapshot, including the balance row written
    // above.
    for (const char *codigo : {"000001", "000002", "CODIGOLONGO1234", "000003", "000001"})
        linhas.push_back({QString::fromLatin1(codigo), QString(), 2, 7, 8});
    EXPECT_THROW(ConfirmarNFEntrada(n.l(), n.entrada(), linhas), data::ErroDados);
    EXPECT_FALSE(n.l().EmTransacao());
    EXPECT_EQ(n.fotografia(), antes);

    CabecalhoNFSaida s;
    s.Data = QDate(2025, 6, 10);
    // Booking the same lines as an exit fails the same way and also leaves both tables unchanged.
    EXPECT_THROW(ConfirmarNFSaida(n.l(), s, linhas), data::ErroDados);
    EXPECT_EQ(n.fotografia(), antes);
}

TEST(NotaFiscal, SaidaAceitaSaldoNegativoENaoMexeNoProduto)
{
    Notas n;
    n.saldo("000001", 1);
    // Even with empresa.scl1 set to 1 and a balance of 1, both exit lines are written.
    n.l().Executar(QStringLiteral("update empresa set scl1 = 1"));
    CabecalhoNFSaida c;
    c.NotaFiscal = 123;
    c.Data = QDate(2025, 6, 10);
    ConfirmarNFSaida(n.l(), c,
                     {{QStringLiteral("000001"), QString(), 3, 2.5, 9},
                      {QStringLiteral("000001"), QString(), 1, 2.5, 9}});
    data::Consulta saldo;
    EXPECT_DOUBLE_EQ(
        data::SaldoProdutoMovEst(n.l(), &saldo, QStringLiteral("000001"), QString(), false), -3);
    // On exits, client and cost centre are written as 0 where entries leave them null; the unit
    // cost is kept and the entry column stays null.
    EXPECT_EQ(
        n.contar(QStringLiteral("select count(*) from estfic where saida > 0 and nfiscal = 123 and "
                                "cliente = 0 and ccusto = 0 and valor = 2.5 and entrada is null "
                                "and historico = 'NF:123 OBS:'")),
        2);
    // Exits leave the product's average at its seeded 2,0.
    EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select medio from produtos where codigo = '000001'")),
                     2.0);

    // An empty grid writes nothing.
    ConfirmarNFSaida(n.l(), c, {});
    // Three rows: the one the balance setup wrote plus the two exit lines.
    EXPECT_EQ(n.contar(QStringLiteral("select count(*) from estfic")), 3);
}

TEST(NotaFiscal, ImportaPedidoComIPISomadoAoCusto)
{
    Notas n;
    const int pedido = data::NovoPedidoCompra(n.l());
    n.l().Executar(QStringLiteral(
        "update compras set forne = 7, aplicacao = 'OBRA B', pagamento = '28 DIAS'"));
    // The last argument acts as a percentage added to the cost: 10 + 15% = 11,5. Code 000099 is no
    // registered product.
    data::InserirItemCompra(n.l(), pedido, QStringLiteral("000002"), 4, 10, 18, 15);
    data::InserirItemCompra(n.l(), pedido, QStringLiteral("000001"), 2, 10, 0, 0);
    data::InserirItemCompra(n.l(), pedido, QStringLiteral("000099"), 1, 1, 0, 0);

    TFormNFEntrada f(&n.l());
    f.EditPedido->setText(QString::number(pedido));
    // The first call imports three items. The second finds the order already in this invoice and,
    // with no scripted answer, does not add them again.
    f.Importar();
    // The same order again is asked about: "N" keeps the items once, "S" adds them again.
    f.Importar();
    ASSERT_EQ(f.itens().quantidade(), 3);
    // Only the repeated import asked a question.
    ASSERT_EQ(n.dialogos.registros.size(), 1u);
    EXPECT_TRUE(n.dialogos.registros[0].texto.startsWith(
        QStringLiteral("O pedido %1 já foi importado nesta nota.").arg(pedido)));
    n.dialogos.respostasMensagem = {QStringLiteral("S")};
    f.Importar();
    ASSERT_EQ(f.itens().quantidade(), 6);
    n.dialogos.registros.clear();
    // 000001 comes first although it was inserted second, so index 0 is coffee and index 1 is
    // sugar.
    const LinhaNota &cafe = f.itens().linhas()[0];
    const LinhaNota &acucar = f.itens().linhas()[1];
    EXPECT_EQ(cafe.Codigo, QStringLiteral("000001"));
    EXPECT_DOUBLE_EQ(cafe.Custo, 10);
    // The sale value comes from the product's valor: 9 for CAFE, 0 for the unknown code.
    EXPECT_DOUBLE_EQ(cafe.Venda, 9);
    EXPECT_DOUBLE_EQ(acucar.Custo, 11.5);
    // 4 × 11,5 = 46.
    EXPECT_DOUBLE_EQ(acucar.total(), 46);
    EXPECT_DOUBLE_EQ(f.itens().linhas()[2].Venda, 0);                  // product not registered
    EXPECT_EQ(f.Grade->item(1, 3)->text(), QStringLiteral("11,5000")); // unit cost, 4 decimals
    EXPECT_EQ(f.EditFornecedor->text(), QStringLiteral("7"));
    // Supplier code, an observation naming the order, application and payment are all filled from
    // the order.
    EXPECT_EQ(f.EditObs->text(), QStringLiteral("Pedido n.%1").arg(pedido));
    EXPECT_EQ(f.EditAplicacao->text(), QStringLiteral("OBRA B"));
    EXPECT_EQ(f.EditPagamento->text(), QStringLiteral("28 DIAS"));
    EXPECT_EQ(f.Grade->rowCount(), 6);

    f.EditNotaFiscal->setText(QStringLiteral("4512"));
    // Booking writes one ledger row per line (6 here), clears the grid and records the order in
    // pedidonf, while compped keeps its three items.
    f.Confirmar();
    EXPECT_TRUE(n.dialogos.registros.empty());
    EXPECT_EQ(n.contar(QStringLiteral("select count(*) from estfic")), 6);
    EXPECT_EQ(f.itens().quantidade(), 0);
    // The order stays pending.
    EXPECT_EQ(n.contar(QStringLiteral("select count(*) from compped")), 3);
    // Once booked, the order is asked about in the next invoice too, naming where it went.
    ASSERT_EQ(n.contar(QStringLiteral("select count(*) from pedidonf")), 1);
    {
        TFormNFEntrada outra(&n.l());
        outra.EditPedido->setText(QString::number(pedido));
        n.dialogos.registros.clear();
        n.dialogos.respostasMensagem = {QStringLiteral("N")};
        outra.Importar();
        EXPECT_EQ(outra.itens().quantidade(), 0);
        ASSERT_EQ(n.dialogos.registros.size(), 1u);
        EXPECT_TRUE(n.dialogos.registros[0].texto.startsWith(
            QStringLiteral("O pedido %1 já foi importado na nota 4512 de ").arg(pedido)));
    }
}

TEST(NotaFiscal, TelaDeEntradaExigeFornecedorECopiaCustoParaVenda)
{
    Notas n;
    TFormNFEntrada f(&n.l());
    f.EditProduto->setText(QStringLiteral("1"));
    // Leaving the product field pads "1" to six digits and fills the name, the cost with four
    // decimals and the sale value with two.
    f.SairDoProduto();
    EXPECT_EQ(f.EditProduto->text(), QStringLiteral("000001"));
    EXPECT_EQ(f.RotuloNome->text(), QStringLiteral("CAFE"));
    EXPECT_EQ(f.EditCusto->text(), QStringLiteral("3,0000"));
    EXPECT_EQ(f.EditVenda->text(), QStringLiteral("9,00"));

    f.EditCusto->setText(QStringLiteral("7,50"));
    f.SairDoCusto();
    // With empresa.venda at its default, the cost is not copied. After it is set to 1, leaving the
    // cost field copies the value, shown as 7,5.
    EXPECT_EQ(f.EditVenda->text(), QStringLiteral("9,00")); // switch off
    n.l().Executar(QStringLiteral("update empresa set venda = 1"));
    f.SairDoCusto();
    EXPECT_EQ(f.EditVenda->text(), QStringLiteral("7,5"));

    f.EditQuantidade->setText(QStringLiteral("2"));
    f.Adicionar();
    ASSERT_EQ(f.itens().quantidade(), 1);
    // 2 × 7,50 = 15,00.
    EXPECT_EQ(f.RotuloTotal->text(), QStringLiteral("       15,00"));

    // Without a supplier the confirmation is refused with a message and nothing is written.
    f.Confirmar();
    EXPECT_TRUE(
        n.dialogos.contem(QStringLiteral("mensagem"), QStringLiteral("Informe o fornecedor.")));
    EXPECT_EQ(n.contar(QStringLiteral("select count(*) from estfic")), 0);

    f.EditProduto->setText(QStringLiteral("777"));
    // The unknown code is padded to 000777 and refused with a message; the earlier line stays.
    f.Adicionar();
    EXPECT_TRUE(n.dialogos.contem(QStringLiteral("mensagem"),
                                  QStringLiteral("Produto nao localizado\n\"Produto\": 000777")));
    EXPECT_EQ(f.itens().quantidade(), 1);

    f.EditFornecedor->setText(QStringLiteral("7"));
    f.Confirmar();
    EXPECT_EQ(
        n.contar(QStringLiteral("select count(*) from estfic where entrada = 2 and valor = 7.5")),
        1);
    // The line's sale value 7,5 is written to the product.
    EXPECT_DOUBLE_EQ(n.numero(QStringLiteral("select valor from produtos where codigo = '000001'")),
                     7.5);
}

TEST(NotaFiscal, FalhaNaTelaAvisaQueNadaFoiLancado)
{
    Notas n;
    TFormNFEntrada f(&n.l());
    f.EditFornecedor->setText(QStringLiteral("7"));
    // Lets the field hold all 28 characters so the text reaches the write, where it makes the
    // booking fail.
    f.EditAplicacao->setMaxLength(40);
    f.EditAplicacao->setText(QStringLiteral("APLICACAO COM MAIS DE QUINZE"));
    f.EditProduto->setText(QStringLiteral("000001"));
    f.EditQuantidade->setText(QStringLiteral("1"));
    f.Adicionar();
    f.Confirmar();
    // Exactly one message, saying nothing was booked; the ledger stays empty.
    ASSERT_EQ(n.dialogos.registros.size(), 1u);
    EXPECT_TRUE(n.dialogos.registros[0].texto.startsWith(
        QStringLiteral("Não foi possível gravar a nota fiscal; nenhum item foi lançado.")));
    EXPECT_EQ(f.itens().quantidade(), 1); // still on screen to correct and confirm again
    EXPECT_EQ(n.contar(QStringLiteral("select count(*) from estfic")), 0);
}

TEST(NotaFiscal, TelaDeSaidaComClienteCentroDeCustoEVale)
{
    Notas n;
    n.l().Executar(
        QStringLiteral("insert into clientes (id, codigo, nome) values (1, 5, 'PADARIA')"));
    n.l().Executar(
        QStringLiteral("insert into genero (id, codigo, genero) values (1, 3, 'COZINHA')"));
    n.l().Executar(QStringLiteral("insert into genero (id, codigo, genero) values (2, 12, 'BAR')"));
    // The cost-centre list is filled from genero when the screen is built, hence the two rows
    // inserted first.
    TFormNFSaida f(&n.l());
    ASSERT_EQ(f.ListaCentros->count(), 2);
    // Each entry is the code right-aligned in ten characters, then " - " and the name.
    EXPECT_EQ(f.ListaCentros->itemText(0), QStringLiteral("         3 - COZINHA"));
    // A code that is no cost centre is left as typed (and refused on confirming); picking in the
    // list fills the code.
    f.EditCentroCusto->setText(QStringLiteral("abc"));
    f.SairDoCentroCusto();
    EXPECT_EQ(f.EditCentroCusto->text(), QStringLiteral("abc"));
    EXPECT_TRUE(f.RotuloCentroCusto->text().isEmpty());
    f.ListaCentros->setCurrentIndex(1);
    // Choosing an entry fills both the code field and the name label.
    f.EscolherDaLista(1);
    EXPECT_EQ(f.EditCentroCusto->text(), QStringLiteral("12"));
    EXPECT_EQ(f.RotuloCentroCusto->text(), QStringLiteral("BAR"));
    f.EditCliente->setText(QStringLiteral("5"));
    f.SairDoCliente();
    EXPECT_EQ(f.RotuloCliente->text(), QStringLiteral("PADARIA"));

    // Two lines of LEITE (3 and 1,5), the typed code 3 being padded on leaving the field.
    for (const char *q : {"3", "1,5"}) {
        f.EditProduto->setText(QStringLiteral("3"));
        f.SairDoProduto();
        f.EditQuantidade->setText(QString::fromLatin1(q));
        f.Adicionar();
    }
    relatorio::Documento visto;
    // Called for every dialog shown: it keeps the preview's document and answers Accepted.
    n.dialogos.aoExibirTela = [&](QDialog &d) {
        if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d))
            visto = j->documento();
        return QDialog::Accepted;
    };
    f.ImprimirSaida();
    ASSERT_EQ(visto.totalPaginas(), 1);
    EXPECT_TRUE(visto.paginas[0].contem(QStringLiteral("ORDEM DE SAIDA DE MERCADORIA")));
    EXPECT_TRUE(visto.paginas[0].contem(QStringLiteral("4,50"))); // 3 + 1,5 at 1,00

    f.EditNotaFiscal->setText(QStringLiteral("88"));
    // LEITE has no stock: the exit is asked about first ("ficará negativo"), then booked.
    n.dialogos.respostasMensagem = {QStringLiteral("S")};
    // The answer "S" to the negative-stock question lets both lines be booked with client 5, cost
    // centre 12 and note 88.
    f.Confirmar();
    EXPECT_EQ(n.contar(QStringLiteral(
                  "select count(*) from estfic where codigo = '000003' and cliente = 5 "
                  "and ccusto = 12 and nfiscal = 88")),
              2);
    // After booking, the client field is cleared.
    EXPECT_TRUE(f.EditCliente->text().isEmpty());
    EXPECT_EQ(f.ListaCentros->currentIndex(), 1); // the list keeps its choice
}
