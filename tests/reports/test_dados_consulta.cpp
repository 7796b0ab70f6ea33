#include "data/Consulta.h"
#include "data/Logon.h"
#include "reports/DadosConsulta.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

namespace {

void abrir(data::Consulta &q, data::TLogon &logon, const char *sql)
{
    q.anexar(logon.NomeConexao());
    q.definirTexto(QString::fromLatin1(sql));
    q.abrir();
}

} // namespace

// The dataset keeps where each field is among the columns; running the query again with the
// columns elsewhere, one gone, or another query, must be read afresh, scale included.
TEST(DadosConsulta, CamposPeloNomeAcompanhamAConsultaAbertaDeNovo)
{
    BancoTeste banco;
    data::Consulta q;
    abrir(q, banco.logon(),
          "SELECT CAST(1.23456 AS DOUBLE PRECISION) AS ENTRADA, CAST(7.65432 AS DOUBLE "
          "PRECISION) AS CUSTO, 'A' AS NOME FROM RDB$DATABASE");
    relatorios::DadosConsulta dados(&q);
    EXPECT_EQ(dados.valor(0, QStringLiteral("ENTRADA")).toDouble(), 1.235);
    EXPECT_EQ(dados.valor(0, QStringLiteral("CUSTO")).toDouble(), 7.6543);
    EXPECT_EQ(dados.valor(0, QStringLiteral("nome")).toString(), QStringLiteral("A"));

    // Same query object, columns swapped and a name first asked in another case.
    abrir(q, banco.logon(),
          "SELECT 'B' AS NOME, CAST(7.65432 AS DOUBLE PRECISION) AS CUSTO, CAST(1.23456 AS "
          "DOUBLE PRECISION) AS ENTRADA FROM RDB$DATABASE");
    EXPECT_EQ(dados.valor(0, QStringLiteral("ENTRADA")).toDouble(), 1.235);
    EXPECT_EQ(dados.valor(0, QStringLiteral("CUSTO")).toDouble(), 7.6543);
    EXPECT_EQ(dados.valor(0, QStringLiteral("Custo")).toDouble(), 7.6543);
    EXPECT_EQ(dados.valor(0, QStringLiteral("nome")).toString(), QStringLiteral("B"));

    // A field the statement no longer returns reads as nothing.
    abrir(q, banco.logon(), "SELECT 'C' AS NOME FROM RDB$DATABASE");
    EXPECT_FALSE(dados.temCampo(QStringLiteral("ENTRADA")));
    EXPECT_FALSE(dados.valor(0, QStringLiteral("ENTRADA")).isValid());
    EXPECT_EQ(dados.valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("C"));

    // Closed, then another query handed in.
    q.fechar();
    EXPECT_EQ(dados.totalRegistros(), 0);
    EXPECT_FALSE(dados.valor(0, QStringLiteral("NOME")).isValid());
    data::Consulta outra;
    abrir(outra, banco.logon(),
          "SELECT CAST(2.5 AS DOUBLE PRECISION) AS SAIDA, 'D' AS NOME FROM RDB$DATABASE");
    dados.definir(&outra);
    EXPECT_EQ(dados.valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("D"));
    EXPECT_EQ(dados.valor(0, QStringLiteral("SAIDA")).toDouble(), 2.5);
}
