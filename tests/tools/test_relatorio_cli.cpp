// The command-line report program: its refusals (message, exit code, no file) through the real
// binary, and every report's plain-text rendering over a small ledger, through the same entry
// point the binary runs, against checked-in golden files.
#include "reports/FixtureInventario.h"
#include "reports/FixtureSaldos.h"

#include "data/LogonCompras.h"
#include "data/Sessao.h"
#include "platform/Relogio.h"
#include "purchasing/DadosSugestao.h"
#include "relatorio/Tabela.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <unistd.h>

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
        // Numbers and codes are checked against the columns they meet, before the database.
        {"codigo de produto de 23 digitos",
         {"ficha", "--banco", banco, "--produto", "12345678901234567890123"},
         2,
         "Valor longo demais em --produto: \"12345678901234567890123\" tem 23 caracteres"},
        {"grupo maior que a coluna do produto",
         {"balancete", "--banco", banco, "--grupo", "1234567"},
         2,
         "Número fora da faixa em --grupo: \"1234567\" (use de 0 a 999999)"},
        {"nota maior que um inteiro",
         {"entradas", "--banco", banco, "--nota", "2147483648"},
         2,
         "Número fora da faixa em --nota"},
        {"pedido de 30 digitos",
         {"pedido-compras", "--banco", banco, "--pedido", "123456789012345678901234567890"},
         2,
         "Número fora da faixa em --pedido"},
        {"etiquetas termicas demais",
         {"etiquetas-termicas", "--banco", banco, "--quantidade", "10000"},
         2,
         "Número fora da faixa em --quantidade"},
        {"codigo longo na lista de etiquetas",
         {"etiquetas-pagina", "--banco", banco, "--codigos", "1,123456789012345"},
         2,
         "Valor longo demais em --codigos"},
        {"codigo inicial longo",
         {"etiquetas-simples", "--banco", banco, "--inicial", "123456789012345"},
         2,
         "Valor longo demais em --inicial"},
        {"data antes do que o banco guarda",
         {"ficha", "--banco", banco, "--produto", "1", "--inicio", "01/01/0001"},
         2,
         "Data fora da faixa em --inicio"},
        {"sugestao com zero dias",
         {"sugestao-compra", "--banco", banco, "--dias", "0"},
         2,
         "Número fora da faixa em --dias: \"0\" (use de 1 a 3650)."},
        {"sugestao com dias demais",
         {"sugestao-compra", "--banco", banco, "--dias", "3651"},
         2,
         "Número fora da faixa em --dias: \"3651\" (use de 1 a 3650)."},
        {"sugestao de fornecedor negativo",
         {"sugestao-compra", "--banco", banco, "--fornecedor", "-1"},
         2,
         "Número inválido em --fornecedor"},
        {"nada a comprar",
         {"sugestao-compra", "--banco", banco, "--fornecedor", "999"},
         4,
         "Nenhum produto precisa ser comprado para as opções informadas."},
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
        // The engine's own words never reach the user.
        static const QRegularExpression motor(
            QStringLiteral("Dynamic SQL|arithmetic exception|string truncation|SQL error|"
                           "conversion error|numeric overflow"),
            QRegularExpression::CaseInsensitiveOption);
        EXPECT_FALSE(r.erros.contains(motor)) << r.erros.toStdString();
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

QByteArray bytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreverArquivo(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// The balance of the small ledger, into `saida`.
QStringList balanceteEm(const QString &banco, const QString &saida)
{
    return {QStringLiteral("balancete"),  QStringLiteral("--banco"),    banco,
            QStringLiteral("--inicio"),   QStringLiteral("01/03/2024"), QStringLiteral("--fim"),
            QStringLiteral("20/03/2024"), QStringLiteral("--saida"),    saida};
}

} // namespace

