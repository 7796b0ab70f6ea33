#include "CargaEstoque.h"

#include "data/ConexaoFirebird.h"
#include "data/Esquema.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/TotaisMensais.h"
#include "data/Transacao.h"
#include "registries/DadosProdutos.h"
#include "stock/Movimento.h"
#include "stock/NotaFiscal.h"
#include "stock/RegrasEstoque.h"
#include "support/BancoTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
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
        desenhoDosTotais(l);
        for (int i = 1; i <= produtos; ++i)
            l.Executar(
                QStringLiteral("insert into produtos (id, codigo, nome, medio, custo) values "
                               "(gen_id(produto,1), :C, 'P', 2, 2)"),
                {{QStringLiteral("C"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))}});
        return true;
    }
    bool conectar(data::TLogon &l) { return l.ConectarEm(stringBanco, servidor->senha); }

    // Measuring how the monthly totals are kept (MIRTELO_TOTAIS_DESENHO): "sem" runs without
    // them, "deltas" with the other way they could be kept - one row appended per change,
    // added up later - instead of one row per product and month changed in place.
    static void desenhoDosTotais(data::TLogon &l)
    {
        const QByteArray desenho = qgetenv("MIRTELO_TOTAIS_DESENHO");
        if (desenho == "sem")
            l.Executar(QStringLiteral("ALTER TRIGGER ESTFIC_TOTAIS INACTIVE"));
        if (desenho != "deltas")
            return;
        l.Executar(QStringLiteral("CREATE TABLE ESTMESD (CODIGO VARCHAR(14), MES INTEGER, "
                                  "ENTRADA DOUBLE PRECISION, SAIDA DOUBLE PRECISION, "
                                  "LINHAS INTEGER)"));
        const QString mes = QStringLiteral(
            "COALESCE(EXTRACT(YEAR FROM %1.DATA) * 100 + EXTRACT(MONTH FROM %1.DATA), 0)");
        l.Executar(
            QStringLiteral(
                "CREATE OR ALTER TRIGGER ESTFIC_TOTAIS FOR ESTFIC ACTIVE AFTER INSERT "
                "OR UPDATE OR DELETE POSITION 0 AS BEGIN IF (NOT INSERTING AND "
                "OLD.CODIGO IS NOT NULL) THEN INSERT INTO ESTMESD VALUES (OLD.CODIGO, ") +
            mes.arg(QStringLiteral("OLD")) +
            QStringLiteral(", -COALESCE(OLD.ENTRADA, 0), -COALESCE(OLD.SAIDA, 0), -1); IF (NOT "
                           "DELETING AND NEW.CODIGO IS NOT NULL) THEN INSERT INTO ESTMESD VALUES "
                           "(NEW.CODIGO, ") +
            mes.arg(QStringLiteral("NEW")) +
            QStringLiteral(", COALESCE(NEW.ENTRADA, 0), COALESCE(NEW.SAIDA, 0), 1); END"));
    }
};

// Starts `estacoes` posting processes with `argumentos` after the database, password and
// workstation number, and waits for all; answers what each printed and its status.
std::vector<std::pair<int, QString>> postar(const BancoServidor &banco, int estacoes,
                                            const QStringList &argumentos)
{
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int e = 0; e < estacoes; ++e) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(POSTADOR),
                 QStringList{banco.stringBanco, banco.servidor->senha, QString::number(e)} +
                     argumentos);
        EXPECT_TRUE(p->waitForStarted());
        processos.push_back(std::move(p));
    }
    std::vector<std::pair<int, QString>> r;
    for (auto &p : processos) {
        EXPECT_TRUE(p->waitForFinished(1200000));
        r.emplace_back(p->exitCode(), QString::fromLocal8Bit(p->readAllStandardOutput() +
                                                             p->readAllStandardError()));
    }
    return r;
}

int variavel(const char *nome, int padrao)
{
    const int v = qEnvironmentVariableIntValue(nome);
    return v > 0 ? v : padrao;
}

