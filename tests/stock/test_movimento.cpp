/*
 * Drives the stock-movement screen TFormMovEst2 the way a user would: fields are set,
 * SairDoProduto, SairDoCliente and Confirmar are called, and results are checked in estfic,
 * produtos, logs and the dialog records. The Movimentos fixture pins the clock to 10 June 2025
 * 9:30 and logs in user ANA. It also seeds two products, supplier 7 and kit CESTA (two of 000001
 * and one of 000002), and restores the clock and session when destroyed. DialogosRoteirizados
 * records each message the screen shows in registros and answers questions from respostasMensagem,
 * so no test waits on a user.
 */
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "stock/FormMovEst2.h"
#include "support/BancoTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using estoque::TFormMovEst2;

namespace {

// One fixture per test. The form under test takes its TLogon from banco, so the form must not
// outlive the fixture.
struct Movimentos
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Movimentos()
    {
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        // The session user set here is the one the logs rows must carry. The destructor puts back
        // a fresh TSessao so the user does not leak into other tests.
        data::Sessao().UsuarioLogado = QStringLiteral("ANA");
        // CAFE has average 2, cost 3 and supplier 7. Later tests rely on these numbers, for
        // instance the weighted average and pedido = 7 on an entry.
        produto("000001", "CAFE", 2.0, 3.0, 0, 7);
        produto("000002", "ACUCAR", 1.0, 1.5, 0, 0);
        l().Executar(QStringLiteral(
            "insert into fornecedor (id, codigo, nome) values (1, 7, 'TORREFACAO')"));
        l().Executar(QStringLiteral(
            "insert into kitmaster (codigo, nome, valot) values ('CESTA', 'CESTA BASICA', 12.5)"));
        l().Executar(QStringLiteral(
            "insert into kitprod (codigo, codprod, quant) values ('CESTA', '000001', 2)"));
        l().Executar(QStringLiteral(
            "insert into kitprod (codigo, codprod, quant) values ('CESTA', '000002', 1)"));
    }
    ~Movimentos()
    {
        platform::Relogio::restaurar();
        data::Sessao() = data::TSessao();
    }
    data::TLogon &l() { return banco.logon(); }
    // Every product gets locacao 'B-02', which the first test reads back from RotuloLocalizacao.
    void produto(const char *codigo, const char *nome, double medio, double custo, double minimo,
                 int fornecedor)
    {
        l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, medio, custo, minimo, "
                                    "fornecedor, locacao) "
                                    "values (gen_id(produto,1), :C, :N, :M, :CU, :MI, :F, 'B-02')"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                      {QStringLiteral("N"), QString::fromLatin1(nome)},
                      {QStringLiteral("M"), medio},
                      {QStringLiteral("CU"), custo},
                      {QStringLiteral("MI"), minimo},
                      {QStringLiteral("F"), fornecedor}});
    }
    // Writes an entry dated 2025-01-01 under lot '0'. That date is inside the balance window for
    // the pinned clock, so the quantity counts as stock.
    void saldoInicial(const char *codigo, double quantidade)
    {
        l().Executar(
            QStringLiteral("insert into estfic (id, codigo, data, entrada, saida, sdata) values "
                           "(gen_id(estfic,1), :C, '2025-01-01', :Q, 0, '0')"),
            {{QStringLiteral("C"), QString::fromLatin1(codigo)},
             {QStringLiteral("Q"), quantidade}});
    }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // Returns the first column of the first row as a double. The queries used here each return
    // exactly one row.
    double numero(const QString &sql)
    {
        return l().Consultar(sql).linhas().front().value(0).toDouble();
    }
    // Mimics the user. It enters the product field, types the code and leaves the field so the
    // product is looked up and its cost loaded, then picks index 1 for entry or 0 for exit. The
    // cost field is typed only when custo is not null. A default QString() keeps the loaded cost,
    // while an empty literal clears the field.
    void movimentar(TFormMovEst2 &f, const QString &codigo, bool entrada, const QString &quantidade,
                    const QString &custo = QString())
    {
        f.EntrarNoProduto();
        f.EditProduto->setText(codigo);
        f.SairDoProduto();
        f.ComboTipo->setCurrentIndex(entrada ? 1 : 0);
        f.EditQuantidade->setText(quantidade);
        if (!custo.isNull())
            f.EditCusto->setText(custo);
        f.Confirmar();
    }
    // Only the texts of the recorded dialogs, in the order they were shown.
    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &m : dialogos.registros)
            r << m.texto;
        return r;
    }
};

} // namespace