// Nothing is written over a database: the one the report reads (whatever its name), any other,
// or one behind a link; the refusal comes before anything is opened for writing. A link to an
// ordinary file has the report written to the file it names.
TEST(RelatorioLinhaComando, SaidaQueEBancoDeDadosERecusadaELinkGravaNoAlvo)
{
    Estoque e;
    e.ledgerBalancete();
    const QString banco = e.banco.caminhoBanco();
    e.l().Desconectar();
    QTemporaryDir pasta;
    const QString comoPdf = pasta.filePath(QStringLiteral("d.pdf"));
    const QString outro = pasta.filePath(QStringLiteral("outro.txt"));
    const QString link = pasta.filePath(QStringLiteral("link.rtf"));
    ASSERT_TRUE(QFile::copy(banco, comoPdf));
    ASSERT_TRUE(QFile::copy(banco, outro));
    ASSERT_TRUE(QFile::link(banco, link));
    const QByteArray original = bytes(banco);
    ASSERT_FALSE(original.isEmpty());

    const struct
    {
        const char *caso;
        QStringList argumentos;
        QString alvo;
    } casos[] = {
        {"o proprio banco do relatorio",
         {QStringLiteral("estoque-atual"), QStringLiteral("--banco"), comoPdf,
          QStringLiteral("--saida"), comoPdf},
         comoPdf},
        {"outro banco", balanceteEm(banco, outro), outro},
        {"link para o banco", balanceteEm(banco, link), banco},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const Resultado r = rodarPrograma(c.argumentos);
        EXPECT_EQ(r.codigo, 2) << r.erros.toStdString();
        EXPECT_TRUE(r.erros.contains(QStringLiteral("é um banco de dados")))
            << r.erros.toStdString();
        EXPECT_EQ(bytes(c.alvo), original);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // A link in one folder to an earlier report in another: the report replaces its target,
    // the link stays a link, and neither folder gets anything else.
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("alvo")));
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("links")));
    const QString alvo = pasta.filePath(QStringLiteral("alvo/balancete.txt"));
    const QString atalho = pasta.filePath(QStringLiteral("links/balancete.txt"));
    escreverArquivo(alvo, "relatorio de ontem");
    ASSERT_TRUE(QFile::link(QStringLiteral("../alvo/balancete.txt"), atalho));
    const Resultado r = rodarPrograma(balanceteEm(banco, atalho));
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_TRUE(QFileInfo(atalho).isSymLink());
    EXPECT_TRUE(ler(alvo).contains(QStringLiteral("Balancete"))) << ler(alvo).toStdString();
    const QStringList todos = {QStringLiteral("balancete.txt")};
    EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("alvo"))).entryList(QDir::Files | QDir::Hidden),
              todos);
    EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("links")))
                  .entryList(QDir::Files | QDir::Hidden | QDir::System),
              todos);
}

// A device that takes no byte (/dev/full), reached through links named like reports and lists:
// every format ends with exit 5 and a Portuguese line, and the device is still a device.
TEST(RelatorioLinhaComando, DispositivoCheioSaiComCodigo5)
{
    const QFileInfo cheio(QStringLiteral("/dev/full"));
    if (!cheio.exists() || cheio.isFile())
        GTEST_SKIP() << "sem o dispositivo /dev/full";
    Estoque e;
    e.ledgerBalancete();
    const QString banco = e.banco.caminhoBanco();
    e.l().Desconectar();
    QTemporaryDir pasta;
    for (const char *extensao : {"txt", "pdf", "rtf", "xlsx", "csv"}) {
        SCOPED_TRACE(extensao);
        const QString link = pasta.filePath(QStringLiteral("cheio.") + QLatin1String(extensao));
        ASSERT_TRUE(QFile::link(cheio.filePath(), link));
        const Resultado r = rodarPrograma(QLatin1String(extensao) == QLatin1String("csv")
                                              ? QStringList{QStringLiteral("exportar-produtos"),
                                                            QStringLiteral("--banco"), banco,
                                                            QStringLiteral("--saida"), link}
                                              : balanceteEm(banco, link));
        EXPECT_EQ(r.codigo, 5) << r.erros.toStdString();
        EXPECT_TRUE(r.erros.startsWith(QStringLiteral("mirtelo-relatorio: Não foi possível "
                                                      "gravar")))
            << r.erros.toStdString();
        EXPECT_TRUE(r.erros.contains(QStringLiteral("não há espaço livre no disco")))
            << r.erros.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_FALSE(QFileInfo(cheio.filePath()).isFile());
    }
}

