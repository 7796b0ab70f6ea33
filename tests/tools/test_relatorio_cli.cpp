// The command-line report program: its refusals (message, exit code, no file) through the real
// binary, and every report's plain-text rendering over a small ledger, through the same entry
// point the binary runs, against checked-in golden files.
#include "reports/FixtureInventario.h"

#include "data/LogonCompras.h"
#include "data/Sessao.h"
#include "relatorio/Tabela.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using relatorios::teste::Estoque;

namespace {

struct Resultado
{
    int codigo = -1;
    QString saida;
    QString erros;
};

// The installed program, as a script would run it.
Resultado rodarPrograma(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral(PROGRAMA_RELATORIO), argumentos);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The program's entry point in this process, where the test's fixed clock holds.
Resultado rodarAqui(const QStringList &argumentos)
{
    Resultado r;
    QTextStream saida(&r.saida);
    QTextStream erros(&r.erros);
    r.codigo =
        relatorios::cli::Executar(argumentos, relatorios::cli::TabelaRelatorios(), saida, erros);
    return r;
}

QString ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Every refusal names the problem, ends with its exit code and writes nothing. The period and
// the options are checked before the database is opened: a missing database does not hide them.
TEST(RelatorioLinhaComando, RecusasDizemOMotivoSaemComCodigoENaoGravamArquivo)
{
    Estoque e;
    e.ledgerBalancete();
    QTemporaryDir pasta;
    const QString banco = e.banco.caminhoBanco();
    const QString naoBanco = pasta.path() + QStringLiteral("/texto.fdb");
    {
        QFile f(naoBanco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e um banco de dados\n");
    }
    const QString inexistente = pasta.path() + QStringLiteral("/nada/ESTFBMIRT26.FDB");
    e.l().Desconectar(); // the embedded engine lets one process hold the file

    const struct
    {
        const char *caso;
        QStringList argumentos;
        int codigo;
        const char *mensagem;
    } casos[] = {
        {"sem relatorio", {}, 2, "Informe o relatório"},
        {"relatorio desconhecido",
         {"estoque-magico", "--banco", banco},
         2,
         "Relatório desconhecido: \"estoque-magico\""},
        {"nome em maiusculas", {"BALANCETE", "--banco", banco}, 2, "Relatório desconhecido"},
        {"opcao desconhecida",
         {"balancete", "--banco", banco, "--fornecedor", "3"},
         2,
         "Opção desconhecida para o relatório balancete: --fornecedor"},
        {"opcao sem valor",
         {"balancete", "--banco", banco, "--grupo"},
         2,
         "A opção --grupo precisa de um valor."},
        {"data impossivel",
         {"balancete", "--banco", banco, "--inicio", "31/02/2024"},
         2,
         "Data inválida em --inicio: \"31/02/2024\""},
        {"grupo nao numerico",
         {"balancete", "--banco", banco, "--grupo", "dois"},
         2,
         "Número inválido em --grupo"},
        {"escolha fora da lista",
         {"log", "--banco", banco, "--quantidade", "50"},
         2,
         "aceitos: 100, 200, todos"},
        {"periodo invertido com banco inexistente",
         {"balancete", "--banco", inexistente, "--inicio", "21/03/2024", "--fim", "20/03/2024"},
         2,
         "A data inicial nao pode ser maior que a data final."},
        {"sem banco", {"balancete"}, 2, "Informe o banco de dados com --banco"},
        {"sem saida", {"balancete", "--banco", banco, "--saida"}, 2, "precisa de um valor"},
        {"extensao desconhecida",
         {"balancete", "--banco", banco},
         2,
         "Extensão do arquivo de saída não reconhecida"},
        {"banco inexistente",
         {"balancete", "--banco", inexistente},
         3,
         "O banco de dados não foi encontrado"},
        {"arquivo que nao e banco",
         {"balancete", "--banco", naoBanco},
         3,
         "Não foi possível abrir o banco de dados"},
        {"nada no periodo",
         {"balancete", "--banco", banco, "--inicio", "01/01/2020", "--fim", "31/01/2020"},
         4,
         "Nao existem produtos para as opcoes selecionadas."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const bool extensaoRuim =
            QString::fromLatin1(c.caso) == QLatin1String("extensao desconhecida");
        const QString saida =
            pasta.path() + (extensaoRuim ? QStringLiteral("/r.doc") : QStringLiteral("/r.pdf"));
        QStringList argumentos = c.argumentos;
        if (!argumentos.contains(QStringLiteral("--saida")) && !argumentos.isEmpty() &&
            argumentos.contains(QStringLiteral("--banco")))
            argumentos << QStringLiteral("--saida") << saida;
        const Resultado r = rodarPrograma(argumentos);
        EXPECT_EQ(r.codigo, c.codigo) << r.erros.toStdString();
        EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.mensagem))) << r.erros.toStdString();
        EXPECT_TRUE(r.erros.startsWith(QStringLiteral("mirtelo-relatorio: ")));
        EXPECT_FALSE(QFileInfo::exists(saida));
        EXPECT_FALSE(QFileInfo::exists(saida + QStringLiteral(".parcial")));
    }

