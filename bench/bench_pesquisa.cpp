// Product search and the product screen on a table of 100,000 products. The search runs as
// the search dialog runs it, one keystroke at a time, timed until the grid's model holds the
// rows; the product screen is timed from construction until it shows its first product.
// Where a goal is missed, the parts are timed on their own: the LIKE scan, the fetch, the
// model. With a test server (MIRTELO_FB_SERVER_CONFIG) the keystrokes run again on a database
// of the server while a second process posts stock movements into it, as at a shop's counter.
#include "GeradorDados.h"
#include "app/ModeloLinhas.h"

#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/LogonProdutos.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/DadosProdutos.h"
#include "registries/FormProd.h"
#include "stock/Movimento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Produtos = 100000;
constexpr double MetaMediana = 10;
constexpr double MetaPior = 30;
constexpr double MetaTela = 300;

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Realistic names out of a few word lists: 16 kinds x 8 finishes x 6 sizes, each name made
// unique by its number. "PAR" finds both PARAFUSO and REPARO.
QVariantMap produtoGerado(int i)
{
    static const char *const tipos[] = {
        "PARAFUSO", "ARRUELA", "PORCA",   "CAFE", "DETERGENTE", "LEITE", "REPARO", "TORNEIRA",
        "CABO",     "TOMADA",  "LAMPADA", "FITA", "COLA",       "TINTA", "LIXA",   "BROCA"};
    static const char *const acabamentos[] = {"SEXTAVADO", "INOX",     "GALVANIZADO", "PRETO",
                                              "BRANCO",    "FLEXIVEL", "REFORCADO",   "COMUM"};
    static const char *const medidas[] = {"M6", "M8", "1/4", "3/8", "500ML", "2,5MM"};
    return {{QStringLiteral("C"), bench::CodigoProduto(i)},
            {QStringLiteral("N"),
             QStringLiteral("%1 %2 %3 %4")
                 .arg(QLatin1String(tipos[i % 16]), QLatin1String(acabamentos[(i / 16) % 8]),
                      QLatin1String(medidas[(i / 128) % 6]))
                 .arg(i)},
            {QStringLiteral("K"), QString::number(i % 12 + 1)},
            {QStringLiteral("V"), 2.5 + i % 90},
            {QStringLiteral("P"), 4.9 + i % 120}};
}

struct Tecla
{
    QString texto;
    bool porCodigo = false;
    double total = 0;    // search and model, what the user waits for
    double consulta = 0; // the program's search (in memory, or the look at the table on opening)
    double modelo = 0;   // rows into the model, first row made current
    double literal = 0;  // PesquisarProdutosLocalizacao: the plain statement, for comparison
    int linhas = 0;
};

struct Pesquisa
{
    data::TLogon &logon;
    data::Consulta consulta{QStringLiteral("LocalizaProduto")};
    app::ModeloLinhas modelo{{{QStringLiteral("CODIGO"), QStringLiteral("Codigo")},
                              {QStringLiteral("NOME"), QStringLiteral("Produto")},
                              {QStringLiteral("VALOR"), QStringLiteral("Venda"),
                               QStringLiteral("#,##0.00"), Qt::AlignRight | Qt::AlignVCenter}}};
    QTableView grade;

    explicit Pesquisa(data::TLogon &l) : logon(l) { grade.setModel(&modelo); }

    Tecla digitar(const QString &texto, bool porCodigo)
    {
        Tecla t{texto, porCodigo};
        QElapsedTimer relogio;
        relogio.start();
        auto linhas = registros::PesquisarProdutos(logon, texto, porCodigo, 25);
        t.consulta = ms(relogio);
        QElapsedTimer parte;
        parte.start();
        modelo.definirLinhas(std::move(linhas));
        if (modelo.rowCount() > 0)
            grade.setCurrentIndex(modelo.index(0, 0));
        t.modelo = ms(parte);
        t.total = ms(relogio);
        t.linhas = modelo.rowCount();
        QElapsedTimer literal;
        literal.start();
        data::PesquisarProdutosLocalizacao(logon, &consulta, texto, porCodigo, 25);
        t.literal = ms(literal);
        return t;
    }
};