// Each product's balance is `esperado`, and its MEDIO is the moving average recomputed from its
// ledger rows in posting order (ledger numbers are drawn while the product is locked, so their
// order is posting order) with the exact balance before each entry.
void conferirSaldosEMedios(data::TLogon &l, const std::map<QString, double> &esperado)
{
    data::Consulta saldo;
    for (const auto &[codigo, total] : esperado) {
        EXPECT_DOUBLE_EQ(data::SaldoProdutoMovEst(l, &saldo, codigo, QString(), false),
                         data::QuantidadeExata(total))
            << codigo.toStdString();
        const auto linhas = l.Consultar(QStringLiteral("select entrada, saida, valor from estfic "
                                                       "where codigo = :C order by id"),
                                        {{QStringLiteral("C"), codigo}});
        double b = 0;
        double medio = 2;
        for (const QSqlRecord &r : linhas.linhas()) {
            const double entrada = r.value(0).toDouble();
            if (entrada > 0)
                if (const auto m =
                        estoque::NovoCustoMedio(b, medio, entrada, r.value(2).toDouble()))
                    medio = *m;
            b = data::QuantidadeExata(b + entrada - r.value(1).toDouble());
        }
        EXPECT_DOUBLE_EQ(l.Consultar(QStringLiteral("select medio from produtos where codigo = :C"),
                                     {{QStringLiteral("C"), codigo}})
                             .numero(QStringLiteral("MEDIO")),
                         medio)
            << codigo.toStdString();
    }
}

} // namespace

// Several workstations confirming movements of the same products at once through the server,
// with quantities of three decimals and costs of four: every movement lands exactly once, each
// balance is what was posted and each average is the moving average recomputed from the ledger
// in posting order - the balance and average each posting used were read after locking the
// product, and the balance is the ledger's, not the one-decimal figure the screen shows.
TEST(Concorrencia, EstacoesMovimentandoOsMesmosProdutos)
{
    BancoServidor banco;
    const int produtos = 10;
    if (!banco.criar(produtos))
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";

    // 4 x 1,000 keeps the run well inside the test timeout on a busy two-core machine;
    // `make bench` runs the longer variant through MIRTELO_CONCORRENCIA_ESTACOES and
    // MIRTELO_CONCORRENCIA_MOVIMENTOS.
    const int estacoes = variavel("MIRTELO_CONCORRENCIA_ESTACOES", 4);
    const int porEstacao = variavel("MIRTELO_CONCORRENCIA_MOVIMENTOS", 1000);
    for (const auto &[status, saida] :
         postar(banco, estacoes, {QString::number(porEstacao), QString::number(produtos)}))
        EXPECT_EQ(status, 0) << saida.toStdString();

    std::map<QString, double> esperado;
    for (int e = 0; e < estacoes; ++e)
        for (int k = 0; k < porEstacao; ++k) {
            const carga::Movimento m = carga::movimento(e, k, produtos);
            esperado[m.Codigo] += (m.Entrada ? 1 : -1) * data::QuantidadeExata(m.Quantidade);
        }

    data::TLogon l;
    ASSERT_TRUE(banco.conectar(l));
    const auto contagem =
        l.Consultar(QStringLiteral("select count(*) as n, count(distinct id) as d from estfic"));
    EXPECT_EQ(contagem.inteiro(QStringLiteral("N")), estacoes * porEstacao);
    EXPECT_EQ(contagem.inteiro(QStringLiteral("D")), estacoes * porEstacao);
    EXPECT_EQ(
        l.Consultar(QStringLiteral("select count(*) as n from logs")).inteiro(QStringLiteral("N")),
        estacoes * porEstacao);
    conferirSaldosEMedios(l, esperado);
}

