#include "data/ConexaoFirebird.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Transacao.h"
#include "registries/DadosProdutos.h"
#include "stock/Movimento.h"
#include "stock/RegrasEstoque.h"
#include "support/BancoTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>

namespace {

// A database on the test server on 127.0.0.1 with products 000001.. at average and cost 2.
struct BancoServidor
{
    std::optional<ServidorTeste> servidor = ServidorTeste::ler();
    BancoNoServidor banco;
    QString stringBanco;

    bool criar(int produtos)
    {
        if (!servidor)
            return false;
        banco = servidor->criarBanco(QStringLiteral("concorrencia"), false);
        stringBanco = banco.stringBanco;
        data::TLogon l;
        EXPECT_TRUE(conectar(l));
        for (int i = 1; i <= produtos; ++i)
            l.Executar(
                QStringLiteral("insert into produtos (id, codigo, nome, medio, custo) values "
                               "(gen_id(produto,1), :C, 'P', 2, 2)"),
                {{QStringLiteral("C"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))}});
        return true;
    }
    bool conectar(data::TLogon &l) { return l.ConectarEm(stringBanco, servidor->senha); }
};

} // namespace

// Several workstations confirming movements of the same products at once through the server,
// with no retry of their own: every movement lands exactly once, each balance is what was posted
// and each average is the moving average recomputed from the ledger in posting order - the
// balance and average each posting used were read after locking the product.
TEST(Concorrencia, EstacoesMovimentandoOsMesmosProdutos)
{
    BancoServidor banco;
    const int produtos = 10;
    if (!banco.criar(produtos))
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";

    // 4 x 1,000 keeps the run well inside the test timeout on a busy two-core machine;
    // `make bench` runs the longer variant through MIRTELO_CONCORRENCIA_ESTACOES and
    // MIRTELO_CONCORRENCIA_MOVIMENTOS.
    const int estacoes = qEnvironmentVariableIntValue("MIRTELO_CONCORRENCIA_ESTACOES") > 0
                             ? qEnvironmentVariableIntValue("MIRTELO_CONCORRENCIA_ESTACOES")
                             : 4;
    const int porEstacao = qEnvironmentVariableIntValue("MIRTELO_CONCORRENCIA_MOVIMENTOS") > 0
                               ? qEnvironmentVariableIntValue("MIRTELO_CONCORRENCIA_MOVIMENTOS")
                               : 1000;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int e = 0; e < estacoes; ++e) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(POSTADOR),
                 {banco.stringBanco, banco.servidor->senha, QString::number(e),
                  QString::number(porEstacao), QString::number(produtos)});
        ASSERT_TRUE(p->waitForStarted());
        processos.push_back(std::move(p));
    }
    for (auto &p : processos) {
        ASSERT_TRUE(p->waitForFinished(1200000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }

    std::map<QString, double> esperado;
    for (int e = 0; e < estacoes; ++e)
        for (int k = 0; k < porEstacao; ++k)
            esperado[QStringLiteral("%1").arg(k % produtos + 1, 6, 10, QLatin1Char('0'))] +=
                (k % 3 != 0 ? 1.0 : -1.0) * (k % 7 + 1);

    data::TLogon l;
    ASSERT_TRUE(banco.conectar(l));
    const auto contagem =
        l.Consultar(QStringLiteral("select count(*) as n, count(distinct id) as d from estfic"));
    EXPECT_EQ(contagem.inteiro(QStringLiteral("N")), estacoes * porEstacao);
    EXPECT_EQ(contagem.inteiro(QStringLiteral("D")), estacoes * porEstacao);
    EXPECT_EQ(
        l.Consultar(QStringLiteral("select count(*) as n from logs")).inteiro(QStringLiteral("N")),
        estacoes * porEstacao);

    data::Consulta saldo;
    for (const auto &[codigo, total] : esperado) {
        EXPECT_DOUBLE_EQ(data::SaldoProdutoMovEst(l, &saldo, codigo, QString(), false), total)
            << codigo.toStdString();
        // Ledger numbers are drawn while the product is locked, so their order is posting order.
        const auto linhas = l.Consultar(QStringLiteral("select entrada, saida, valor from estfic "
                                                       "where codigo = :C order by id"),
                                        {{QStringLiteral("C"), codigo}});
        double b = 0;
        double medio = 2;
        for (const QSqlRecord &r : linhas.linhas()) {
            const double entrada = r.value(0).toDouble();
            const double mostrado = estoque::SaldoLidoDaTela(estoque::SaldoMostrado(b));
            if (entrada > 0)
                if (const auto m =
                        estoque::NovoCustoMedio(mostrado, medio, entrada, r.value(2).toDouble()))
                    medio = *m;
            b += entrada - r.value(1).toDouble();
        }
        EXPECT_DOUBLE_EQ(l.Consultar(QStringLiteral("select medio from produtos where codigo = :C"),
                                     {{QStringLiteral("C"), codigo}})
                             .numero(QStringLiteral("MEDIO")),
                         medio)
            << codigo.toStdString();
    }
}

// Two workstations saving the same product at once: the second waits for the first and both
// saves succeed; one that waits longer than the lock wait gets a message in Portuguese and
// writes nothing.
TEST(Concorrencia, DuasEstacoesSalvandoOMesmoProduto)
{
    BancoServidor banco;
    if (!banco.criar(1))
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";
    data::TLogon a;
    data::TLogon b;
    ASSERT_TRUE(banco.conectar(a));
    ASSERT_TRUE(banco.conectar(b));
    const int id =
        a.Consultar(QStringLiteral("select id from produtos")).inteiro(QStringLiteral("ID"));
    const auto salvar = [id](data::TLogon &l, const QString &nome) {
        data::ExecutarEmTransacao(l, [&] {
            registros::SalvarProduto(l, id, {{QStringLiteral("NOME"), nome}});
            l.RegistrarLog(QStringLiteral("Alt/Cad Produto ") + nome);
        });
    };

    // A saves and keeps its transaction open for a moment; B saves meanwhile.
    a.IniciarTransacao();
    registros::SalvarProduto(a, id, {{QStringLiteral("NOME"), QStringLiteral("DE A")}});
    std::thread confirma([&a] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        a.ConfirmarTransacao();
    });
    EXPECT_NO_THROW(salvar(b, QStringLiteral("DE B")));
    confirma.join();
    EXPECT_EQ(
        a.Consultar(QStringLiteral("select nome from produtos")).texto(QStringLiteral("NOME")),
        QStringLiteral("DE B"));

    // A holds the row past the lock wait: B is told so and nothing of B's save is written.
    data::ConexaoFirebird::definirEsperaBloqueio(1);
    a.IniciarTransacao();
    registros::SalvarProduto(a, id, {{QStringLiteral("NOME"), QStringLiteral("DE A DE NOVO")}});
    try {
        salvar(b, QStringLiteral("PERDIDO"));
        ADD_FAILURE() << "B deveria ter esperado demais";
    } catch (const data::ErroDados &e) {
        EXPECT_TRUE(e.conflito());
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Outra estação está gravando")))
            << e.mensagem().toStdString();
    }
    a.ConfirmarTransacao();
    data::ConexaoFirebird::definirEsperaBloqueio(5);
    EXPECT_EQ(
        a.Consultar(QStringLiteral("select nome from produtos")).texto(QStringLiteral("NOME")),
        QStringLiteral("DE A DE NOVO"));
    EXPECT_EQ(a.Consultar(
                   QStringLiteral("select count(*) as n from logs where historico like '%PERDIDO'"))
                  .inteiro(QStringLiteral("N")),
              0);
}

