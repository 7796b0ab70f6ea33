/*
 * Runs CSV export end to end against a test database. Rows are inserted, then the export form or
 * GravarCsv writes the list's file. The tests compare the file's raw bytes, the status and
 * progress widgets, and what the viewer dialog showed. Dialogs are scripted: questions take queued
 * answers and every dialog shown is accepted at once. The last tests check that a failed write
 * keeps the old file, and check the viewer's save name and encoding.
 */
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "export/ExportacaoCsv.h"
#include "export/FormExpExcel.h"
#include "export/FormVisao.h"
#include "platform/Dialogos.h"
#include "support/BancoTeste.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace exportacao;

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Exportacao
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    std::vector<QStringList> vistos;

    Exportacao()
    {
        // Keeps the lines of each viewer shown and accepts every dialog, so tests see what the
        // user would have seen without blocking on a modal window.
        dialogos.aoExibirTela = [this](QDialog &d) {
            if (auto *v = qobject_cast<TFormVisao *>(&d))
                vistos.push_back(v->Texto->toPlainText().split(QLatin1Char('\n')));
            return QDialog::Accepted;
        };
    }

    // Group, unit, cost and average are fixed, so only code, name and value vary between rows of
    // the expected CSV.
    void produto(const QString &codigo, const QString &nome, const QVariant &valor)
    {
        banco.logon().Executar(
            QStringLiteral("insert into produtos (id, codigo, nome, valor, classe, unidade, custo, "
                           "medio) values (gen_id(produto, 1), :C, :N, :V, '000003', 'UN', 1.5, "
                           "1.25)"),
            {{QStringLiteral("C"), codigo},
             {QStringLiteral("N"), nome},
             {QStringLiteral("V"), valor}});
    }
};

} // namespace

TEST(ExportacaoCsv, ProdutosComEscapesNuloECodigoDePagina)
{
    Exportacao e;
    e.produto(QStringLiteral("000001"), QStringLiteral("PARAFUSO;PORCA"), 12.5);
    e.produto(QStringLiteral("000002"), QStringLiteral("TUBO 1/2\" AÇO"), QVariant());
    TFormExpExcel tela(&e.banco.logon());
    // The queued answer to the export's question opens the viewer, which is what fills vistos.
    e.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    tela.Exportar(Lista::Produtos);

    // The file holds Windows-1252 bytes with CR LF endings and a ';' after every field; a null
    // value becomes an empty field.
    const QByteArray esperado = "CODIGO;NOME;VALOR;GRUPO;UNIDADE;CUSTO;MEDIO;\r\n"
                                "000001;\"PARAFUSO;PORCA\";12,5;000003;UN;1,5;1,25;\r\n"
                                "000002;\"TUBO 1/2\"\" A\xC7O\";;000003;UN;1,5;1,25;\r\n";
    EXPECT_EQ(ler(ArquivoDaLista(Lista::Produtos)), esperado);
    EXPECT_EQ(tela.Status->text(), QStringLiteral("2 registros exportados."));
    EXPECT_EQ(tela.Progresso->value(), 2);
    ASSERT_EQ(e.vistos.size(), 1u);
    // The viewer shows the same line as Unicode text, so only the file is re-encoded.
    EXPECT_EQ(e.vistos[0].at(2),
              QStringLiteral("000002;\"TUBO 1/2\"\" AÇO\";;000003;UN;1,5;1,25;"));
}

TEST(ExportacaoCsv, FornecedorComQuebraDeLinhaEmUmaLinhaTabelaVaziaNaoGrava)
{
    Exportacao e;
    TFormExpExcel tela(&e.banco.logon());
    // With no rows the export only warns, and no file is created.
    tela.Exportar(Lista::Fornecedores);
    EXPECT_TRUE(e.dialogos.contem(QStringLiteral("mensagem"),
                                  QStringLiteral("Nenhum registro encontrado para exportar.")));
    EXPECT_FALSE(QFile::exists(ArquivoDaLista(Lista::Fornecedores)));

    e.banco.logon().Executar(QStringLiteral(
        "insert into fornecedor (id, codigo, nome, cidade) values (1, 7, 'CASA' || ascii_char(13) "
        "|| ascii_char(10) || 'NOVA', 'SAO PAULO')"));
    tela.Exportar(Lista::Fornecedores);
    // The CR LF inside the name becomes a single space, so the record stays on one line.
    EXPECT_EQ(ler(ArquivoDaLista(Lista::Fornecedores)),
              QByteArray("CODIGO;NOME;CIDADE;ESTADO;CEP;FONE;FAX;ESTADUAL;CNPJ;\r\n"
                         "7;CASA NOVA;SAO PAULO;;;;;;;\r\n"));
    EXPECT_TRUE(e.vistos.empty()); // "Não" to the question: no viewer
}

