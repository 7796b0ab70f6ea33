/*
 * Runs the NF-e import program as a separate process and checks, for each way of calling it, the
 * exit code, what standard output and standard error contain, and how many ledger rows the run
 * left. Loja fills a test database with the company CNPJ, suppliers, products and one supplier
 * item mapping, then closes it. `rodar` then starts the binary on that file, and `movimentos`
 * counts the ledger rows afterwards. Each table case builds its own Loja, so nothing carries from
 * one case to the next. The help text is checked in-process through the entry point with
 * string-backed streams.
 */
#include "data/Logon.h"
#include "nfe/LinhaComandoNFe.h"
#include "support/BancoTeste.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Builds a path inside the folder that the DIR_NOTAS build macro names.
QString nota(const char *arquivo)
{
    return QStringLiteral(DIR_NOTAS "/") + QString::fromLatin1(arquivo);
}

struct Execucao
{
    // Stays -1 when the process does not exit normally, so a crash never matches an expected code.
    int codigo = -1;
    QString saida;
    QString erros;
};

// A database of the shop the test invoices are addressed to, closed so the program (another
// process) can open it.
struct Loja
{
    BancoTeste banco;
    // A false value leaves out only supplier 7. The "fornecedor desconhecido" case uses this to
    // make the authorized invoice's issuer unknown.
    explicit Loja(bool comFornecedores = true)
    {
        data::TLogon &l = banco.logon();
        // Invoices sent to any other CNPJ are refused with "destinada a outro CNPJ".
        l.Executar(QStringLiteral("UPDATE EMPRESA SET CNPJ = '41826593000127'"));
        if (comFornecedores)
            l.Executar(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES "
                                      "(1, 7, 'DISTRIBUIDORA EXEMPLO', '52.781.346/0001-78')"));
        // This supplier is inserted whether or not `comFornecedores` is set.
        l.Executar(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES "
                                  "(2, 9, 'ARMARINHO FICTICIO', '12.ABC.345/0001-88')"));
        // Each product takes its ID from the PRODUTO generator. The code is bound as parameter C.
        for (const char *codigo : {"7891000100103", "7891000200200", "000050"})
            l.Executar(QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES "
                                      "(GEN_ID(PRODUTO, 1), :C, 'P')"),
                       {{QStringLiteral("C"), QString::fromLatin1(codigo)}});
        // Maps supplier 7's item code LT-01 to product 000050 with factor 12.
        l.Executar(QStringLiteral("INSERT INTO NFEPROD (FORNECEDOR, CPROD, PRODUTO, FATOR) "
                                  "VALUES (7, 'LT-01', '000050', 12)"));
        l.Desconectar();
    }
    Execucao rodar(const QStringList &argumentos)
    {
        QProcess p;
        p.start(QStringLiteral(PROGRAMA_NFE), argumentos);
        // Waits at most 60 seconds before reading whatever output the process left.
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    int movimentos() const
    {
        // Counts through the file path, because the fixture's own connection was closed in the
        // constructor.
        return BancoTeste::contar(banco.caminhoBanco(),
                                  QStringLiteral("select count(*) from estfic"));
    }
};

} // namespace