// A filesystem with no room left: the report that does not fit ends with exit 5 and leaves the
// earlier report of the same name whole, with no piece of the new one beside it.
TEST(RelatorioLinhaComando, DiscoCheioDeixaORelatorioAnterior)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "montar um sistema de arquivos pequeno exige root";
    QTemporaryDir pasta;
    const QString ponto = pasta.filePath(QStringLiteral("pequeno"));
    ASSERT_TRUE(QDir().mkpath(ponto));
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), ponto}) != 0)
        GTEST_SKIP() << "mount -t tmpfs não é permitido aqui";
    struct Desmontar
    {
        QString ponto;
        ~Desmontar() { QProcess::execute(QStringLiteral("umount"), {ponto}); }
    } desmontar{ponto};

    Estoque e;
    e.ledgerBalancete();
    const QString banco = e.banco.caminhoBanco();
    e.l().Desconectar();
    const QStringList formatos = {QStringLiteral("txt"), QStringLiteral("pdf")};
    for (const QString &f : formatos)
        escreverArquivo(ponto + QStringLiteral("/balancete.") + f, "relatorio de ontem");
    {
        // The rest of the room taken.
        QFile enchimento(ponto + QStringLiteral("/enchimento"));
        ASSERT_TRUE(enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray bloco(4096, 'x');
        while (enchimento.write(bloco) == bloco.size()) {
        }
    }
    const QStringList antes = QDir(ponto).entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : formatos) {
        SCOPED_TRACE(f.toStdString());
        const QString saida = ponto + QStringLiteral("/balancete.") + f;
        const Resultado r = rodarPrograma(balanceteEm(banco, saida));
        EXPECT_EQ(r.codigo, 5) << r.erros.toStdString();
        EXPECT_TRUE(r.erros.contains(QStringLiteral("não há espaço livre no disco")))
            << r.erros.toStdString();
        EXPECT_EQ(ler(saida), QStringLiteral("relatorio de ontem"));
        EXPECT_EQ(QDir(ponto).entryList(QDir::Files | QDir::Hidden), antes);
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
namespace {

// A ledger row with the columns the movement reports read.
struct Lancamento
{
    const char *codigo;
    QDate data;
    double entrada;
    double saida;
    int pedido = 0;
    int cliente = 0;
    int ccusto = 0;
    const char *lote = "";
    const char *historico = "";
    int nfiscal = 0;
    double valor = 0;
};

void lancar(Estoque &e, const Lancamento &l)
{
    const auto nulo = [](double v) {
        return v != 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::Double));
    };
    e.l().Executar(
        QStringLiteral("insert into estfic (id, codigo, data, entrada, saida, pedido, "
                       "cliente, ccusto, sdata, historico, nfiscal, valor) values "
                       "(gen_id(estfic, 1), :C, :D, :E, :S, :P, :K, :G, :L, :H, :N, :V)"),
        {{QStringLiteral("C"), QString::fromLatin1(l.codigo)},
         {QStringLiteral("D"), l.data},
         {QStringLiteral("E"), nulo(l.entrada)},
         {QStringLiteral("S"), nulo(l.saida)},
         {QStringLiteral("P"), l.pedido},
         {QStringLiteral("K"), l.cliente},
         {QStringLiteral("G"), l.ccusto},
         {QStringLiteral("L"), QString::fromLatin1(l.lote)},
         {QStringLiteral("H"), QString::fromLatin1(l.historico)},
         {QStringLiteral("N"), l.nfiscal},
         {QStringLiteral("V"), l.valor}});
}

} // namespace