// A movement confirmed while another workstation holds the product past the lock wait ends
// with the message in Portuguese and leaves no audit line or ledger row behind.
TEST(Concorrencia, MovimentoQueNaoObtemOProdutoNaoGravaNada)
{
    BancoServidor banco;
    if (!banco.criar(1))
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";
    data::TLogon a;
    data::TLogon b;
    ASSERT_TRUE(banco.conectar(a));
    ASSERT_TRUE(banco.conectar(b));
    data::ConexaoFirebird::definirEsperaBloqueio(1);
    a.IniciarTransacao();
    a.Executar(QStringLiteral("update produtos set custo = 3 where codigo = '000001'"));
    estoque::DadosMovimento dados;
    dados.Entrada = true;
    dados.Data = QDate::currentDate();
    dados.CustoDigitado = QStringLiteral("4");
    try {
        estoque::ConfirmarMovimento(b, dados, QStringLiteral("000001"), 5, 4);
        ADD_FAILURE() << "o movimento deveria ter sido recusado";
    } catch (const data::ErroDados &e) {
        EXPECT_TRUE(e.conflito());
        EXPECT_FALSE(e.mensagem().contains(QStringLiteral("update conflicts")))
            << e.mensagem().toStdString();
    }
    a.ConfirmarTransacao();
    data::ConexaoFirebird::definirEsperaBloqueio(5);
    EXPECT_EQ(a.Consultar(QStringLiteral("select count(*) as n from estfic"))
                  .inteiro(QStringLiteral("N")),
              0);
    EXPECT_EQ(
        a.Consultar(QStringLiteral("select count(*) as n from logs")).inteiro(QStringLiteral("N")),
        0);
}
