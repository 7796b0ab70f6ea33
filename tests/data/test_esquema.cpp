/*
 * Tests of the schema update on a fresh test database from BancoTeste. Each test drops columns,
 * tables or triggers so the database looks older, then checks the list AtualizarEsquema returns.
 * That list has one entry per change, holding the ALTER statement or the first line of a CREATE,
 * in the order of the update's entries rather than the order of the drops. A second call on the
 * updated database must return an empty list. ContadorComandos hooks the statement trace of
 * Consulta for its lifetime, to count what the update runs.
 */
#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using data::Consulta;

namespace {

// Counts the statements every query runs while it lives.
struct ContadorComandos
{
    QStringList comandos;
    ContadorComandos()
    {
        // The trace hook is static, so only one counter can be active at a time; the hook captures
        // this, and the destructor clears it before the object goes away.
        Consulta::definirRastreio([this](const QString &t) { comandos << t; });
    }
    ~ContadorComandos() { Consulta::definirRastreio(nullptr); }
    // Counts the statements that contain the text, ignoring case, counting each statement once
    // however often the text appears in it.
    int contendo(const QString &trecho) const
    {
        int n = 0;
        for (const QString &c : comandos)
            n += c.contains(trecho, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
};

// Runs a query expected to return a row and returns its first column as an integer.
int contar(data::TLogon &logon, const QString &sql)
{
    return logon.ExecutarSQL(QStringLiteral("pesquisa"), sql, QStringLiteral("open"))
        .linhas()
        .front()
        .value(0)
        .toInt();
}

} // namespace

TEST(Esquema, NovoBancoTemUmaEmpresaUmGeraIdENadaAAtualizar)
{
    BancoTeste b;
    // A new database starts with one EMPRESA row and one GERAID row.
    EXPECT_EQ(contar(b.logon(), QStringLiteral("select count(*) from empresa")), 1);
    EXPECT_EQ(contar(b.logon(), QStringLiteral("select count(*) from geraid")), 1);

    ContadorComandos contador;
    EXPECT_TRUE(data::AtualizarEsquema(b.logon()).isEmpty());
    // With nothing to do, the update still checks each entry once through rdb$relation_fields and
    // runs no ALTER.
    EXPECT_EQ(contador.contendo(QStringLiteral("rdb$relation_fields")),
              static_cast<int>(data::EntradasAtualizacaoEsquema().size()));
    EXPECT_EQ(contador.contendo(QStringLiteral("ALTER TABLE")), 0);
}

TEST(Esquema, BancoSemCorMenuRecebeUmUnicoAlter)
{
    BancoTeste b;
    b.logon().ExecutarSQL(QStringLiteral("atualiza"),
                          QStringLiteral("ALTER TABLE EMPRESA DROP CORMENU"),
                          QStringLiteral("exec"));
    {
        // Scoped so that counting stops before the UPDATE below.
        ContadorComandos contador;
        const QStringList alteracoes = data::AtualizarEsquema(b.logon());
        EXPECT_EQ(alteracoes,
                  QStringList{QStringLiteral("ALTER TABLE EMPRESA ADD CORMENU VARCHAR(12)")});
        EXPECT_EQ(contador.contendo(QStringLiteral("ALTER TABLE")), 1);
    }
    // The column is back and usable; a second start adds nothing.
    b.logon().ExecutarSQL(QStringLiteral("atualiza"),
                          QStringLiteral("UPDATE EMPRESA SET CORMENU = '4'"),
                          QStringLiteral("exec"));
    // Running the update again finds the column and adds nothing.
    EXPECT_TRUE(data::AtualizarEsquema(b.logon()).isEmpty());
}

TEST(Esquema, BancoAntigoSemVariasColunasEHashDeSenha)
{
    BancoTeste b;
    for (const char *drop : {"ALTER TABLE PRODUTOS DROP NCM", "ALTER TABLE MIRTELO DROP SENHAHASH",
                             "ALTER TABLE ESTFIC DROP FORNECEDOR"})
        b.logon().ExecutarSQL(QStringLiteral("atualiza"), QString::fromLatin1(drop),
                              QStringLiteral("exec"));
    const QStringList alteracoes = data::AtualizarEsquema(b.logon());
    // The order here is PRODUTOS, ESTFIC, MIRTELO, which is not the order of the drops.
    EXPECT_EQ(alteracoes,
              (QStringList{QStringLiteral("ALTER TABLE PRODUTOS ADD NCM VARCHAR(8)"),
                           QStringLiteral("ALTER TABLE ESTFIC ADD FORNECEDOR INTEGER"),
                           QStringLiteral("ALTER TABLE MIRTELO ADD SENHAHASH VARCHAR(128)")}));
}

TEST(Esquema, FalhaDaAtualizacaoChegaAoChamador)
{
    BancoTeste b;
    b.logon().ExecutarSQL(QStringLiteral("atualiza"),
                          QStringLiteral("ALTER TABLE EMPRESA DROP DIGITAL"),
                          QStringLiteral("exec"));
    // With the connection closed, the update throws ErroDados instead of returning a list.
    b.logon().Desconectar();
    EXPECT_THROW(data::AtualizarEsquema(b.logon()), data::ErroDados);
}

TEST(Esquema, TabelasComIdPeloBancoRecebemIdsSemInformar)
{
    BancoTeste b;
    for (const char *ins :
         {"INSERT INTO COMPRAS (CODIGO) VALUES (1)", "INSERT INTO COMPRAS (CODIGO) VALUES (2)",
          "INSERT INTO COMPPED (CODPED) VALUES (1)", "INSERT INTO KITMASTER (CODIGO) VALUES ('K')",
          "INSERT INTO KITPROD (CODIGO) VALUES ('K')"})
        b.logon().ExecutarSQL(QStringLiteral("atualiza"), QString::fromLatin1(ins),
                              QStringLiteral("exec"));
    // The rows were inserted without an ID, so two distinct ids show that the database fills it
    // in.
    EXPECT_EQ(contar(b.logon(), QStringLiteral("select count(distinct id) from compras")), 2);
    for (const char *t : {"COMPPED", "KITMASTER", "KITPROD"})
        EXPECT_EQ(contar(b.logon(), QStringLiteral("select count(*) from %1 where id is not null")
                                        .arg(QLatin1String(t))),
                  1)
            << t;
}

TEST(Esquema, ProdutosSemCodigoSaoExcluidos)
{
    BancoTeste b;
    for (const char *ins :
         {"INSERT INTO PRODUTOS (ID, CODIGO) VALUES (GEN_ID(PRODUTO,1), '')",
          "INSERT INTO PRODUTOS (ID, CODIGO) VALUES (GEN_ID(PRODUTO,1), NULL)",
          "INSERT INTO PRODUTOS (ID, CODIGO) VALUES (GEN_ID(PRODUTO,1), '000012')"})
        b.logon().ExecutarSQL(QStringLiteral("atualiza"), QString::fromLatin1(ins),
                              QStringLiteral("exec"));
    data::ExcluirProdutosSemCodigo(b.logon());
    // Products with an empty or NULL code are removed; '000012' stays.
    EXPECT_EQ(contar(b.logon(), QStringLiteral("select count(*) from produtos")), 1);
}

TEST(Esquema, ScriptSeparaComandosComSetTerm)
{
    // SET TERM switches the terminator to ^, so the semicolon inside the trigger does not split
    // it. The comment and the SET TERM lines yield no command, leaving three.
    const QStringList cmds = data::ComandosDoScript(QStringLiteral(
        "/* c */\nCREATE TABLE A (X INTEGER);\nSET TERM ^ ;\nCREATE TRIGGER T FOR A AS\nBEGIN\n"
        "  X = 1;\nEND^\nSET TERM ; ^\nINSERT INTO A VALUES (1);\n"));
    ASSERT_EQ(cmds.size(), 3);
    EXPECT_TRUE(cmds[1].startsWith(QStringLiteral("CREATE TRIGGER")));
    // The ^ terminator is stripped from the trigger's text.
    EXPECT_TRUE(cmds[1].endsWith(QStringLiteral("END")));
    // ColunasDaTabela takes no connection and lists the columns in their defined order.
    EXPECT_EQ(
        data::ColunasDaTabela(QStringLiteral("GENERO")),
        (QStringList{QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("GENERO")}));
}

// A database from before the NF-e import gets its two tables as a new database has them.
TEST(Esquema, BancoSemAsTabelasDaNFeRecebeAsDuas)
{
    BancoTeste b;
    for (const char *drop : {"DROP TABLE NFEENTRADA", "DROP TABLE NFEPROD"})
        b.logon().ExecutarSQL(QStringLiteral("atualiza"), QString::fromLatin1(drop),
                              QStringLiteral("exec"));
    EXPECT_EQ(data::AtualizarEsquema(b.logon()),
              (QStringList{QStringLiteral("CREATE TABLE NFEENTRADA ("),
                           QStringLiteral("CREATE TABLE NFEPROD (")}));
    EXPECT_EQ(data::ColunasDaTabela(QStringLiteral("NFEPROD")),
              (QStringList{QStringLiteral("FORNECEDOR"), QStringLiteral("CPROD"),
                           QStringLiteral("PRODUTO"), QStringLiteral("FATOR"),
                           QStringLiteral("IGNORAR"), QStringLiteral("DATA")}));
    // An insert that leaves out IGNORAR and DATA succeeds, so those columns can be omitted.
    b.logon().Executar(QStringLiteral("INSERT INTO NFEPROD (FORNECEDOR, CPROD, PRODUTO, FATOR) "
                                      "VALUES (7, 'X', '000001', 12)"));
    // The key is the primary key: the same invoice cannot be stored twice.
    const QString nota = QStringLiteral("INSERT INTO NFEENTRADA (CHAVE) VALUES ('K')");
    b.logon().Executar(nota);
    EXPECT_THROW(b.logon().Executar(nota), data::ErroDados);
    EXPECT_TRUE(data::AtualizarEsquema(b.logon()).isEmpty());
}

TEST(Esquema, BancoAntigoGanhaAsTabelasDeRecebimentoEPrazo)
{
    BancoTeste b;
    for (const char *drop : {"DROP TABLE PEDIDOREC", "DROP TABLE PRAZOFORNE"})
        b.logon().ExecutarSQL(QStringLiteral("atualiza"), QString::fromLatin1(drop),
                              QStringLiteral("exec"));
    EXPECT_EQ(data::AtualizarEsquema(b.logon()),
              (QStringList{QStringLiteral("CREATE TABLE PEDIDOREC ("),
                           QStringLiteral("CREATE TABLE PRAZOFORNE (")}));
    // Both recreated tables accept rows right away.
    b.logon().Executar(QStringLiteral("INSERT INTO PRAZOFORNE (FORNECEDOR, DIAS) VALUES (7, 12)"));
    b.logon().Executar(
        QStringLiteral("INSERT INTO PEDIDOREC (PEDIDO, CODIGO, QUANT) VALUES (1, '000001', 2)"));
    EXPECT_EQ(contar(b.logon(), QStringLiteral("select count(*) from pedidorec")), 1);
    EXPECT_TRUE(data::AtualizarEsquema(b.logon()).isEmpty());
}

// A database from before the kept balances and the stock counts: the tables, the ledger's
// trigger, and balances that start from the rows the ledger already holds.
TEST(Esquema, BancoSemSaldosMantidosRecebeTabelaGatilhoESaldos)
{
    BancoTeste b;
    for (const char *sql : {"DROP TRIGGER ESTFIC_TOTAIS", "DROP TRIGGER ESTFIC_SALDO",
                            "DROP TABLE ESTSALDO", "DROP TABLE CONTAGEMITEM", "DROP TABLE CONTAGEM",
                            "DROP TRIGGER PRODUTOS_ALTERA", "DROP TABLE PRODALTERA"})
        b.logon().ExecutarSQL(QStringLiteral("atualiza"), QString::fromLatin1(sql),
                              QStringLiteral("exec"));
    // These ledger rows are written before the update, while no trigger yet keeps a balance.
    b.saldo("000001", 10);
    b.saldo("000001", -2.5);
    b.saldo("000002", 4);
    // The tables come first, then the triggers.
    EXPECT_EQ(data::AtualizarEsquema(b.logon()),
              (QStringList{QStringLiteral("CREATE TABLE CONTAGEM ("),
                           QStringLiteral("CREATE TABLE CONTAGEMITEM ("),
                           QStringLiteral("CREATE TABLE ESTSALDO ("),
                           QStringLiteral("CREATE TABLE PRODALTERA ("),
                           QStringLiteral("CREATE TRIGGER ESTFIC_SALDO FOR ESTFIC ACTIVE AFTER "
                                          "INSERT OR UPDATE OR DELETE POSITION 10 AS"),
                           QStringLiteral("CREATE TRIGGER PRODUTOS_ALTERA FOR PRODUTOS ACTIVE "
                                          "AFTER INSERT OR UPDATE OR DELETE POSITION 0 AS")}));
    // The product search's change counter: every slot there, and the trigger counting.
    EXPECT_EQ(contar(b.logon(), QStringLiteral("select count(*) from prodaltera where n = 0")), 16);
    b.logon().Executar(QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME) "
                                      "VALUES (GEN_ID(PRODUTO, 1), '000009', 'X')"));
    // One product insert adds one to the total across all 16 slots.
    EXPECT_EQ(contar(b.logon(), QStringLiteral("select sum(n) from prodaltera")), 1);
    // -999 marks a missing row, so a missing balance cannot pass as zero.
    const auto saldo = [&](const char *codigo) {
        const data::Consulta c =
            b.logon().Consultar(QStringLiteral("SELECT SALDO FROM ESTSALDO WHERE CODIGO = :C"),
                                {{QStringLiteral("C"), QString::fromLatin1(codigo)}});
        return c.vazia() ? -999.0 : c.linhas().front().value(0).toDouble();
    };
    // The balance is seeded from the existing ledger rows: 10 - 2.5 = 7.5.
    EXPECT_DOUBLE_EQ(saldo("000001"), 7.5);
    EXPECT_DOUBLE_EQ(saldo("000002"), 4);
    // From now on the trigger keeps them.
    b.saldo("000002", -1);
    b.saldo("000003", 2);
    // The trigger applies new rows: 4 - 1 = 3, and code 000003 gets a row of its own with 2.
    EXPECT_DOUBLE_EQ(saldo("000002"), 3);
    EXPECT_DOUBLE_EQ(saldo("000003"), 2);
    EXPECT_TRUE(data::AtualizarEsquema(b.logon()).isEmpty());
}