// The sheet of product 12 typed as "12": the running balance starts from the 10 entered before
// the period, rows of one day keep the order they were recorded in (the 05/03 exits), the row
// after the period is left out. With the client filter the balance before the period counts only
// that client's rows too, so it starts at 0.
TEST(RelatorioLinhaComando, FichaDeMovimento)
{
    Estoque e;
    e.empresa();
    e.produto(QStringLiteral("000012"), QStringLiteral("FARINHA DE TRIGO 5KG"), QStringLiteral("2"),
              18.5, 12);
    e.produto(QStringLiteral("000013"), QStringLiteral("FERMENTO"), QStringLiteral("2"), 3);
    const Lancamento linhas[] = {
        {"000012", QDate(2024, 2, 10), 10, 0, 12, 0, 0, "L0", "ESTOQUE INICIAL"},
        {"000012", QDate(2024, 3, 1), 5, 0, 12, 0, 0, "L1", "NF ENTRADA 100", 100},
        {"000012", QDate(2024, 3, 5), 0, 2, 0, 7, 3, "L1", "SAIDA PADARIA"},
        {"000012", QDate(2024, 3, 5), 0, 1, 0, 8, 3, "L1", "SAIDA CONFEITARIA"},
        {"000012", QDate(2024, 3, 20), 0, 3, 0, 7, 0, "L0", "VENDA BALCAO"},
        {"000012", QDate(2024, 3, 21), 8, 0, 12, 0, 0, "L2", "NF ENTRADA 101", 101},
        {"000013", QDate(2024, 2, 1), 4, 0},
    };
    for (const Lancamento &l : linhas)
        lancar(e, l);
    const QString banco = e.banco.caminhoBanco();
    const QStringList base{
        QStringLiteral("ficha"),     QStringLiteral("--banco"),    banco,
        QStringLiteral("--inicio"),  QStringLiteral("01/03/2024"), QStringLiteral("--fim"),
        QStringLiteral("20/03/2024")};
    conferir(QStringList(base) << QStringLiteral("--produto") << QStringLiteral("12"),
             QStringLiteral("ficha_000012.txt"));
    conferir(QStringList(base) << QStringLiteral("--produto") << QStringLiteral("000012")
                               << QStringLiteral("--cliente") << QStringLiteral("7"),
             QStringLiteral("ficha_000012_cliente7.txt"));

    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/r.txt");
    // Rows before the period but none inside: nothing to print.
    const Resultado semPeriodo =
        rodarAqui(QStringList(base) << QStringLiteral("--produto") << QStringLiteral("13")
                                    << QStringLiteral("--saida") << arquivo);
    EXPECT_EQ(semPeriodo.codigo, 4);
    EXPECT_TRUE(semPeriodo.erros.contains(
        QStringLiteral("Nao existem movimentos para os filtros selecionados.")));
    const Resultado inexistente =
        rodarAqui(QStringList(base) << QStringLiteral("--produto") << QStringLiteral("99")
                                    << QStringLiteral("--saida") << arquivo);
    EXPECT_EQ(inexistente.codigo, 2);
    EXPECT_TRUE(inexistente.erros.contains(QStringLiteral("Produto nao localizado.")));
    const Resultado semProduto =
        rodarAqui(QStringList(base) << QStringLiteral("--saida") << arquivo);
    EXPECT_EQ(semProduto.codigo, 2);
    EXPECT_TRUE(semProduto.erros.contains(QStringLiteral("precisa da opção --produto")));
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// Every product, with or without stock, under its group: groups in the text order of their
// codes ("10" before "2"), a group code without a row named "-"; by code or by name inside each
// group; one group alone.
TEST(RelatorioLinhaComando, ListagemGeral)
{
    Estoque e;
    e.ledgerBalancete();
    e.produto(QStringLiteral("000007"), QStringLiteral("ACUCAR CRISTAL 1KG"), QStringLiteral("2"),
              4);
    e.l().Executar(QStringLiteral("update produtos set unidade = case when codigo = '000005' "
                                  "then 'KG' else 'UN' end"));
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("listagem"), QStringLiteral("--banco"), banco},
             QStringLiteral("listagem_codigo.txt"));
    conferir({QStringLiteral("listagem"), QStringLiteral("--banco"), banco,
              QStringLiteral("--ordem"), QStringLiteral("nome"), QStringLiteral("--grupo"),
              QStringLiteral("2")},
             QStringLiteral("listagem_nome_grupo2.txt"));
}