    // A refusal leaves an earlier file of the same name as it was.
    const QString anterior = pasta.path() + QStringLiteral("/ontem.txt");
    {
        QFile f(anterior);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("relatorio de ontem");
    }
    EXPECT_EQ(rodarPrograma({QStringLiteral("balancete"), QStringLiteral("--banco"), banco,
                             QStringLiteral("--inicio"), QStringLiteral("01/01/2020"),
                             QStringLiteral("--fim"), QStringLiteral("31/01/2020"),
                             QStringLiteral("--saida"), anterior})
                  .codigo,
              4);
    EXPECT_EQ(ler(anterior), QStringLiteral("relatorio de ontem"));
}

// --help lists every report of the table with each of its options; REPORT --help only that one.
TEST(RelatorioLinhaComando, AjudaListaCadaRelatorioESuasOpcoes)
{
    const Resultado geral = rodarPrograma({QStringLiteral("--help")});
    EXPECT_EQ(geral.codigo, 0);
    EXPECT_TRUE(geral.erros.isEmpty());
    for (const relatorios::cli::Relatorio &r : relatorios::cli::TabelaRelatorios()) {
        EXPECT_TRUE(geral.saida.contains(QStringLiteral("\n  ") + r.nome + QLatin1Char('\n')))
            << r.nome.toStdString();
        for (const relatorios::cli::Opcao &o : r.opcoes)
            EXPECT_TRUE(geral.saida.contains(QStringLiteral("--") + o.nome))
                << r.nome.toStdString() << " --" << o.nome.toStdString();
    }
    const Resultado um = rodarPrograma({QStringLiteral("log"), QStringLiteral("--help")});
    EXPECT_EQ(um.codigo, 0);
    EXPECT_TRUE(um.saida.contains(QStringLiteral("--quantidade")));
    EXPECT_FALSE(um.saida.contains(QStringLiteral("balancete")));
}

// The real binary over the balance ledger: the text file is the golden rendering (but for the
// moment it was printed), and the other extensions give files of their formats.
TEST(RelatorioLinhaComando, ProgramaGravaOFormatoDaExtensao)
{
    Estoque e;
    e.ledgerBalancete();
    const QString banco = e.banco.caminhoBanco();
    e.l().Desconectar();
    QTemporaryDir pasta;
    const QStringList base{
        QStringLiteral("balancete"), QStringLiteral("--banco"),    banco,
        QStringLiteral("--inicio"),  QStringLiteral("01/03/2024"), QStringLiteral("--fim"),
        QStringLiteral("20/03/2024")};

    const QString txt = pasta.path() + QStringLiteral("/balancete.txt");
    const Resultado r = rodarPrograma(QStringList(base) << QStringLiteral("--saida") << txt);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_TRUE(r.saida.isEmpty());
    EXPECT_TRUE(r.erros.isEmpty());
    static const QRegularExpression momento(
        QStringLiteral("DATA +\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    QString esperado = ler(QStringLiteral(DIR_ESPERADOS "/balancete.txt"));
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(ler(txt).replace(momento, QStringLiteral("DATA <agora>")).toStdString(),
              esperado.replace(momento, QStringLiteral("DATA <agora>")).toStdString());

    const struct
    {
        const char *extensao;
        QByteArray inicio;
    } formatos[] = {{"pdf", "%PDF"}, {"rtf", "{\\rtf1"}, {"xlsx", "PK"}};
    for (const auto &f : formatos) {
        const QString arquivo =
            pasta.path() + QStringLiteral("/balancete.") + QString::fromLatin1(f.extensao);
        const Resultado rf =
            rodarPrograma(QStringList(base) << QStringLiteral("--saida") << arquivo);
        EXPECT_EQ(rf.codigo, 0) << f.extensao << rf.erros.toStdString();
        QFile arq(arquivo);
        ASSERT_TRUE(arq.open(QIODevice::ReadOnly)) << f.extensao;
        EXPECT_TRUE(arq.read(8).startsWith(f.inicio)) << f.extensao;
    }
}

namespace {

// A report rendered to text through the program's entry point, against its golden file.
void conferir(const QStringList &argumentos, const QString &esperado)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/r.txt");
    const Resultado r = rodarAqui(QStringList(argumentos) << QStringLiteral("--saida") << arquivo);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    relatorios::teste::ConferirComEsperado(ler(arquivo), esperado);
}

} // namespace

TEST(RelatorioLinhaComando, BalanceteDoLivroPequeno)
{
    Estoque e;
    e.ledgerBalancete();
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("balancete"), QStringLiteral("--banco"), banco,
              QStringLiteral("--inicio"), QStringLiteral("01/03/2024"), QStringLiteral("--fim"),
              QStringLiteral("20/03/2024")},
             QStringLiteral("balancete.txt"));
    // One group: only its products, its footer and a grand total equal to it.
    conferir({QStringLiteral("balancete"), QStringLiteral("--banco"), banco,
              QStringLiteral("--inicio"), QStringLiteral("01/03/2024"), QStringLiteral("--fim"),
              QStringLiteral("20/03/2024"), QStringLiteral("--grupo"), QStringLiteral("2")},
             QStringLiteral("balancete_grupo2.txt"));
}