TEST(Movimento, EntradaAtualizaMedioECustoComLinhaDeAuditoria)
{
    Movimentos m;
    m.saldoInicial("000001", 10);
    TFormMovEst2 f(&m.l());
    // Typing "1" is expected to become "000001" once the field is left, so short codes are
    // zero-padded to six digits.
    f.EditProduto->setText(QStringLiteral("1"));
    f.SairDoProduto();
    EXPECT_EQ(f.EditProduto->text(), QStringLiteral("000001"));
    EXPECT_EQ(f.RotuloNome->text(), QStringLiteral("CAFE"));
    EXPECT_EQ(f.RotuloEstoque->text(), QStringLiteral("10"));
    // The product's cost of 3 is shown with a comma and four decimals.
    EXPECT_EQ(f.EditCusto->text(), QStringLiteral("3,0000"));
    EXPECT_EQ(f.RotuloNomeFornecedor->text(), QStringLiteral("TORREFACAO"));
    EXPECT_EQ(f.RotuloLocalizacao->text(), QStringLiteral("B-02"));

    f.ComboTipo->setCurrentIndex(1);
    f.EditQuantidade->setText(QStringLiteral("5"));
    f.EditCusto->setText(QStringLiteral("3,50"));
    f.EditHistorico->setText(QStringLiteral("COMPRA D'AVILA"));
    // Entry of 5 at 3,50 on a balance of 10 with average 2: (10 x 2 + 5 x 3,5) / 15 = 37,5 / 15 =
    // 2,5. custo becomes the entry's 3,5.
    f.Confirmar();
    EXPECT_TRUE(m.dialogos.registros.empty()) << m.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(m.numero(QStringLiteral("select medio from produtos where codigo = '000001'")),
                     2.5);
    EXPECT_DOUBLE_EQ(m.numero(QStringLiteral("select custo from produtos where codigo = '000001'")),
                     3.5);
    // The audit row carries pedido = 7, the product's supplier code, and today's date. The
    // apostrophe in the history is doubled only inside this SQL literal.
    EXPECT_EQ(
        m.contar(QStringLiteral(
            "select count(*) from estfic where codigo = '000001' and entrada = 5 and saida = 0 "
            "and valor = 3.5 and pedido = 7 and ccusto = 0 and nfiscal = 0 and cliente = 0 "
            "and historico = 'COMPRA D''AVILA' and data = '2025-06-10'")),
        1);
    // The log text shows the quantity with three decimals and a comma.
    EXPECT_EQ(m.contar(QStringLiteral(
                  "select count(*) from logs where historico = 'Movimentou Produto Entrada Qt "
                  "5,000 CAFE' and usuario = 'ANA'")),
              1);
    // The screen is ready for the next movement; history and type stay.
    EXPECT_TRUE(f.EditProduto->text().isEmpty());
    EXPECT_EQ(f.EditHistorico->text(), QStringLiteral("COMPRA D'AVILA"));
    // After the confirm the balance labels are reset to "0,0".
    EXPECT_EQ(f.RotuloEstoque->text(), QStringLiteral("0,0"));
    EXPECT_EQ(f.RotuloSaldoLote->text(), QStringLiteral("0,0"));
}

TEST(Movimento, EntradaSobreSaldoNegativoTomaOCustoESemCustoNaoMexeNoMedio)
{
    Movimentos m;
    m.l().Executar(QStringLiteral("insert into estfic (id, codigo, data, entrada, saida) values "
                                  "(gen_id(estfic,1), '000001', '2025-01-01', 0, 85)"));
    TFormMovEst2 f(&m.l());
    // From -85 the old average (2,00) must not weigh in: the new one is the entry's cost.
    m.movimentar(f, QStringLiteral("000001"), true, QStringLiteral("1.100"), QStringLiteral("2,8"));
    EXPECT_DOUBLE_EQ(m.numero(QStringLiteral("select medio from produtos where codigo = '000001'")),
                     2.8);
    EXPECT_DOUBLE_EQ(m.numero(QStringLiteral("select custo from produtos where codigo = '000001'")),
                     2.8);
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic where entrada = 1100")), 1);
    // An empty but non-null cost clears the field. The entry is written with valor 0, and average
    // and cost stay at 2,8.
    m.movimentar(f, QStringLiteral("000001"), true, QStringLiteral("2"), QStringLiteral(""));
    EXPECT_DOUBLE_EQ(m.numero(QStringLiteral("select medio from produtos where codigo = '000001'")),
                     2.8);
    EXPECT_DOUBLE_EQ(m.numero(QStringLiteral("select custo from produtos where codigo = '000001'")),
                     2.8);
    EXPECT_EQ(
        m.contar(QStringLiteral("select count(*) from estfic where entrada = 2 and valor = 0")), 1);
}