// The twins over one period: every entry (exit) of the period, or only the rows of one invoice;
// a row whose product no longer exists prints without name (and, for exits, sales price 0,00);
// a correction with a negative quantity is listed and lowers the totals; entry quantities with
// one decimal, exit quantities with two; date, then code, then invoice order.
TEST(RelatorioLinhaComando, EntradasESaidas)
{
    Estoque e;
    e.empresa();
    e.produto(QStringLiteral("000012"), QStringLiteral("FARINHA DE TRIGO TIPO 1 PACOTE 5KG EXTRA"),
              QStringLiteral("2"), 18.5);
    e.produto(QStringLiteral("000013"), QStringLiteral("FERMENTO"), QStringLiteral("2"), 3);
    e.l().Executar(QStringLiteral("update produtos set valor = 25.9, locacao = 'A1' "
                                  "where codigo = '000012'"));
    e.l().Executar(QStringLiteral("update produtos set valor = 4.5, locacao = 'B2' "
                                  "where codigo = '000013'"));
    const Lancamento linhas[] = {
        {"000013", QDate(2024, 3, 5), 10, 0, 0, 0, 0, "", "NF 200", 200, 2.8},
        {"000012", QDate(2024, 3, 5), 20, 0, 0, 0, 0, "", "NF 200", 200, 18.25},
        {"000012", QDate(2024, 3, 1), 4.55, 0, 0, 0, 0, "", "NF 199", 199, 18},
        {"000099", QDate(2024, 3, 6), 3, 0, 0, 0, 0, "", "PRODUTO EXCLUIDO", 201, 1.5},
        {"000012", QDate(2024, 3, 7), -2, 0, 0, 0, 0, "", "CORRECAO NF 200", 200, 18.25},
        {"000012", QDate(2024, 3, 8), 0, 3.333, 0, 5, 0, "", "VENDA", 300, 18.25},
        {"000013", QDate(2024, 3, 8), 0, 1, 0, 5, 0, "", "VENDA", 300, 2.8},
        {"000099", QDate(2024, 3, 9), 0, 2, 0, 5, 0, "", "VENDA EXCLUIDO", 301, 1.5},
        {"000012", QDate(2024, 3, 10), 0, -1, 0, 5, 0, "", "DEVOLUCAO", 300, 18.25},
        {"000012", QDate(2024, 4, 1), 9, 0, 0, 0, 0, "", "FORA DO PERIODO", 200, 18},
    };
    for (const Lancamento &l : linhas)
        lancar(e, l);
    const QString banco = e.banco.caminhoBanco();
    const QStringList periodo{QStringLiteral("--banco"),  banco,
                              QStringLiteral("--inicio"), QStringLiteral("01/03/2024"),
                              QStringLiteral("--fim"),    QStringLiteral("31/03/2024")};
    conferir(QStringList{QStringLiteral("entradas")} + periodo, QStringLiteral("entradas.txt"));
    conferir(QStringList{QStringLiteral("entradas")} + periodo << QStringLiteral("--nota")
                                                               << QStringLiteral("200"),
             QStringLiteral("entradas_nota200.txt"));
    conferir(QStringList{QStringLiteral("saidas")} + periodo, QStringLiteral("saidas.txt"));
}