TEST(RelatorioLinhaComando, LogDosMaisNovosParaOsMaisAntigos)
{
    Estoque e;
    e.empresa(QStringLiteral("Padaria Pão Quente"));
    for (int i = 1; i <= 120; ++i) {
        platform::Relogio::fixar(QDateTime(QDate(2024, 3, 19), QTime(8, 0).addSecs(i * 60)));
        data::Sessao().UsuarioLogado = i % 2 ? QStringLiteral("ANA") : QStringLiteral("JOAO");
        e.l().RegistrarLog(QStringLiteral("EVENTO %1").arg(i, 3, 10, QLatin1Char('0')));
    }
    data::Sessao().UsuarioLogado.clear();
    platform::Relogio::fixar(relatorios::teste::agoraFixo());
    const QString banco = e.banco.caminhoBanco();
    // The default is the last 100: EVENTO 120 down to EVENTO 021.
    conferir({QStringLiteral("log"), QStringLiteral("--banco"), banco},
             QStringLiteral("log_ultimos100.txt"));
    const QString todos = [&] {
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/r.txt");
        rodarAqui({QStringLiteral("log"), QStringLiteral("--banco"), banco,
                   QStringLiteral("--quantidade"), QStringLiteral("todos"),
                   QStringLiteral("--saida"), arquivo});
        return ler(arquivo);
    }();
    EXPECT_TRUE(todos.contains(QStringLiteral("EVENTO 001")));
    EXPECT_EQ(todos.count(QStringLiteral("EVENTO ")), 120);
    data::Sessao().DadosEmpresa = {};
}

// The balance ledger seen as stock today: every date counts, so "000004" (dated after the
// balance period) is listed; "000003" cancels out and "000007" has no ledger row (neither is
// listed); "000005" is negative and lowers its group's subtotal; "000006" has a group code
// without a row and comes first (a null group name sorts first). Sales prices for the default
// basis; the cost basis over one group.
TEST(RelatorioLinhaComando, EstoqueAtual)
{
    Estoque e;
    e.ledgerBalancete();
    e.produto(QStringLiteral("000007"), QStringLiteral("SEM MOVIMENTO"), QStringLiteral("2"), 9);
    e.l().Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) "
                                  "values (gen_id(fornecedor, 1), 12, 'DISTRIBUIDORA SUL')"));
    const std::pair<const char *, double> vendas[] = {
        {"000001", 3.99}, {"000002", 1.75}, {"000004", 4.5}, {"000005", 45.9}, {"000006", 0.5}};
    for (const auto &[codigo, venda] : vendas)
        e.l().Executar(
            QStringLiteral("update produtos set valor = :V where codigo = :C"),
            {{QStringLiteral("V"), venda}, {QStringLiteral("C"), QString::fromLatin1(codigo)}});
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("estoque-atual"), QStringLiteral("--banco"), banco},
             QStringLiteral("estoque_atual_venda.txt"));
    conferir({QStringLiteral("estoque-atual"), QStringLiteral("--banco"), banco,
              QStringLiteral("--grupo"), QStringLiteral("10"), QStringLiteral("--valor"),
              QStringLiteral("custo")},
             QStringLiteral("estoque_atual_custo_grupo10.txt"));
    // Without name, CNPJ or state registration: the placeholder name, no document line.
    e.l().Executar(QStringLiteral("update empresa set empresa = '', cnpj = null, iestadual = ''"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/r.txt");
    ASSERT_EQ(rodarAqui({QStringLiteral("estoque-atual"), QStringLiteral("--banco"), banco,
                         QStringLiteral("--saida"), arquivo})
                  .codigo,
              0);
    const QString texto = ler(arquivo);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Empresa não informada"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CNPJ:")));
    EXPECT_FALSE(texto.contains(QStringLiteral("IE:")));
}