TEST(Movimento, SaidaAbaixoDoMinimoAvisaEGrava)
{
    Movimentos m;
    m.l().Executar(QStringLiteral("update produtos set minimo = 5 where codigo = '000001'"));
    m.saldoInicial("000001", 8);
    TFormMovEst2 f(&m.l());
    // An exit of 4 from 8 leaves 4, which is under the minimum of 5. The warning is shown, but the
    // row is still written.
    m.movimentar(f, QStringLiteral("000001"), false, QStringLiteral("4"));
    ASSERT_EQ(m.dialogos.registros.size(), 1u);
    EXPECT_EQ(m.dialogos.registros[0].titulo, QStringLiteral("Atencao"));
    EXPECT_EQ(
        m.dialogos.registros[0].texto,
        QStringLiteral("Produto com estoque inferior ao minimo. \rminimo: 5   Estoque atual: 4"));
    // Exits are written with pedido 0, even though this product's supplier is 7.
    EXPECT_EQ(m.contar(QStringLiteral(
                  "select count(*) from estfic where saida = 4 and entrada = 0 and pedido = 0")),
              1);
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from logs where historico starting "
                                      "'Movimentou Produto Saida Qt 4,000'")),
              1);
}

// The block, the minimum warning and the average take the balance the ledger holds, never the
// one-decimal figure "Estoque atual" shows: 2,04 is shown "2", 2,54 "2,5", 2,375 "2,4".
TEST(Movimento, RegrasUsamOSaldoDoLedgerENaoOMostrado)
{
    Movimentos m;
    // scl1 = 1 is the empresa setting that ChavesDaEmpresa shows turning on the negative-balance
    // block.
    m.l().Executar(QStringLiteral("update empresa set scl1 = 1"));
    m.saldoInicial("000001", 2.04);
    TFormMovEst2 f(&m.l());
    // 2,05 exceeds the ledger's 2,04, so it is refused, even though the screen shows "2". Only the
    // seed row remains.
    m.movimentar(f, QStringLiteral("000001"), false, QStringLiteral("2,05"));
    EXPECT_EQ(m.mensagens(), QStringList{QStringLiteral("Erro... saida superior ao estoque")});
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic")), 1);
    m.dialogos.registros.clear();
    // 2,03 fits in 2,04, which leaves 0,01.
    m.movimentar(f, QStringLiteral("000001"), false, QStringLiteral("2,03"));
    EXPECT_TRUE(m.mensagens().isEmpty()) << m.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic where saida = 2.03")), 1);

    // 0,7 + 0,1 adds up to 0,7999999999999999 in binary: an exit of 0,8 empties it exactly.
    m.saldoInicial("000002", 0.7);
    // The ledger now sums to 0,7 + 0,1 for 000002.
    m.saldoInicial("000002", 0.1);
    m.movimentar(f, QStringLiteral("000002"), false, QStringLiteral("0,8"));
    EXPECT_TRUE(m.mensagens().isEmpty()) << m.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic where saida = 0.8")), 1);

    // Minimum 2,5 and balance 2,54: an exit of 0,03 leaves 2,51, no warning.
    m.l().Executar(QStringLiteral("update produtos set minimo = 2.5 where codigo = '000001'"));
    // 0,01 left from before plus 2,53 makes 2,54. The exit of 0,03 leaves 2,51, which is above the
    // minimum of 2,5.
    m.saldoInicial("000001", 2.53);
    m.movimentar(f, QStringLiteral("000001"), false, QStringLiteral("0,03"));
    EXPECT_TRUE(m.mensagens().isEmpty()) << m.mensagens().join(QLatin1Char('|')).toStdString();

    // Balance 2,375 at average 2 and an entry of 1 at 4: (2,375 x 2 + 4) / 3,375.
    m.l().Executar(QStringLiteral("delete from estfic"));
    // Only exits have run so far, so the product's average is still the seeded 2.
    m.saldoInicial("000001", 2.375);
    m.movimentar(f, QStringLiteral("000001"), true, QStringLiteral("1"), QStringLiteral("4"));
    // (4,75 + 4) / 3,375 = 8,75 / 3,375 ≈ 2,5926. With the shown 2,4 it would be (4,8 + 4) / 3,4 ≈
    // 2,5882, and the expected value would not match.
    EXPECT_DOUBLE_EQ(m.numero(QStringLiteral("select medio from produtos where codigo = '000001'")),
                     (2.375 * 2 + 4) / 3.375);
}

