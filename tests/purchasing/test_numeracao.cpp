/*
 * Runs the criador_pedidos helper twice at once against one database on the test Firebird server,
 * each run asking for 60 new purchase order numbers, and checks that no number is issued twice.
 * Every number printed is gathered into a set. Then the orders table and the company's scl5
 * counter are read to confirm 120 orders numbered 1 to 120, with the counter at 120.
 */
#include "data/Esquema.h"
#include "data/Logon.h"
#include "support/BancoTeste.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Two workstations creating orders at the same moment through the server on 127.0.0.1 never
// get the same number, and the counter ends at the number of orders created.
TEST(NumeracaoPedidos, DuasEstacoesNuncaRecebemOMesmoNumero)
{
    const auto servidor = ServidorTeste::ler();
    // The test is skipped, not failed, when no test server is configured.
    if (!servidor)
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";
    const BancoNoServidor banco = servidor->criarBanco(QStringLiteral("pedidos"), false);
    const QString stringBanco = banco.stringBanco;

    const int porEstacao = 60;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    // Both processes start before either is waited on, so their requests overlap.
    for (int e = 0; e < 2; ++e) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(CRIADOR_PEDIDOS),
                 {stringBanco, servidor->senha, QString::number(porEstacao)});
        ASSERT_TRUE(p->waitForStarted());
        estacoes.push_back(std::move(p));
    }
    QSet<int> numeros;
    int recebidos = 0;
    for (auto &p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // The helper exits nonzero when it cannot connect or meets a data error, and its message
        // is shown from stderr.
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray &linha : p->readAllStandardOutput().split('\n'))
            if (!linha.trimmed().isEmpty()) {
                numeros.insert(linha.trimmed().toInt());
                ++recebidos;
            }
    }
    EXPECT_EQ(recebidos, 2 * porEstacao);
    // An equal count and set size mean no number came back twice.
    EXPECT_EQ(numeros.size(), 2 * porEstacao);

    data::TLogon l;
    ASSERT_TRUE(l.ConectarEm(stringBanco, servidor->senha));
    const data::Consulta c = l.Consultar(
        QStringLiteral("select count(*) as n, count(distinct codigo) as d, min(codigo) as menor, "
                       "max(codigo) as maior from compras"));
    // A count and distinct count of 120, with minimum 1 and maximum 120, mean every number from 1
    // to 120 was used exactly once.
    EXPECT_EQ(c.inteiro(QStringLiteral("N")), 2 * porEstacao);
    EXPECT_EQ(c.inteiro(QStringLiteral("D")), 2 * porEstacao);
    EXPECT_EQ(c.inteiro(QStringLiteral("MENOR")), 1);
    EXPECT_EQ(c.inteiro(QStringLiteral("MAIOR")), 2 * porEstacao);
    EXPECT_EQ(
        l.Consultar(QStringLiteral("select scl5 from empresa")).inteiro(QStringLiteral("SCL5")),
        2 * porEstacao);
}