// The purchase order printout and the purchase summary through the program.
TEST(RelatorioLinhaComando, PedidoEResumoDeCompras)
{
    Estoque e;
    e.ledgerBalancete();
    e.l().Executar(QStringLiteral("insert into fornecedor (id, codigo, nome, cidade, estado) "
                                  "values (1, 12, 'DISTRIBUIDORA NORTE', 'LONDRINA', 'PR')"));
    e.l().Executar(
        QStringLiteral("update estfic set valor = 2.5, fornecedor = 12, "
                       "pagamento = 'LOJA', aplicacao = '30 DIAS' where codigo = '000001'"));
    const int pedido = data::NovoPedidoCompra(e.l());
    data::SalvarCabecalhoCompra(e.l(), {pedido, 12, QDate(2024, 3, 18), QDate(2024, 3, 22),
                                        QStringLiteral("A VISTA"), QString()});
    data::InserirItemCompra(e.l(), pedido, QStringLiteral("000003"), 12, 4.2, 12, 5);
    data::InserirItemCompra(e.l(), pedido, QStringLiteral("000001"), 24, 2.5, 18, 0);
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("pedido-compras"), QStringLiteral("--banco"), banco,
              QStringLiteral("--pedido"), QString::number(pedido)},
             QStringLiteral("pedido_compras.txt"));
    conferir({QStringLiteral("resumo-compras"), QStringLiteral("--banco"), banco,
              QStringLiteral("--inicio"), QStringLiteral("01/03/2024"), QStringLiteral("--fim"),
              QStringLiteral("20/03/2024")},
             QStringLiteral("resumo_compras.txt"));

    QTemporaryDir pasta;
    const QString saida = pasta.path() + QStringLiteral("/r.txt");
    const Resultado r = rodarAqui({QStringLiteral("pedido-compras"), QStringLiteral("--banco"),
                                   banco, QStringLiteral("--pedido"), QStringLiteral("99"),
                                   QStringLiteral("--saida"), saida});
    EXPECT_EQ(r.codigo, 4);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("O pedido 99 nao foi encontrado.")));
    EXPECT_FALSE(QFileInfo::exists(saida));
}

// Stock take over the small product set: balances on the chosen day (today's exit left out the
// day before, the 1900 entry counted), a product without movement at 0,0, a negative balance
// lowering its group, the sale-price basis over one group; the count sheet by name within the
// groups; the price table with a group code without a row under "-".
TEST(RelatorioLinhaComando, InventarioContagemETabelaDeVenda)
{
    Estoque e;
    relatorios::teste::ProdutosInventario(e);
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("inventario"), QStringLiteral("--banco"), banco,
              QStringLiteral("--data"), QStringLiteral("19/03/2024")},
             QStringLiteral("inventario_ontem.txt"));
    conferir({QStringLiteral("inventario"), QStringLiteral("--banco"), banco,
              QStringLiteral("--grupo"), QStringLiteral("3"), QStringLiteral("--valor"),
              QStringLiteral("venda")},
             QStringLiteral("inventario_venda_grupo3.txt"));
    conferir({QStringLiteral("contagem"), QStringLiteral("--banco"), banco,
              QStringLiteral("--ordem"), QStringLiteral("alfabetica")},
             QStringLiteral("contagem_alfabetica.txt"));
    conferir({QStringLiteral("contagem"), QStringLiteral("--banco"), banco,
              QStringLiteral("--filtro"), QStringLiteral("saldo")},
             QStringLiteral("contagem_com_saldo.txt"));
    conferir({QStringLiteral("tabela-venda"), QStringLiteral("--banco"), banco},
             QStringLiteral("tabela_venda.txt"));
}

// Kits: the listing with a kit without components, and the technical sheet with eight
// decimals and a deleted product printed as zeros; an unknown kit writes nothing.
TEST(RelatorioLinhaComando, KitsEFichaTecnica)
{
    Estoque e;
    relatorios::teste::KitsFicha(e);
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("kits"), QStringLiteral("--banco"), banco},
             QStringLiteral("kits.txt"));
    conferir({QStringLiteral("ficha-tecnica"), QStringLiteral("--banco"), banco,
              QStringLiteral("--kit"), QStringLiteral("pizza")},
             QStringLiteral("ficha_tecnica_pizza.txt"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/r.txt");
    const Resultado r = rodarAqui({QStringLiteral("ficha-tecnica"), QStringLiteral("--banco"),
                                   banco, QStringLiteral("--kit"), QStringLiteral("NADA"),
                                   QStringLiteral("--saida"), arquivo});
    EXPECT_EQ(r.codigo, relatorios::cli::SemDados);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Kit nao localizado"))) << r.erros.toStdString();
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}