TEST(Movimento, KitGeraUmaLinhaPorComponenteENuncaEBloqueado)
{
    Movimentos m;
    // The block is on and the components have no stock, yet the kit exit below is written.
    m.l().Executar(QStringLiteral("update empresa set scl1 = 1"));
    TFormMovEst2 f(&m.l());
    // A leading "/" selects a kit, and the trailing space is trimmed.
    f.EditProduto->setText(QStringLiteral("/CESTA "));
    f.SairDoProduto();
    EXPECT_EQ(f.RotuloNome->text(), QStringLiteral("[KIT] CESTA BASICA"));
    // The cost field shows the kit's valot of 12,5.
    EXPECT_EQ(f.EditCusto->text(), QStringLiteral("12,5000"));
    f.EditQuantidade->setText(QStringLiteral("3"));
    // 3 kits give one exit row per component: 3 x 2 = 6 of 000001 valued at its cost of 3, and 3 x
    // 1 = 3 of 000002 at 1,5.
    f.Confirmar();
    EXPECT_EQ(
        m.contar(QStringLiteral(
            "select count(*) from estfic where codigo = '000001' and saida = 6 and valor = 3")),
        1);
    EXPECT_EQ(
        m.contar(QStringLiteral(
            "select count(*) from estfic where codigo = '000002' and saida = 3 and valor = 1.5")),
        1);
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic")), 2);
    EXPECT_EQ(
        m.contar(QStringLiteral(
            "select count(*) from logs where historico starting 'Movimentou Produto Saida Qt '")),
        2);
    // With the kit gone, the same lookup reports that the kit is not found.
    m.l().Executar(QStringLiteral("delete from kitmaster"));
    f.EditProduto->setText(QStringLiteral("/CESTA"));
    f.SairDoProduto();
    EXPECT_EQ(m.dialogos.registros.back().texto, QStringLiteral("Kit nao localizado"));
}

TEST(Movimento, FalhaNoSegundoComponenteNaoDeixaNadaGravado)
{
    Movimentos m;
    // A database exception and a before-insert trigger make any estfic row for 000002 fail, after
    // the 000001 row has already been inserted.
    m.l().Executar(QStringLiteral("create exception recusa 'componente recusado'"));
    m.l().Executar(QStringLiteral("create trigger estfic_recusa for estfic before insert as begin "
                                  "if (new.codigo = '000002') then exception recusa; end"));
    TFormMovEst2 f(&m.l());
    // Yes to "O estoque de ... ficará negativo": the exit goes on to the failing component.
    m.dialogos.respostasMensagem = {QStringLiteral("S")};
    // The expected zero estfic rows, zero logs and no open transaction show that the kit is
    // written in one transaction that is rolled back as a whole on failure.
    m.movimentar(f, QStringLiteral("/CESTA"), false, QStringLiteral("1"));
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic")), 0);
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from logs")), 0);
    ASSERT_FALSE(m.dialogos.registros.empty());
    EXPECT_EQ(m.dialogos.registros.back().tipo, QStringLiteral("erro"));
    EXPECT_FALSE(m.l().EmTransacao());
}