// Minimum stock at a reference day: minimum 10 with balance 10 is not listed, 9.999 is; a row
// after the day does not count; a product with a minimum and no ledger row counts as 0; a
// negative minimum lists nothing above it. Validity: expired years ago with stock is listed, a
// zero balance or no expiry date is not, an expiry after the day is not.
TEST(RelatorioLinhaComando, EstoqueMinimoEValidade)
{
    Estoque e;
    e.empresa();
    e.grupo(2, QStringLiteral("BEBIDAS"));
    const struct
    {
        const char *codigo;
        const char *nome;
        const char *classe;
        double minimo;
        QDate validade;
    } produtos[] = {
        {"000001", "NO MINIMO", "2", 10, QDate(2020, 5, 1)},
        {"000002", "ABAIXO POR POUCO", "2", 10, QDate(2024, 3, 20)},
        {"000003", "SEM MOVIMENTO", "10", 5, QDate(2024, 3, 21)},
        {"000004", "ENTRADA DEPOIS DO DIA", "10", 2, QDate()},
        {"000005", "MINIMO NEGATIVO", "2", -3, QDate(2019, 1, 1)},
        {"000006", "VENCIDO SEM SALDO", "2", 0, QDate(2023, 1, 1)},
    };
    for (const auto &p : produtos) {
        e.produto(QString::fromLatin1(p.codigo), QString::fromLatin1(p.nome),
                  QString::fromLatin1(p.classe), 2.5);
        e.l().Executar(
            QStringLiteral("update produtos set minimo = :M, validade = :V, "
                           "unidade = 'UN' where codigo = :C"),
            {{QStringLiteral("M"), p.minimo},
             {QStringLiteral("V"),
              p.validade.isValid() ? QVariant(p.validade) : QVariant(QMetaType(QMetaType::QDate))},
             {QStringLiteral("C"), QString::fromLatin1(p.codigo)}});
    }
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 1), 10, 0);
    e.movimento(QStringLiteral("000002"), QDate(2024, 3, 1), 10, 0);
    e.movimento(QStringLiteral("000002"), QDate(2024, 3, 20), 0, 0.001);
    e.movimento(QStringLiteral("000004"), QDate(2024, 3, 21), 50, 0);
    e.movimento(QStringLiteral("000005"), QDate(2024, 3, 1), 0, 1);
    e.movimento(QStringLiteral("000006"), QDate(2024, 3, 1), 4, 4);
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("estoque-minimo"), QStringLiteral("--banco"), banco,
              QStringLiteral("--data"), QStringLiteral("20/03/2024")},
             QStringLiteral("estoque_minimo.txt"));
    conferir({QStringLiteral("validade"), QStringLiteral("--banco"), banco,
              QStringLiteral("--data"), QStringLiteral("20/03/2024")},
             QStringLiteral("validade.txt"));

    // No PDF for the minimum stock, as its preview offers none.
    QTemporaryDir pasta;
    const QString pdf = pasta.path() + QStringLiteral("/minimo.pdf");
    const Resultado r = rodarAqui({QStringLiteral("estoque-minimo"), QStringLiteral("--banco"),
                                   banco, QStringLiteral("--saida"), pdf});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("não é oferecido no formato .pdf")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Both register listings, by code and by name; equal names come by code.
TEST(RelatorioLinhaComando, ListagensDeClientesEFornecedores)
{
    Estoque e;
    e.empresa();
    const struct
    {
        const char *tabela;
        int codigo;
        const char *nome;
        const char *cidade;
    } linhas[] = {
        {"clientes", 3, "PADARIA CENTRAL", "CURITIBA"},
        {"clientes", 1, "RESTAURANTE SABOR", "LONDRINA"},
        {"clientes", 2, "PADARIA CENTRAL", "MARINGA"},
        {"fornecedor", 20, "MOINHO BOA VISTA LTDA", "PONTA GROSSA"},
        {"fornecedor", 10, "LATICINIOS SERRA", "CASTRO"},
    };
    for (const auto &l : linhas)
        e.l().Executar(QStringLiteral("insert into %1 (id, codigo, nome, endereco, cidade, estado, "
                                      "cep, cnpj, estadual, fone, fax) values (gen_id(%1, 1), :C, "
                                      ":N, 'RUA XV, 100', :K, 'PR', '80000-000', "
                                      "'11.222.333/0001-44', '123.456', '(41) 3333-0000', '')")
                           .arg(QString::fromLatin1(l.tabela)),
                       {{QStringLiteral("C"), l.codigo},
                        {QStringLiteral("N"), QString::fromLatin1(l.nome)},
                        {QStringLiteral("K"), QString::fromLatin1(l.cidade)}});
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("clientes"), QStringLiteral("--banco"), banco},
             QStringLiteral("clientes_codigo.txt"));
    conferir({QStringLiteral("clientes"), QStringLiteral("--banco"), banco,
              QStringLiteral("--ordem"), QStringLiteral("nome")},
             QStringLiteral("clientes_nome.txt"));
    conferir({QStringLiteral("fornecedores"), QStringLiteral("--banco"), banco,
              QStringLiteral("--ordem"), QStringLiteral("nome")},
             QStringLiteral("fornecedores_nome.txt"));
}