// The same filter counted over the whole table: what visiting every row costs without the
// sort or the index walk, with a single row fetched; `condicao` isolates the parts of it.
double varredura(data::TLogon &logon, const QString &condicao, const QString &texto)
{
    QElapsedTimer relogio;
    relogio.start();
    logon.Consultar(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS ") + condicao,
                    {{QStringLiteral("FILTRO"), QLatin1Char('%') + texto + QLatin1Char('%')}});
    return ms(relogio);
}

// The words typed, letter by letter.
const struct
{
    bool porCodigo;
    QStringList palavras;
} Buscas[] = {
    {false,
     {QStringLiteral("parafuso"), QStringLiteral("torneira inox"), QStringLiteral("reparo"),
      QStringLiteral("lampada 3/8"), QStringLiteral("xarope")}},
    {true, {QStringLiteral("012345"), QStringLiteral("4567"), QStringLiteral("99999")}},
};

void medirPesquisa(data::TLogon &logon)
{
    Pesquisa p(logon);
    // Opening the dialog: empty filter, first 25 by name, after a look at whether the products
    // changed. The first opening of the process reads the products into memory.
    const Tecla primeira = p.digitar(QString(), false);
    const Tecla abertura = p.digitar(QString(), false);
    std::printf("primeira abertura no processo (le %d produtos): %.2f ms; abertura seguinte: "
                "%.2f ms (conferencia %.2f, modelo %.2f); instrucao direta: %.2f ms\n",
                Produtos, primeira.total, abertura.total, abertura.consulta, abertura.modelo,
                abertura.literal);

    const auto &buscas = Buscas;
    std::vector<Tecla> todas;
    for (const auto &b : buscas) {
        std::vector<double> tempos, literais;
        Tecla pior;
        for (const QString &palavra : b.palavras) {
            for (int n = 1; n <= palavra.size(); ++n) {
                const Tecla t = p.digitar(palavra.left(n), b.porCodigo);
                tempos.push_back(t.total);
                literais.push_back(t.literal);
                if (t.total > pior.total)
                    pior = t;
                todas.push_back(t);
            }
        }
        std::printf("por %s: %zu teclas, programa mediana %.2f ms, pior %.2f ms (\"%s\", %d "
                    "linhas: pesquisa %.2f, modelo %.2f) | instrucao direta mediana %.2f ms, "
                    "pior %.2f ms | razao das medianas %.1fx\n",
                    b.porCodigo ? "codigo" : "nome", tempos.size(), mediana(tempos), pior.total,
                    qPrintable(pior.texto.toUpper()), pior.linhas, pior.consulta, pior.modelo,
                    mediana(literais), *std::max_element(literais.begin(), literais.end()),
                    mediana(literais) / std::max(0.001, mediana(tempos)));
    }

    std::vector<double> totais, consultas, modelos;
    for (const Tecla &t : todas) {
        totais.push_back(t.total);
        consultas.push_back(t.consulta);
        modelos.push_back(t.modelo);
    }
    const double med = mediana(totais);
    const double pior = *std::max_element(totais.begin(), totais.end());
    std::printf("pesquisa, todas as teclas: mediana %.2f ms (meta < %.0f), pior %.2f ms "
                "(meta < %.0f); partes na mediana: consulta %.2f ms, modelo %.3f ms\n",
                med, MetaMediana, pior, MetaPior, mediana(consultas), mediana(modelos));
    if (med < MetaMediana && pior < MetaPior)
        return;
    // A goal missed: what bounds the slowest keystrokes.
    std::sort(todas.begin(), todas.end(),
              [](const Tecla &a, const Tecla &b) { return a.total > b.total; });
    for (size_t i = 0; i < std::min<size_t>(3, todas.size()); ++i) {
        const Tecla &t = todas[i];
        const QString filtro = t.texto.toUpper();
        const QString campo = t.porCodigo ? QStringLiteral("CODIGO") : QStringLiteral("NOME");
        std::printf("  \"%s\" por %s: total %.2f ms = consulta %.2f + modelo %.3f\n",
                    qPrintable(filtro), t.porCodigo ? "codigo" : "nome", t.total, t.consulta,
                    t.modelo);
        std::printf(
            "    varredura sem filtro %.2f ms; %s LIKE %.2f ms; UPPER(%s) LIKE %.2f ms "
            "(a consulta inteira ainda ordena e, por codigo, percorre o indice)\n",
            varredura(logon, QString(), filtro), qPrintable(campo),
            varredura(logon, QStringLiteral("WHERE ") + campo + QStringLiteral(" LIKE :FILTRO"),
                      filtro),
            qPrintable(campo),
            varredura(logon,
                      QStringLiteral("WHERE UPPER(") + campo + QStringLiteral(") LIKE :FILTRO"),
                      filtro));
    }
    // Name search of the slowest name keystroke, for comparison with the code searches.
    const auto nome =
        std::find_if(todas.begin(), todas.end(), [](const Tecla &t) { return !t.porCodigo; });
    if (nome != todas.end() && nome - todas.begin() >= 3) {
        const QString filtro = nome->texto.toUpper();
        std::printf("  \"%s\" por nome: total %.2f ms; varredura sem filtro %.2f ms; NOME LIKE "
                    "%.2f ms; UPPER(NOME) LIKE %.2f ms\n",
                    qPrintable(filtro), nome->total, varredura(logon, QString(), filtro),
                    varredura(logon, QStringLiteral("WHERE NOME LIKE :FILTRO"), filtro),
                    varredura(logon, QStringLiteral("WHERE UPPER(NOME) LIKE :FILTRO"), filtro));
    }
}

