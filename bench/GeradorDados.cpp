#include "GeradorDados.h"

#include "data/ErroDados.h"
#include "data/Logon.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <random>

namespace bench {

namespace {

// One prepared statement reused for every row: the load is what a benchmark waits for, and a
// prepare per row would triple it.
QSqlQuery preparar(QSqlDatabase &db, const QString &texto)
{
    QSqlQuery q(db);
    if (!q.prepare(texto))
        throw data::ErroDados(q.lastError().text());
    return q;
}

void executar(QSqlQuery &q)
{
    if (!q.exec())
        throw data::ErroDados(q.lastError().text());
}

} // namespace

void GerarDados(data::TLogon &logon, const Volume &volume)
{
    QSqlDatabase db = QSqlDatabase::database(logon.NomeConexao(), false);
    std::mt19937 sorteio(volume.semente);
    logon.IniciarTransacao();
    try {
        QSqlQuery grupo = preparar(db, QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) "
                                                      "VALUES (GEN_ID(TIPOS, 1), :C, :N)"));
        for (int g = 1; g <= volume.grupos; ++g) {
            grupo.bindValue(QStringLiteral(":C"), g);
            grupo.bindValue(QStringLiteral(":N"),
                            QStringLiteral("GRUPO %1").arg(g, 3, 10, QLatin1Char('0')));
            executar(grupo);
        }

        std::uniform_int_distribution<int> qualGrupo(1, volume.grupos);
        std::uniform_int_distribution<int> centavos(50, 50000);
        QSqlQuery produto = preparar(
            db, QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, CUSTO, FORNECEDOR, "
                               "UNIDADE) VALUES (GEN_ID(PRODUTO, 1), :C, :N, :K, :V, :F, 'UN')"));
        for (int p = 1; p <= volume.produtos; ++p) {
            produto.bindValue(QStringLiteral(":C"),
                              QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')));
            produto.bindValue(
                QStringLiteral(":N"),
                QStringLiteral("PRODUTO SINTETICO NUMERO %1").arg(p, 6, 10, QLatin1Char('0')));
            produto.bindValue(QStringLiteral(":K"), QString::number(qualGrupo(sorteio)));
            produto.bindValue(QStringLiteral(":V"), centavos(sorteio) / 100.0);
            produto.bindValue(QStringLiteral(":F"), p % 50);
            executar(produto);
        }

        const qint64 dias = volume.inicio.daysTo(volume.fim);
        std::uniform_int_distribution<int> qualProduto(1, volume.produtos);
        std::uniform_int_distribution<qint64> qualDia(0, dias);
        std::uniform_int_distribution<int> quantidade(1, 2000);
        std::bernoulli_distribution ehEntrada(0.55);
        QSqlQuery movimento = preparar(
            db, QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, "
                               "VALOR) VALUES (GEN_ID(ESTFIC, 1), :C, :D, :H, :E, :S, :V)"));
        const QVariant nulo(QMetaType(QMetaType::Double));
        for (int m = 0; m < volume.movimentos; ++m) {
            const double q = quantidade(sorteio) / 10.0;
            const bool entrada = ehEntrada(sorteio);
            movimento.bindValue(
                QStringLiteral(":C"),
                QStringLiteral("%1").arg(qualProduto(sorteio), 6, 10, QLatin1Char('0')));
            movimento.bindValue(QStringLiteral(":D"), volume.inicio.addDays(qualDia(sorteio)));
            movimento.bindValue(QStringLiteral(":H"), entrada ? QStringLiteral("ENTRADA SINTETICA")
                                                              : QStringLiteral("SAIDA SINTETICA"));
            movimento.bindValue(QStringLiteral(":E"), entrada ? QVariant(q) : nulo);
            movimento.bindValue(QStringLiteral(":S"), entrada ? nulo : QVariant(q));
            movimento.bindValue(QStringLiteral(":V"), centavos(sorteio) / 100.0);
            executar(movimento);
        }
        logon.Executar(QStringLiteral("UPDATE EMPRESA SET EMPRESA = :E, CIDADE = :C"),
                       {{QStringLiteral("E"), QStringLiteral("EMPRESA DE MEDICAO LTDA")},
                        {QStringLiteral("C"), QStringLiteral("CURITIBA")}});
        logon.ConfirmarTransacao();
    } catch (...) {
        logon.DesfazerTransacao();
        throw;
    }
}

} // namespace bench