// The balances by supplier, cost centre and client over one ledger (FixtureSaldos.h): a
// supplier without a row prints with an empty name, an opening balance alone gives entries and
// exits 0,000, names cut at 35; exits without a centre or of a centre without a row print as
// "CENTRO DE CUSTO NAO CADASTRADO", a negative correction and a deleted product count in no
// centre; the client's rows day by day, a return with exit 0,000, a deleted product without
// name and unit value 0,00.
TEST(RelatorioLinhaComando, SaldosPorFornecedorCentroDeCustoECliente)
{
    Estoque e;
    relatorios::teste::LedgerSaldos(e);
    const QString banco = e.banco.caminhoBanco();
    const QStringList periodo{QStringLiteral("--banco"),  banco,
                              QStringLiteral("--inicio"), QStringLiteral("01/03/2024"),
                              QStringLiteral("--fim"),    QStringLiteral("20/03/2024")};
    conferir(QStringList{QStringLiteral("saldo-fornecedor")} + periodo,
             QStringLiteral("saldo_fornecedor.txt"));
    conferir(QStringList{QStringLiteral("saldo-fornecedor")} + periodo
                 << QStringLiteral("--fornecedor") << QStringLiteral("12"),
             QStringLiteral("saldo_fornecedor_12.txt"));
    conferir(QStringList{QStringLiteral("saidas-centro-custo")} + periodo,
             QStringLiteral("saidas_centro_custo.txt"));
    // One centre at the average cost: its group alone, the grand total equal to it.
    conferir(QStringList{QStringLiteral("saidas-centro-custo")} + periodo
                 << QStringLiteral("--centro") << QStringLiteral("3") << QStringLiteral("--valor")
                 << QStringLiteral("medio"),
             QStringLiteral("saidas_centro_custo_3_medio.txt"));
    conferir(QStringList{QStringLiteral("movimento-cliente")} + periodo
                 << QStringLiteral("--cliente") << QStringLiteral("7") << QStringLiteral("--valor")
                 << QStringLiteral("venda"),
             QStringLiteral("movimento_cliente_7_venda.txt"));

    // The client is required and must be one of the register; a client without rows in the
    // period has nothing to print.
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/r.txt");
    const struct
    {
        QStringList cliente;
        int codigo;
        const char *mensagem;
    } casos[] = {
        {{}, 2, "O relatório movimento-cliente precisa da opção --cliente N."},
        {{QStringLiteral("--cliente"), QStringLiteral("99")}, 2, "Cliente nao localizado."},
        {{QStringLiteral("--cliente"), QStringLiteral("8")},
         4,
         "Nao existem produtos para as opcoes selecionadas."},
    };
    for (const auto &c : casos) {
        const Resultado r =
            rodarAqui(QStringList{QStringLiteral("movimento-cliente")} + periodo + c.cliente
                      << QStringLiteral("--saida") << arquivo);
        EXPECT_EQ(r.codigo, c.codigo) << c.mensagem;
        EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.mensagem))) << r.erros.toStdString();
        EXPECT_FALSE(QFileInfo::exists(arquivo));
    }
}