// Exit status, what standard output and standard error say, and how many ledger rows the run
// left, for each way a script may call the program.
TEST(LinhaComandoNFe, CodigosDeSaidaComoTabela)
{
    // Each field is checked on its own. The output and error fields only need to appear as
    // substrings, so a case states just the part that identifies it.
    struct Caso
    {
        const char *nome;
        QStringList argumentos; // "BANCO" stands for the test database
        int codigo;
        const char *naSaida;
        const char *nosErros;
        // Three rows are the three items of the authorized invoice. In "duas vezes na mesma
        // chamada" the count stays 3, because the second copy is refused and adds nothing.
        int movimentos;
        bool comFornecedores = true;
    };
    const QString autorizada = nota("nfe_autorizada.xml");
    const QString cancelada = nota("nfe_cancelada.xml");
    const QString decidir = nota("nfe_ibscbs_2026.xml");
    const QString b = QStringLiteral("BANCO");
    const QString imp = QStringLiteral("importar");
    const QString banco = QStringLiteral("--banco");
    // Exit codes in this table: 0 booked or simulated, 1 database not found, 2 bad call, 3 invoice
    // refused, 4 item without a decided product. In mixed runs, 3 wins over 4, as the last two
    // cases show.
    const Caso casos[] = {
        {"sem argumentos", {}, 2, "", "Informe o comando", 0},
        {"comando desconhecido", {QStringLiteral("lancar")}, 2, "", "Comando desconhecido", 0},
        {"sem banco", {imp, autorizada}, 2, "", "--banco ARQUIVO", 0},
        {"sem notas", {imp, banco, b}, 2, "", "arquivos XML", 0},
        {"opcao desconhecida",
         {imp, banco, b, QStringLiteral("--data"), autorizada},
         2,
         "",
         "Opção desconhecida: --data",
         0},
        {"nota inexistente",
         {imp, banco, b, QStringLiteral("/nao/existe.xml")},
         2,
         "",
         "não foi encontrado",
         0},
        {"banco inexistente",
         {imp, banco, QStringLiteral("/nao/existe.fdb"), autorizada},
         1,
         "",
         "banco de dados não foi encontrado",
         0},
        {"simular",
         {imp, banco, b, QStringLiteral("--simular"), autorizada},
         0,
         "NF-e 1234 série 1 (nfe_autorizada.xml): seria lançada - fornecedor 7 DISTRIBUIDORA "
         "EXEMPLO, 3 item(ns), total 70,55.",
         "",
         0},
        {"lancada",
         {imp, banco, b, autorizada},
         0,
         "NF-e 1234 série 1 (nfe_autorizada.xml): lançada - fornecedor 7",
         "",
         3},
        {"duas vezes na mesma chamada",
         {imp, banco, b, autorizada, autorizada},
         3,
         "recusada",
         "já foi lançada em",
         3},
        {"cancelada",
         {imp, banco, b, cancelada},
         3,
         "NF-e 1235 série 1 (nfe_cancelada.xml): "
         "recusada.",
         "nfe_cancelada.xml: A NF-e 1235 série 1 foi cancelada (cStat 101",
         0},
        {"digito errado",
         {imp, banco, b, nota("nfe_digito_errado.xml")},
         3,
         "recusada",
         "dígito verificador",
         0},
        {"outra empresa",
         {imp, banco, b, nota("nfe_outro_destinatario.xml")},
         3,
         "recusada",
         "destinada a outro CNPJ",
         0},
        {"nao e nfe",
         {imp, banco, b, QStringLiteral(DIR_NOTAS "/../CMakeLists.txt")},
         3,
         "recusada",
         "não é um XML",
         0},
        {"fornecedor desconhecido",
         {imp, banco, b, autorizada},
         3,
         "recusada",
         "não está cadastrado como fornecedor",
         0,
         false},
        {"item a decidir",
         {imp, banco, b, decidir},
         4,
         "NF-e 77 série 2 (nfe_ibscbs_2026.xml): não lançada, 1 item(ns) sem produto decidido.",
         "o item 1 (XP-9 PANO DE PRATO XADREZ) não tem produto",
         0},
        // Each invoice on its own: the good one is booked; the status is the most serious.
        {"boa, a decidir e cancelada",
         {imp, banco, b, autorizada, decidir, cancelada},
         3,
         "lançada - fornecedor 7",
         "cancelada",
         3},
        {"boa e a decidir", {imp, banco, b, decidir, autorizada}, 4, "lançada", "XP-9", 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh database per case means an invoice booked by "lancada" cannot turn a later case
        // into "já foi lançada".
        Loja loja(c.comFornecedores);
        QStringList argumentos = c.argumentos;
        // The anchored pattern replaces only an argument that is exactly BANCO. Paths that merely
        // contain the word are left alone.
        argumentos.replaceInStrings(QRegularExpression(QStringLiteral("^BANCO$")),
                                    loja.banco.caminhoBanco());
        const Execucao e = loja.rodar(argumentos);
        // On failure, the error text is printed to show why the code differs.
        EXPECT_EQ(e.codigo, c.codigo) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.contains(QString::fromUtf8(c.naSaida))) << e.saida.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.nosErros))) << e.erros.toStdString();
        // One line per problem, each naming the program.
        for (const QString &linha : e.erros.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(linha.startsWith(QStringLiteral("mirtelo-nfe: "))) << linha.toStdString();
        // Read after the process has ended, so it sees everything the run committed.
        EXPECT_EQ(loja.movimentos(), c.movimentos);
    }
}

// Calls the entry point directly with in-memory streams. Help needs neither a database nor the
// binary.
TEST(LinhaComandoNFe, AjudaDizOsCodigos)
{
    QString saida;
    QString erros;
    QTextStream s(&saida);
    QTextStream e(&erros);
    EXPECT_EQ(nfe::cli::Executar({QStringLiteral("--help")}, s, e), 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("importar --banco ARQUIVO.FDB [--simular]")));
    EXPECT_TRUE(saida.contains(QStringLiteral("4 item sem produto decidido")));
}