void gerarProdutos(data::TLogon &logon)
{
    QElapsedTimer relogio;
    relogio.start();
    bench::InserirEmLote(logon,
                         QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, "
                                        "CUSTO, VALOR, MEDIO) VALUES (GEN_ID(PRODUTO, 1), :C, :N, "
                                        ":K, 'UN', :V, :P, 2.5)"),
                         Produtos, [](int i) { return produtoGerado(i + 1); });
    for (int g = 1; g <= 12; ++g)
        logon.Executar(
            QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) "
                           "VALUES (GEN_ID(TIPOS, 1), :C, :N)"),
            {{QStringLiteral("C"), g}, {QStringLiteral("N"), QStringLiteral("GRUPO %1").arg(g)}});
    std::printf("dados: %d produtos em %.1f s\n", Produtos, relogio.elapsed() / 1000.0);
}

// The second process: stock entries on the first thousand products, one after another, until
// it is stopped.
int postarSemParar(const QString &banco, const QString &senha)
{
    data::TLogon logon;
    if (!logon.ConectarEm(banco, senha)) {
        std::fprintf(stderr, "%s\n", qPrintable(logon.ErroConexao()));
        return 3;
    }
    data::Sessao().UsuarioLogado = QStringLiteral("POSTO2");
    for (int k = 0;; ++k) {
        estoque::DadosMovimento d;
        d.Entrada = true;
        d.Codigo = bench::CodigoProduto(k % 1000 + 1);
        d.Quantidade = 1;
        d.Custo = 2.5 + k % 7;
        d.Data = QDate::currentDate();
        d.Historico = QStringLiteral("CARGA");
        try {
            estoque::ConfirmarMovimento(logon, d);
        } catch (const data::ErroDados &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
            return 4;
        }
    }
}

int lancamentos(data::TLogon &logon)
{
    return logon.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM ESTFIC"))
        .inteiro(QStringLiteral("N"));
}