// The mixed soak: workstations booking 10-line incoming and outgoing invoices (lines in the
// user's order, products overlapping), kit exits of 5 components and single movements over 20
// shared products. Every operation is booked - none refused after the lock wait, as invoices
// locking in line order against kits locking in code order were - and every balance and MEDIO
// matches the ledger recomputed in posting order. `make bench` runs it with 8 workstations
// (MIRTELO_MISTURA_ESTACOES, MIRTELO_MISTURA_OPERACOES).
TEST(Concorrencia, MisturaDeNotasKitsEMovimentos)
{
    BancoServidor banco;
    const int produtos = 20;
    if (!banco.criar(produtos))
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";
    const int estacoes = variavel("MIRTELO_MISTURA_ESTACOES", 4);
    const int porEstacao = variavel("MIRTELO_MISTURA_OPERACOES", 250);
    {
        data::TLogon l;
        ASSERT_TRUE(banco.conectar(l));
        for (int j = 0; j < carga::Kits; ++j) {
            l.Executar(QStringLiteral("insert into kitmaster (codigo, nome) values (:K, 'KIT')"),
                       {{QStringLiteral("K"), carga::codigoKit(j)}});
            for (int c = 0; c < carga::ComponentesPorKit; ++c) {
                const auto [produto, quant] = carga::componente(j, c, produtos);
                l.Executar(QStringLiteral("insert into kitprod (codigo, codprod, quant) "
                                          "values (:K, :P, :Q)"),
                           {{QStringLiteral("K"), carga::codigoKit(j)},
                            {QStringLiteral("P"), produto},
                            {QStringLiteral("Q"), quant}});
            }
        }
    }
    for (const auto &[status, saida] :
         postar(banco, estacoes,
                {QString::number(porEstacao), QString::number(produtos), QStringLiteral("mista")}))
        EXPECT_EQ(status, 0) << saida.toStdString();

    std::map<QString, double> esperado;
    int linhas = 0;
    for (int e = 0; e < estacoes; ++e)
        for (int k = 0; k < porEstacao; ++k) {
            const carga::Operacao o = carga::operacao(e, k, produtos);
            carga::efeito(o, produtos, [&](const QString &c, double q) { esperado[c] += q; });
            linhas += carga::linhas(o);
        }
    data::TLogon l;
    ASSERT_TRUE(banco.conectar(l));
    EXPECT_EQ(l.Consultar(QStringLiteral("select count(*) as n from estfic"))
                  .inteiro(QStringLiteral("N")),
              linhas);
    conferirSaldosEMedios(l, esperado);
    // The monthly totals the workstations' postings kept are the ledger's.
    if (qEnvironmentVariableIsEmpty("MIRTELO_TOTAIS_DESENHO")) {
        EXPECT_TRUE(data::TotaisMensaisProntos(l));
        EXPECT_TRUE(data::VerificarTotaisMensais(l).empty());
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
// A movement or an invoice confirmed while another workstation holds one of its products past
// the lock wait is tried again a few times, then ends with the message in Portuguese and leaves
// no audit line or ledger row behind - the invoice not even for its product that was free.
TEST(Concorrencia, MovimentoQueNaoObtemOProdutoNaoGravaNada)
{
    BancoServidor banco;
    if (!banco.criar(2))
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
    dados.Codigo = QStringLiteral("000001");
    dados.Quantidade = 5;
    dados.Custo = 4;
    dados.Data = QDate::currentDate();
    estoque::CabecalhoNFEntrada nota;
    nota.NotaFiscal = 10;
    nota.Data = QDate::currentDate();
    nota.Fornecedor = 7;
    const std::vector<std::function<void()>> operacoes = {
        [&] { estoque::ConfirmarMovimento(b, dados); },
        [&] {
            estoque::ConfirmarNFEntrada(b, nota,
                                        {{QStringLiteral("000002"), QString(), 1, 2, 3},
                                         {QStringLiteral("000001"), QString(), 1, 2, 3}});
        }};
    for (const auto &operacao : operacoes) {
        try {
            operacao();
            ADD_FAILURE() << "a operacao deveria ter sido recusada";
        } catch (const data::ErroDados &e) {
            EXPECT_TRUE(e.conflito());
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Outra estação está gravando")))
                << e.mensagem().toStdString();
        }
        EXPECT_FALSE(b.EmTransacao());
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

// The products of an operation are locked in ascending code order whatever order they are
// given in: held up at 000002, the workstation already holds 000001 and not yet 000003.
TEST(Concorrencia, ProdutosBloqueadosEmOrdemCrescente)
{
    BancoServidor banco;
    if (!banco.criar(3))
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";
    data::TLogon a;
    data::TLogon b;
    data::TLogon c;
    ASSERT_TRUE(banco.conectar(a));
    ASSERT_TRUE(banco.conectar(b));
    ASSERT_TRUE(banco.conectar(c));
    data::ConexaoFirebird::definirEsperaBloqueio(1);
    a.IniciarTransacao();
    a.Executar(QStringLiteral("update produtos set custo = 3 where codigo = '000002'"));
    b.IniciarTransacao();
    EXPECT_THROW(
        data::BloquearProdutosMovEst(b, {QStringLiteral("000003"), QStringLiteral("000002"),
                                         QStringLiteral("000001"), QStringLiteral("000003")}),
        data::ErroDados);
    const auto alterar = [&c](const char *codigo) {
        return data::ExecutarEmTransacao(c, [&] {
            c.Executar(QStringLiteral("update produtos set custo = 9 where codigo = :C"),
                       {{QStringLiteral("C"), QString::fromLatin1(codigo)}});
            return true;
        });
    };
    EXPECT_THROW(alterar("000001"), data::ErroDados);
    EXPECT_TRUE(alterar("000003"));
    b.DesfazerTransacao();
    a.DesfazerTransacao();
    data::ConexaoFirebird::definirEsperaBloqueio(5);
}
