#include "data/Esquema.h"
#include "data/Logon.h"
#include "support/BancoTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

// Several workstations posting movements of the same products at once through the server on
// 127.0.0.1: every movement lands exactly once and the balances add up.
TEST(Concorrencia, EstacoesPostandoAoMesmoTempo)
{
    const auto servidor = ServidorTeste::ler();
    if (!servidor)
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";
    QTemporaryDir pasta(servidor->pasta + QStringLiteral("/concorrencia-XXXXXX"));
    ASSERT_TRUE(pasta.isValid());
    QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString arquivo = pasta.path() + QStringLiteral("/ESTFBMIRT26.FDB");
    data::CriarBancoDados(arquivo, false);
    const QString stringBanco = QStringLiteral("127.0.0.1:") + arquivo;
    {
        data::TLogon l;
        ASSERT_TRUE(l.ConectarEm(stringBanco, servidor->senha)) << l.ErroConexao().toStdString();
        for (int i = 1; i <= 5; ++i)
            l.Executar(
                QStringLiteral("insert into produtos (id, codigo, nome, medio, custo) values "
                               "(gen_id(produto,1), :C, 'P', 2, 2)"),
                {{QStringLiteral("C"), QStringLiteral("00000%1").arg(i)}});
    }

    const int estacoes = 3;
    const int porEstacao = 1000;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int e = 0; e < estacoes; ++e) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(POSTADOR),
                 {stringBanco, servidor->senha, QString::number(e), QString::number(porEstacao)});
        ASSERT_TRUE(p->waitForStarted());
        processos.push_back(std::move(p));
    }
    for (auto &p : processos) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }

    // What every workstation posted, product by product.
    std::map<QString, double> esperado;
    for (int k = 0; k < porEstacao; ++k)
        esperado[QStringLiteral("00000%1").arg(k % 5 + 1)] +=
            (k % 3 != 0 ? 1.0 : -1.0) * (k % 7 + 1) * estacoes;

    data::TLogon l;
    ASSERT_TRUE(l.ConectarEm(stringBanco, servidor->senha));
    EXPECT_EQ(
        l.Consultar(QStringLiteral("select count(*) as n, count(distinct id) as d from estfic"))
            .inteiro(QStringLiteral("N")),
        estacoes * porEstacao);
    EXPECT_EQ(l.Consultar(QStringLiteral("select count(distinct id) as d from estfic"))
                  .inteiro(QStringLiteral("D")),
              estacoes * porEstacao);
    EXPECT_EQ(
        l.Consultar(QStringLiteral("select count(*) as n from logs")).inteiro(QStringLiteral("N")),
        estacoes * porEstacao);
    data::Consulta saldo;
    for (const auto &[codigo, total] : esperado)
        EXPECT_DOUBLE_EQ(l.SaldoProdutoMovEst(&saldo, codigo, QString(), false), total)
            << codigo.toStdString();
}