TEST(Movimento, EntradasRuinsNaoGravamNada)
{
    Movimentos m;
    TFormMovEst2 f(&m.l());
    // Zero, negative and empty quantities all get the same message, and the loop keeps going on
    // the same form.
    for (const char *q : {"0", "-2", ""}) {
        m.movimentar(f, QStringLiteral("000001"), true, QString::fromLatin1(q),
                     QStringLiteral("1"));
        EXPECT_EQ(m.dialogos.registros.back().texto,
                  QStringLiteral("Informe a quantidade da movimentacao."))
            << q;
    }
    // Text that is no number is named, not read as 0.
    m.movimentar(f, QStringLiteral("000001"), true, QStringLiteral("abc"), QStringLiteral("1"));
    EXPECT_TRUE(m.dialogos.registros.back().texto.startsWith(
        QStringLiteral("Valor inválido em \"Quantidade\": abc não é um número.")));
    // An unknown code reports that the product is not found. The count below shows that none of
    // the refused attempts wrote anything.
    m.movimentar(f, QStringLiteral("999"), true, QStringLiteral("1"));
    EXPECT_EQ(m.dialogos.registros.back().texto, QStringLiteral("Produto nao localizado"));
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic")), 0);

    // An impossible date is refused, naming the field, and nothing is written.
    m.dialogos.registros.clear();
    // movimentar never touches EditData, so the date typed here stays in effect for the next
    // movement.
    f.EditData->setText(QStringLiteral("31/02/2025"));
    m.movimentar(f, QStringLiteral("000001"), true, QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_EQ(m.dialogos.registros.size(), 1u);
    EXPECT_EQ(m.dialogos.registros[0].texto,
              QStringLiteral("Data inválida em \"Data\": 31/02/2025.\nDigite uma data que exista "
                             "(dd/mm/aa) ou deixe o campo vazio."));
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic")), 0);
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from logs")), 0);
    // An empty date is today; an empty Cliente/NF writes 0 without asking for a client.
    m.dialogos.registros.clear();
    // With the date cleared, the movement is dated by the pinned clock, 2025-06-10.
    f.EditData->clear();
    m.movimentar(f, QStringLiteral("000001"), true, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(m.dialogos.registros.empty());
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic where data = '2025-06-10' and "
                                      "nfiscal = 0 and cliente = 0")),
              1);
}

TEST(Movimento, ClienteNFProcuraOCliente)
{
    Movimentos m;
    m.l().Executar(
        QStringLiteral("insert into clientes (id, codigo, nome) values (1, 12, 'MARIA')"));
    TFormMovEst2 f(&m.l());
    f.EditClienteNF->setText(QStringLiteral("12"));
    // Leaving the field looks up code 12 and shows the client's name.
    f.SairDoCliente();
    EXPECT_EQ(f.RotuloCliente->text(), QStringLiteral("MARIA"));
    // Left empty it is no client: nothing to look up, nothing to complain about (Enter walks
    // through the field on every movement).
    f.EditClienteNF->setText(QString());
    f.SairDoCliente();
    EXPECT_TRUE(f.EditClienteNF->text().isEmpty());
    EXPECT_TRUE(m.dialogos.registros.empty());
    // An unknown code reports that the client is not found and clears the name label.
    f.EditClienteNF->setText(QStringLiteral("77"));
    f.SairDoCliente();
    ASSERT_FALSE(m.dialogos.registros.empty());
    EXPECT_EQ(m.dialogos.registros.back().texto, QStringLiteral("Cliente nao localizado"));
    EXPECT_TRUE(f.RotuloCliente->text().isEmpty());
}

TEST(Movimento, LoteEHistoricoCabemNasColunas)
{
    Movimentos m;
    TFormMovEst2 f(&m.l());
    // These limits match the lot and history column sizes. The ledger test shows
    // InserirEstFicMovEst refusing a 10-character lot.
    EXPECT_EQ(f.EditLote->maxLength(), 9);
    EXPECT_EQ(f.EditHistorico->maxLength(), 30);
    // Typed past the column: the field stops, and the movement is written as shown.
    QTest::keyClicks(f.EditLote, QStringLiteral("LOTE-2025-06-A"));
    EXPECT_EQ(f.EditLote->text(), QStringLiteral("LOTE-2025"));
    m.movimentar(f, QStringLiteral("000001"), true, QStringLiteral("2"), QStringLiteral("3"));
    EXPECT_EQ(m.contar(QStringLiteral("select count(*) from estfic where sdata = 'LOTE-2025'")), 1);
}