// The purchase suggestion by supplier: coffee sells 1 a day over the last 90 days and comes in
// boxes of 12 from a supplier that takes 10 days; flour is below its minimum and partly on an
// open order; a product without a supplier closes the list. --fornecedor keeps one supplier.
TEST(RelatorioLinhaComando, SugestaoDeCompra)
{
    Estoque e;
    e.empresa();
    e.l().Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) values (1, 12, "
                                  "'DISTRIBUIDORA NORTE')"));
    e.l().Executar(
        QStringLiteral("insert into fornecedor (id, codigo, nome) values (2, 15, 'MOINHO SUL')"));
    e.produto(QStringLiteral("000001"), QStringLiteral("CAFE TORRADO 500G"), QStringLiteral("1"),
              9.5, 12);
    e.produto(QStringLiteral("000002"), QStringLiteral("FARINHA DE TRIGO 5KG"), QStringLiteral("1"),
              18.5, 15);
    e.produto(QStringLiteral("000003"), QStringLiteral("PANO DE PRATO"), QStringLiteral("1"), 3);
    e.l().Executar(QStringLiteral("update produtos set minimo = 20 where codigo = '000002'"));
    e.l().Executar(QStringLiteral("update produtos set minimo = 2 where codigo = '000003'"));
    const QDate hoje = platform::Relogio::hoje();
    e.movimento(QStringLiteral("000001"), hoje.addDays(-200), 100, 0);
    e.movimento(QStringLiteral("000001"), hoje.addDays(-30), 0, 90);
    e.movimento(QStringLiteral("000002"), hoje.addDays(-5), 6, 0);
    e.l().Executar(QStringLiteral("insert into nfeprod (fornecedor, cprod, produto, fator) values "
                                  "(12, 'CF-500', '000001', 12)"));
    compras::GravarPrazoFornecedor(e.l(), 12, 10);
    const int pedido = data::NovoPedidoCompra(e.l());
    data::AtualizarFornecedorCompra(e.l(), pedido, 15);
    data::InserirItemCompra(e.l(), pedido, QStringLiteral("000002"), 4, 18.5, 0, 0);
    const QString banco = e.banco.caminhoBanco();
    conferir({QStringLiteral("sugestao-compra"), QStringLiteral("--banco"), banco},
             QStringLiteral("sugestao_compra.txt"));
    conferir({QStringLiteral("sugestao-compra"), QStringLiteral("--banco"), banco,
              QStringLiteral("--fornecedor"), QStringLiteral("15"), QStringLiteral("--dias"),
              QStringLiteral("30")},
             QStringLiteral("sugestao_compra_fornecedor.txt"));
}

// verificar-totais through the real binary: totals that match say so (0); totals changed behind
// the trigger's back are listed by product and month (1) and --corrigir rebuilds them (0); a
// database without totals is told to use --corrigir, which prepares them.
TEST(RelatorioLinhaComando, VerificarTotaisListaDiferencasECorrige)
{
    Estoque e;
    e.ledgerBalancete();
    const QString banco = e.banco.caminhoBanco();
    e.l().Executar(QStringLiteral("update estmes set saida = saida + 1 where mes = "
                                  "(select min(mes) from estmes where mes > 0)"));
    const QString codigo = e.l()
                               .Consultar(QStringLiteral("select first 1 codigo, mes from estmes "
                                                         "where mes > 0 order by mes, codigo"))
                               .texto(QStringLiteral("CODIGO"))
                               .trimmed();
    e.l().Desconectar();
    const QStringList verificar{QStringLiteral("verificar-totais"), QStringLiteral("--banco"),
                                banco};

    Resultado r = rodarPrograma(verificar);
    EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
    EXPECT_TRUE(r.saida.startsWith(codigo + QLatin1Char('\t'))) << r.saida.toStdString();
    EXPECT_NE(r.saida.indexOf(QStringLiteral("1 produto(s) e mes(es) diferem")), -1)
        << r.saida.toStdString();

    r = rodarPrograma(QStringList(verificar) << QStringLiteral("--corrigir"));
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    r = rodarPrograma(verificar);
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QStringLiteral("Os totais mensais conferem com o estoque.\n"));

    {
        data::TLogon l;
        ASSERT_TRUE(l.ConectarEm(banco));
        l.Executar(QStringLiteral("alter trigger estfic_totais inactive"));
    }
    r = rodarPrograma(verificar);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erros.indexOf(QStringLiteral("--corrigir os prepara")), -1)
        << r.erros.toStdString();
    r = rodarPrograma(QStringList(verificar) << QStringLiteral("--corrigir"));
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(rodarPrograma(verificar).codigo, 0);
    EXPECT_EQ(rodarPrograma({QStringLiteral("verificar-totais")}).codigo, 2);
}
