// Label sheets and export lists through the command-line program's entry point.
#include "relatorio/Tabela.h"
#include "support/BancoTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh database holding products 000010 to 000012, plus a temporary folder for
// output files that is removed along with the object.
struct Cli
{
    BancoTeste banco;
    QTemporaryDir pasta;

    Cli()
    {
        // "ARROZ;INTEGRAL" contains the CSV separator, so the export has to quote it, as
        // ExportacaoGravaCsvSoComExtensaoCsv expects.
        for (const auto &[codigo, nome] :
             {std::pair{"000010", "ARROZ;INTEGRAL"}, {"000011", "FEIJAO"}, {"000012", "MILHO"}})
            banco.logon().Executar(
                QStringLiteral("insert into produtos (id, codigo, nome, unidade, valor, custo) "
                               "values (gen_id(produto, 1), :C, :N, 'KG', 7.5, 3.25)"),
                {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                 {QStringLiteral("N"), QString::fromLatin1(nome)}});
        banco.logon().Desconectar(); // the embedded engine lets one process hold the file
    }

    // Always points the program at the fixture's database. Standard output is thrown away; the
    // error text is handed back only when erros is given.
    int rodar(QStringList argumentos, QString *erros = nullptr)
    {
        argumentos << QStringLiteral("--banco") << banco.caminhoBanco();
        QString saida, mensagens;
        QTextStream s(&saida), e(&mensagens);
        const int codigo =
            relatorios::cli::Executar(argumentos, relatorios::cli::TabelaRelatorios(), s, e);
        if (erros)
            *erros = mensagens;
        return codigo;
    }

    // Only builds the path; nothing is created there.
    QString arquivo(const char *nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
};

// An empty array when the file cannot be opened, so a missing file shows up as a mismatch in the
// comparison.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CliEtiquetas, ExportacaoGravaCsvSoComExtensaoCsv)
{
    Cli c;
    const QString csv = c.arquivo("produtos.csv");
    EXPECT_EQ(c.rodar({QStringLiteral("exportar-produtos"), QStringLiteral("--saida"), csv}), 0);
    // Prices come out with a decimal comma, empty GRUPO and MEDIO fields, and CRLF line endings.
    EXPECT_EQ(ler(csv), QByteArray("CODIGO;NOME;VALOR;GRUPO;UNIDADE;CUSTO;MEDIO;\r\n"
                                   "000010;\"ARROZ;INTEGRAL\";7,5;;KG;3,25;;\r\n"
                                   "000011;FEIJAO;7,5;;KG;3,25;;\r\n"
                                   "000012;MILHO;7,5;;KG;3,25;;\r\n"));

    QString erros;
    const QString pdf = c.arquivo("produtos.pdf");
    // A .pdf destination is refused with Uso, and no file is written.
    EXPECT_EQ(
        c.rodar({QStringLiteral("exportar-produtos"), QStringLiteral("--saida"), pdf}, &erros),
        relatorios::cli::Uso);
    EXPECT_TRUE(erros.contains(QStringLiteral("grava somente arquivos .csv")))
        << erros.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));

    const QString vazio = c.arquivo("fornecedores.csv");
    // The fixture inserts no suppliers, so the export finds nothing and leaves no file.
    EXPECT_EQ(c.rodar({QStringLiteral("exportar-fornecedores"), QStringLiteral("--saida"), vazio},
                      &erros),
              relatorios::cli::SemDados);
    EXPECT_TRUE(erros.contains(QStringLiteral("Nenhum registro encontrado para exportar.")));
    EXPECT_FALSE(QFile::exists(vazio));
}

TEST(CliEtiquetas, FolhasDeEtiquetasPorFaixa)
{
    Cli c;
    const QString txt = c.arquivo("etiquetas.txt");
    // The range 11..12 selects FEIJAO and MILHO and leaves out 000010. Four labels each gives 4
    // occurrences of each name, and 8 of the company name, which appears in upper case.
    EXPECT_EQ(
        c.rodar({QStringLiteral("etiquetas"), QStringLiteral("--inicial"), QStringLiteral("11"),
                 QStringLiteral("--final"), QStringLiteral("12"), QStringLiteral("--quantidade"),
                 QStringLiteral("4"), QStringLiteral("--por-linha"), QStringLiteral("2"),
                 QStringLiteral("--empresa"), QStringLiteral("loja"), QStringLiteral("--saida"),
                 txt}),
        0);
    const QString texto = QString::fromUtf8(ler(txt));
    EXPECT_EQ(texto.count(QStringLiteral("FEIJAO")), 4);
    EXPECT_EQ(texto.count(QStringLiteral("MILHO")), 4);
    EXPECT_EQ(texto.count(QStringLiteral("LOJA")), 8);
    EXPECT_FALSE(texto.contains(QStringLiteral("ARROZ")));

    for (const char *relatorio : {"etiquetas-termicas", "etiquetas-simples", "etiquetas-pagina"}) {
        const QString pdf = c.arquivo(relatorio) + QStringLiteral(".pdf");
        QStringList args{QString::fromLatin1(relatorio), QStringLiteral("--saida"), pdf};
        // The list has empty entries. Only the exit code and the %PDF header are checked.
        if (QLatin1String(relatorio) == QLatin1String("etiquetas-pagina"))
            args << QStringLiteral("--codigos") << QStringLiteral(",10,,12");
        EXPECT_EQ(c.rodar(args), 0) << relatorio;
        EXPECT_TRUE(ler(pdf).startsWith("%PDF")) << relatorio;
    }

    QString erros;
    const QString nada = c.arquivo("nada.pdf");
    // No product matches code 90, so the report ends with SemDados and leaves no file.
    EXPECT_EQ(c.rodar({QStringLiteral("etiquetas-simples"), QStringLiteral("--inicial"),
                       QStringLiteral("90"), QStringLiteral("--saida"), nada},
                      &erros),
              relatorios::cli::SemDados);
    EXPECT_TRUE(erros.contains(
        QStringLiteral("Nenhum produto foi encontrado para o intervalo informado.")));
    EXPECT_FALSE(QFile::exists(nada));
}