TEST(ExportacaoCsv, ProgressoEmCinquentaCemECentoEVinteEEmojiContado)
{
    Exportacao e;
    for (int i = 1; i <= 120; ++i)
        e.produto(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                  i == 7 ? QStringLiteral("BOLO 🎂") : QStringLiteral("ITEM"), 1.0);
    data::Consulta q(QStringLiteral("teste"));
    AbrirLista(e.banco.logon(), q, Lista::Produtos);
    std::vector<int> passos;
    const ResultadoExportacao r =
        GravarCsv(q, ArquivoDaLista(Lista::Produtos), [&](int n) { passos.push_back(n); });
    // Progress comes every 50 rows and once more at the last row, matching PontosProgresso(120).
    EXPECT_EQ(passos, (std::vector<int>{50, 100, 120}));
    EXPECT_EQ(r.registros, 120);
    // The emoji in row 7 has no Windows-1252 equivalent and is counted once.
    EXPECT_EQ(r.semEquivalente, 1);

    TFormExpExcel tela(&e.banco.logon());
    tela.Exportar(Lista::Produtos);
    EXPECT_TRUE(tela.Status->text().startsWith(QStringLiteral("120 registros exportados. 1 ")))
        << tela.Status->text().toStdString();
}

// A write that fails half-way (here: the file size limit, as a full disk would) keeps the
// previous file whole.
TEST(ExportacaoCsv, FalhaAoGravarDeixaOArquivoAnterior)
{
    Exportacao e;
    e.produto(QStringLiteral("000001"), QStringLiteral("PRIMEIRO"), 1.0);
    data::Consulta q(QStringLiteral("teste"));
    AbrirLista(e.banco.logon(), q, Lista::Produtos);
    const QString arquivo = ArquivoDaLista(Lista::Produtos);
    GravarCsv(q, arquivo);
    const QByteArray anterior = ler(arquivo);

    for (int i = 2; i <= 400; ++i)
        e.produto(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                  QStringLiteral("NOME BEM COMPRIDO PARA ENCHER O ARQUIVO"), 1.0);
    AbrirLista(e.banco.logon(), q, Lista::Produtos);
    // The old limit and signal handler are saved so both can be put back before any expectation
    // runs.
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    // With SIGXFSZ ignored, going past the size limit becomes a failed write instead of ending the
    // test process.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit pequeno = antes;
    // 4096 bytes holds the one-row file but not 400 rows of long names.
    pequeno.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &pequeno);
    bool falhou = false;
    try {
        GravarCsv(q, arquivo);
    } catch (const data::ErroDados &) {
        falhou = true;
    }
    // Put back at once, because the limit applies to the whole test process.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
    EXPECT_TRUE(falhou);
    EXPECT_EQ(ler(arquivo), anterior);
}

TEST(Visualizador, SalvarAcrescentaDocSoQuandoFalta)
{
    EXPECT_EQ(NomeComDoc(QStringLiteral("/tmp/lista")), QStringLiteral("/tmp/lista.doc"));
    EXPECT_EQ(NomeComDoc(QStringLiteral("/tmp/lista.doc")), QStringLiteral("/tmp/lista.doc"));
    EXPECT_EQ(NomeComDoc(QStringLiteral("/tmp/LISTA.DOC")), QStringLiteral("/tmp/LISTA.DOC"));

    Exportacao e;
    TFormVisao visao({QStringLiteral("CODIGO;NOME;"), QStringLiteral("1;AÇÚCAR;")});
    const QString nome = e.banco.pasta() + QStringLiteral("/lista.doc");
    e.dialogos.arquivos.push_back(nome);
    visao.Salvar();
    // Saved lines are Windows-1252 with CR LF, written to the name the scripted file dialog gave;
    // no second .doc is added.
    EXPECT_EQ(ler(nome), QByteArray("CODIGO;NOME;\r\n1;A\xC7\xDA"
                                    "CAR;\r\n"));
    EXPECT_FALSE(QFile::exists(nome + QStringLiteral(".doc")));
    EXPECT_EQ(visao.Impressoras->itemText(0), QStringLiteral("VI - Video (Visualiza)"));
}