// Keystrokes on a database of the test server while another process posts movements into it;
// beside them, the look the search took before the change counter (a count and the largest row
// version over the whole table), which the postings change every time.
void medirSobCarga(const QString &programa)
{
    const QString config = qEnvironmentVariable("MIRTELO_FB_SERVER_CONFIG");
    QFile f(config);
    if (config.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        std::printf("sob carga: sem servidor de teste (MIRTELO_FB_SERVER_CONFIG), nao medido\n");
        return;
    }
    QString senha, pastaServidor;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith("MIRTELO_FB_PASSWORD="))
            senha = QString::fromUtf8(linha.mid(20));
        else if (linha.startsWith("MIRTELO_FB_DIR="))
            pastaServidor = QString::fromUtf8(linha.mid(15));
    }
    QTemporaryDir pasta(pastaServidor + QStringLiteral("/pesquisa-XXXXXX"));
    QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString arquivo = pasta.path() + QStringLiteral("/bench.fdb");
    data::CriarBancoDados(arquivo);
    const QString banco = QStringLiteral("127.0.0.1:") + arquivo;
    data::TLogon logon;
    if (!logon.ConectarEm(banco, senha)) {
        std::fprintf(stderr, "%s\n", qPrintable(logon.ErroConexao()));
        return;
    }
    gerarProdutos(logon);

    QProcess postador;
    postador.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    postador.start(programa, {QStringLiteral("--postar"), banco, senha});
    if (!postador.waitForStarted()) {
        std::printf("sob carga: o segundo processo nao iniciou\n");
        return;
    }
    // Measured once the other process is posting.
    while (lancamentos(logon) < 20 && postador.state() == QProcess::Running)
        postador.waitForFinished(50);
    Pesquisa p(logon);
    const Tecla primeira = p.digitar(QString(), false);
    const int antes = lancamentos(logon);
    QElapsedTimer duracao;
    duracao.start();
    std::vector<double> totais, conferencias;
    int versoesMudaram = 0;
    qlonglong versaoAnterior = -1;
    for (const auto &b : Buscas) {
        for (const QString &palavra : b.palavras) {
            for (int n = 1; n <= palavra.size(); ++n) {
                totais.push_back(p.digitar(palavra.left(n), b.porCodigo).total);
                QElapsedTimer relogio;
                relogio.start();
                const qlonglong versao =
                    logon
                        .Consultar(QStringLiteral("SELECT COUNT(*) AS N, MAX(RDB$RECORD_VERSION) "
                                                  "AS V FROM PRODUTOS"))
                        .campo(QStringLiteral("V"))
                        .toLongLong();
                conferencias.push_back(ms(relogio));
                versoesMudaram += versaoAnterior >= 0 && versao != versaoAnterior;
                versaoAnterior = versao;
            }
        }
    }
    const double segundos = duracao.elapsed() / 1000.0;
    const int postados = lancamentos(logon) - antes;
    postador.kill();
    postador.waitForFinished();
    std::printf("sob carga (servidor em 127.0.0.1, outro processo lancando %.0f movimentos/s): "
                "%zu teclas, mediana %.2f ms (meta < %.0f), pior %.2f ms (meta < %.0f)\n",
                postados / std::max(0.001, segundos), totais.size(), mediana(totais), MetaMediana,
                *std::max_element(totais.begin(), totais.end()), MetaPior);
    std::printf("  conferencia anterior (COUNT e MAX(RDB$RECORD_VERSION) de PRODUTOS): mediana "
                "%.2f ms por tecla, e mudou entre %d de %zu teclas, cada vez uma releitura de %d "
                "produtos (%.0f ms na primeira abertura)\n",
                mediana(conferencias), versoesMudaram, totais.size() - 1, Produtos, primeira.total);
}

void medirTelaProdutos(data::TLogon &logon)
{
    std::vector<double> tempos;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        registros::TFormProd tela(&logon);
        tempos.push_back(ms(relogio));
    }
    const double med = mediana(tempos);
    std::printf("abertura do cadastro de produtos: mediana %.2f ms, primeira %.2f ms (meta < "
                "%.0f)\n",
                med, tempos.front(), MetaTela);
    // The statements the screen runs on opening, each on its own.
    const struct
    {
        const char *nome;
        const char *sql;
    } partes[] = {
        {"lista (FIRST 500 por codigo)", "SELECT FIRST 500 * FROM PRODUTOS ORDER BY CODIGO"},
        {"total (count)", "select Count(*) as tg from produtos"},
        {"saldo do produto", "Select sum(saida) as tsai, sum(entrada) as tent from estfic "
                             "where codigo = '000001'"},
        {"grupos", "select * from tipos order by codigo"},
    };
    for (const auto &p : partes) {
        QElapsedTimer relogio;
        relogio.start();
        logon.Consultar(QString::fromLatin1(p.sql));
        std::printf("  %s: %.2f ms\n", p.nome, ms(relogio));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--postar") {
        QCoreApplication app(argc, argv);
        return postarSemParar(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir instalacao;
    qputenv("MIRTELO_DIR", instalacao.path().toUtf8());
    QApplication app(argc, argv);
    platform::DialogosRoteirizados dialogos;

    const QString arquivo = instalacao.path() + QStringLiteral("/bench.fdb");
    data::CriarBancoDados(arquivo);
    data::TLogon logon;
    if (!logon.ConectarEm(arquivo)) {
        std::fprintf(stderr, "%s\n", qPrintable(logon.ErroConexao()));
        return 1;
    }
    gerarProdutos(logon);
    medirPesquisa(logon);
    medirTelaProdutos(logon);
    medirSobCarga(QCoreApplication::applicationFilePath());
    return 0;
}
