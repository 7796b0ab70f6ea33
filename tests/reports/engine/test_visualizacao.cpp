/*
 * Tests of the print-preview window and of direct printing, run without real dialogs. Roteiro
 * supplies InteracoesVisualizacao callbacks that record every message and the offered formats, and
 * return a scripted file choice or printer. The window is built from a generated three-page
 * Documento and driven through its named QActions or public methods, covering navigation, zoom,
 * search, saving and printing. Printing goes to a QPrinter in PDF mode, and paginasPdf counts the
 * page objects in the output to check how many pages were printed.
 */
#include "FixtureRelatorio.h"

#include "reports/engine/Exportacao.h"
#include "reports/engine/ImpressaoDireta.h"
#include "reports/engine/JanelaVisualizacao.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace relatorio;
using relatorio::teste::Balancete;

namespace {

// Counts "/Type /Page" entries in the PDF text; the word boundary keeps "/Type /Pages" tree nodes
// out of the count. Returns -1 when the file can't be opened, which never matches an expected
// count.
int paginasPdf(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(QString::fromLatin1(f.readAll())
                                .count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// Three pages: groups of 5, 4 and 8 records.
Documento tresPaginas()
{
    Balancete b({5, 4, 8});
    return b.relatorio.gerar();
}

// Plays the user of every dialog the preview may open, and records what it was shown.
struct Roteiro
{
    // Texts of every message shown, in order; tests expect it to stay empty on success.
    QStringList mensagens;
    std::vector<Formato> formatosVistos;
    // What the file dialog returns. Leaving it empty acts as a cancel, as the first salvar() call
    // expects.
    std::optional<InteracoesVisualizacao::ArquivoEscolhido> arquivo;
    // When set, this is the output path of the PDF printer that criar returns.
    QString pdfImpressora; // empty: there is no printer
    // Optional hook run in place of the printer-setup dialog. When unset, the dialog counts as
    // accepted.
    std::function<bool(QPrinter &)> aoConfigurar;

    // The lambdas capture this, so the Roteiro must outlive any window given these interactions;
    // each test declares it before the window.
    InteracoesVisualizacao interacoes()
    {
        InteracoesVisualizacao i;
        i.mensagem = [this](QWidget *, const QString &, const QString &texto, bool) {
            mensagens.append(texto);
        };
        i.escolherArquivo = [this](QWidget *, const std::vector<Formato> &formatos,
                                   const QString &) {
            formatosVistos = formatos;
            return arquivo;
        };
        i.configurarImpressora = [this](QWidget *, QPrinter &p) {
            return aoConfigurar ? aoConfigurar(p) : true;
        };
        // criar runs on every request, so a pdfImpressora set later applies to the next print.
        i.criarImpressora = [this](QString &erro) { return criar(erro); };
        return i;
    }

    // Returns a PDF printer writing to pdfImpressora. When the path is empty it returns nullptr
    // and the same message impressoraPadrao gives when no printer is installed.
    std::unique_ptr<QPrinter> criar(QString &erro) const
    {
        if (pdfImpressora.isEmpty()) {
            erro = QStringLiteral("Nenhuma impressora instalada.");
            return nullptr;
        }
        auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdfImpressora);
        return p;
    }
};

// Finds a QAction by object name. EXPECT is used because gtest's ASSERT can't appear in a function
// returning a value; a missing action is reported by name.
QAction *acao(QWidget &janela, const char *nome)
{
    QAction *a = janela.findChild<QAction *>(QString::fromLatin1(nome));
    EXPECT_NE(a, nullptr) << nome;
    return a;
}

} // namespace

TEST(Visualizacao, AbreMaximizadaENavegaPelasPaginas)
{
    Roteiro roteiro;
    JanelaVisualizacao janela(tresPaginas(), nullptr, roteiro.interacoes());
    ASSERT_EQ(janela.documento().totalPaginas(), 3);
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(janela.windowTitle().startsWith("Visualizar Impressao"));
    auto *rotulo = janela.findChild<QLabel *>("rotuloPagina");
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), "Página 1 de 3");
    // On the first page, "anterior" starts disabled.
    EXPECT_FALSE(acao(janela, "anterior")->isEnabled());

    struct Passo
    {
        const char *acao;
        int pagina;
    };
    // Each step pairs an action with the zero-based page expected after it. "proxima" on the last
    // page stays at 2, and the label shows the page one-based.
    for (const Passo &p : {Passo{"proxima", 1}, Passo{"ultima", 2}, Passo{"proxima", 2},
                           Passo{"anterior", 1}, Passo{"primeira", 0}}) {
        acao(janela, p.acao)->trigger();
        EXPECT_EQ(janela.paginaAtual(), p.pagina) << p.acao;
        EXPECT_EQ(rotulo->text(), QStringLiteral("Página %1 de 3").arg(p.pagina + 1));
    }
    acao(janela, "ultima")->trigger();
    EXPECT_FALSE(acao(janela, "proxima")->isEnabled());
    EXPECT_FALSE(acao(janela, "ultima")->isEnabled());
    EXPECT_TRUE(acao(janela, "primeira")->isEnabled());
    EXPECT_TRUE(roteiro.mensagens.isEmpty());
}

TEST(Visualizacao, ZoomPelaLarguraPelaPaginaInteiraEPassos)
{
    Roteiro roteiro;
    Documento doc = tresPaginas();
    doc.zoomInicial = ModoZoom::PaginaInteira;
    JanelaVisualizacao janela(std::move(doc), nullptr, roteiro.interacoes());
    janela.show();
    const QSize vista = janela.findChild<QScrollArea *>()->viewport()->size();

    EXPECT_EQ(janela.modoZoom(), ModoZoom::PaginaInteira);
    // In whole-page mode the rendered image fits both dimensions of the viewport.
    EXPECT_LE(janela.imagemAtual().height(), vista.height());
    EXPECT_LE(janela.imagemAtual().width(), vista.width());

    acao(janela, "larguraPagina")->trigger();
    EXPECT_LE(janela.imagemAtual().width(), vista.width());
    // Fitting the width leaves at most a fifth of the viewport width unused.
    EXPECT_GT(janela.imagemAtual().width(), vista.width() * 8 / 10);
    // This page is square, so fitting the width makes it taller than the viewport here.
    EXPECT_GT(janela.imagemAtual().height(), janela.imagemAtual().width() * 9 / 10);

    acao(janela, "tamanhoReal")->trigger();
    // One step from 100 % gives 125 %. Twenty reductions stop at 10 % and twenty enlargements at
    // 400 %, the ends of the zoom range.
    EXPECT_EQ(janela.percentual(), 100);
    acao(janela, "ampliar")->trigger();
    EXPECT_EQ(janela.percentual(), 125);
    for (int i = 0; i < 20; ++i)
        janela.reduzir();
    EXPECT_EQ(janela.percentual(), 10);
    for (int i = 0; i < 20; ++i)
        janela.ampliar();
    EXPECT_EQ(janela.percentual(), 400);
}

// The preview opens maximised on the work area of the screen its owner is on, at the page's
// width. Run on the default offscreen screen and, from CTest, on screens of 1366 x 768 and
// 1920 x 1080 (MIRTELO_TELA_OFFSCREEN names the size the platform was given).
TEST(VisualizacaoTela, AbreNaAreaDeTrabalhoDaTelaNaLarguraDaPagina)
{
    const QString esperada = qEnvironmentVariable("MIRTELO_TELA_OFFSCREEN");
    const QList<QScreen *> telas = QGuiApplication::screens();
    ASSERT_FALSE(telas.isEmpty());
    if (!esperada.isEmpty()) {
        ASSERT_EQ(telas.size(), 1);
        EXPECT_EQ(
            QStringLiteral("%1x%2").arg(telas[0]->size().width()).arg(telas[0]->size().height()),
            esperada);
    }
    for (QScreen *tela : telas) {
        SCOPED_TRACE(tela->name().toStdString());
        QWidget dono;
        dono.setGeometry(
            QRect(tela->availableGeometry().topLeft() + QPoint(40, 40), QSize(300, 200)));
        dono.show();
        Roteiro roteiro;
        Documento doc = tresPaginas();
        doc.papel = Papel::a4();
        doc.zoomInicial = ModoZoom::LarguraPagina;
        JanelaVisualizacao janela(std::move(doc), &dono, roteiro.interacoes());
        janela.show();
        // A few event-loop passes let the show and maximise requests be handled before geometry is
        // read.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();

        EXPECT_EQ(janela.screen(), tela);
        EXPECT_EQ(janela.frameGeometry(), tela->availableGeometry());
        // Leaving the maximised state keeps the work area, not a window sized to its toolbar.
        EXPECT_EQ(janela.normalGeometry(), tela->availableGeometry());
        EXPECT_EQ(janela.modoZoom(), ModoZoom::LarguraPagina);
        // The page fills the viewport's width, less its margins and a scroll bar's room.
        const QSize vista = janela.findChild<QScrollArea *>()->viewport()->size();
        EXPECT_LE(janela.imagemAtual().width(), vista.width());
        EXPECT_GT(janela.imagemAtual().width(), vista.width() * 9 / 10);
        // At 96 dpi, 100 % of A4's 210 mm is 210 * 96 / 25.4 ≈ 793.7 px. percentual must match the
        // image width against that within one point.
        const qreal cemPorCento = 210 * janela.logicalDpiX() / 25.4; // A4 at 100 %
        EXPECT_NEAR(janela.percentual(), 100 * janela.imagemAtual().width() / cemPorCento, 1);
        // Printed for reading in the test log only; nothing asserts on it.
        std::cout << "[ medida ] tela " << tela->size().width() << "x" << tela->size().height()
                  << ": janela " << janela.frameGeometry().width() << "x"
                  << janela.frameGeometry().height() << ", zoom " << janela.percentual() << " %\n";
    }
}

TEST(Visualizacao, LocalizarVaiParaAPaginaDestacaEDaAVolta)
{
    Roteiro roteiro;
    JanelaVisualizacao janela(tresPaginas(), nullptr, roteiro.interacoes());

    // The search ignores case: the lower-case query finds "PRODUTO 12", which lies on a page after
    // the first.
    ASSERT_TRUE(janela.localizar("produto 12"));
    const Documento &doc = janela.documento();
    const int pagina = doc.localizar("PRODUTO 12");
    ASSERT_GT(pagina, 0);
    EXPECT_EQ(janela.paginaAtual(), pagina);
    QRectF esperado;
    for (const ItemPagina &i : doc.paginas[static_cast<size_t>(pagina)].itens) {
        if (i.texto == "PRODUTO 12")
            esperado = i.area;
    }
    // The highlight is the area of the matching item on that page.
    EXPECT_EQ(janela.destaque(), esperado);

    // The same text again walks every page's footer and comes round to the first.
    janela.primeiraPagina();
    std::vector<int> paginas;
    for (int i = 0; i < 4; ++i) {
        // Each call continues past the current match, so the footer found on pages 0, 1 and 2
        // wraps back to 0.
        ASSERT_TRUE(janela.localizar("Pagina "));
        paginas.push_back(janela.paginaAtual());
    }
    EXPECT_EQ(paginas, (std::vector<int>{0, 1, 2, 0}));

    EXPECT_FALSE(janela.localizar("nada disso"));
    EXPECT_TRUE(janela.destaque().isEmpty());
    // A miss clears the highlight and is reported only in the status text.
    EXPECT_TRUE(janela.textoStatus().contains("não encontrado"));
    EXPECT_TRUE(roteiro.mensagens.isEmpty()); // a miss never pops a box
}

TEST(Visualizacao, SalvarOfereceSoOsFormatosDoRelatorio)
{
    Roteiro roteiro;
    Documento doc = tresPaginas();
    // Formats are OR-ed into a bitmask; the dialog must receive exactly these three, in this
    // order.
    doc.formatos = static_cast<int>(Formato::Texto) | static_cast<int>(Formato::Rtf) |
                   static_cast<int>(Formato::Xlsx);
    JanelaVisualizacao janela(std::move(doc), nullptr, roteiro.interacoes());
    QTemporaryDir dir;

    EXPECT_FALSE(janela.salvar()); // cancelled in the dialog
    EXPECT_EQ(roteiro.formatosVistos,
              (std::vector<Formato>{Formato::Texto, Formato::Rtf, Formato::Xlsx}));

    for (Formato f : roteiro.formatosVistos) {
        // extensao gives each format's file suffix, so every format writes its own file in the
        // temporary directory.
        const QString caminho = dir.filePath("saida." + extensao(f));
        roteiro.arquivo = InteracoesVisualizacao::ArquivoEscolhido{caminho, f};
        ASSERT_TRUE(janela.salvar()) << caminho.toStdString();
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // More than 100 bytes shows each format wrote real content, and the status line names the
        // saved path.
        EXPECT_GT(arquivo.size(), 100);
        EXPECT_TRUE(janela.textoStatus().contains(caminho));
    }
    EXPECT_TRUE(roteiro.mensagens.isEmpty());

    // The directory does not exist, so the write fails and exactly one message naming the path is
    // expected.
    const QString inexistente = QStringLiteral("/nao/existe/x.txt");
    roteiro.arquivo = InteracoesVisualizacao::ArquivoEscolhido{inexistente, Formato::Texto};
    EXPECT_FALSE(janela.salvar());
    ASSERT_EQ(roteiro.mensagens.size(), 1);
    EXPECT_TRUE(roteiro.mensagens.front().contains("/nao/existe/x.txt"));
}

// A database chosen as the file to save into is refused before anything is written, in every
// format, with a message; the database keeps every byte.
TEST(Visualizacao, SalvarSobreUmBancoDeDadosERecusado)
{
    Roteiro roteiro;
    JanelaVisualizacao janela(tresPaginas(), nullptr, roteiro.interacoes());
    QTemporaryDir dir;
    // The header page of a Firebird 3 database: page type 1, 8192-byte pages, ODS 12.
    QByteArray banco(8192, '\0');
    banco[0] = 1;
    banco[16] = 0x00;
    banco[17] = 0x20;
    banco[18] = 0x0C;
    banco[19] = static_cast<char>(0x80);
    // Each format targets a path already holding the same bytes; after the refusal the file must
    // read back unchanged.
    for (Formato f : {Formato::Pdf, Formato::Texto, Formato::Rtf, Formato::Xlsx}) {
        const QString caminho = dir.filePath("loja." + extensao(f));
        {
            QFile arquivo(caminho);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(banco);
        }
        // Messages are cleared per format so that exactly one can be counted for each.
        roteiro.mensagens.clear();
        roteiro.arquivo = InteracoesVisualizacao::ArquivoEscolhido{caminho, f};
        acao(janela, "salvar")->trigger();
        ASSERT_EQ(roteiro.mensagens.size(), 1) << caminho.toStdString();
        EXPECT_TRUE(roteiro.mensagens.front().contains(QStringLiteral("é um banco de dados")))
            << roteiro.mensagens.front().toStdString();
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll(), banco) << caminho.toStdString();
    }
}

// A write that fails (a device that takes no byte) is told on screen in Portuguese, and the
// device is still a device afterwards: nothing is renamed over it.
TEST(Visualizacao, SalvarQueFalhaAvisa)
{
    const QFileInfo cheio(QStringLiteral("/dev/full"));
    // /dev/full is a device where every write fails for lack of space. The test is skipped where
    // it is missing or is a plain file.
    if (!cheio.exists() || cheio.isFile())
        GTEST_SKIP() << "sem o dispositivo /dev/full";
    Roteiro roteiro;
    JanelaVisualizacao janela(tresPaginas(), nullptr, roteiro.interacoes());
    for (Formato f : {Formato::Pdf, Formato::Texto}) {
        roteiro.mensagens.clear();
        roteiro.arquivo = InteracoesVisualizacao::ArquivoEscolhido{cheio.filePath(), f};
        acao(janela, "salvar")->trigger();
        ASSERT_EQ(roteiro.mensagens.size(), 1);
        EXPECT_TRUE(roteiro.mensagens.front().contains(QStringLiteral("não há espaço livre")))
            << roteiro.mensagens.front().toStdString();
        // The path is still not a regular file, so no temporary output was renamed onto it.
        EXPECT_FALSE(QFileInfo(cheio.filePath()).isFile());
    }
}

TEST(Visualizacao, SemImpressoraAvisaENadaSePerde)
{
    Roteiro roteiro;
    JanelaVisualizacao janela(tresPaginas(), nullptr, roteiro.interacoes());
    // Moving to the last page first shows that the failures leave the current page alone.
    janela.ultimaPagina();
    EXPECT_FALSE(janela.imprimir());
    EXPECT_FALSE(janela.configurarImpressora());
    // Each failed attempt shows the printer error once, two in all.
    EXPECT_EQ(roteiro.mensagens,
              (QStringList{"Nenhuma impressora instalada.", "Nenhuma impressora instalada."}));
    EXPECT_EQ(janela.documento().totalPaginas(), 3);
    EXPECT_EQ(janela.paginaAtual(), 2);

    // Once a printer appears the same preview prints.
    QTemporaryDir dir;
    roteiro.pdfImpressora = dir.filePath("impresso.pdf");
    EXPECT_TRUE(janela.imprimir());
    EXPECT_EQ(paginasPdf(roteiro.pdfImpressora), 3);
}

TEST(Visualizacao, ConfiguracaoDaImpressoraValeParaAImpressao)
{
    Roteiro roteiro;
    QTemporaryDir dir;
    roteiro.pdfImpressora = dir.filePath("intervalo.pdf");
    // Setup asks for pages 2 to 3; a two-page PDF shows the setting carries over to imprimir.
    roteiro.aoConfigurar = [](QPrinter &p) {
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    };
    JanelaVisualizacao janela(tresPaginas(), nullptr, roteiro.interacoes());
    ASSERT_TRUE(janela.configurarImpressora());
    ASSERT_TRUE(janela.imprimir());
    EXPECT_EQ(paginasPdf(roteiro.pdfImpressora), 2);
    EXPECT_TRUE(roteiro.mensagens.isEmpty());
}

TEST(ImpressaoDireta, SemImpressoraDevolveAMensagem)
{
    Roteiro semImpressora;
    const Documento doc = tresPaginas();
    // imprimirDireto returns an error text, and an empty string on success.
    EXPECT_EQ(
        imprimirDireto(doc, nullptr, [&](QString &erro) { return semImpressora.criar(erro); }),
        "Nenhuma impressora instalada.");
    // An empty factory is expected to end with the same message, and a document with no pages gets
    // its own message.
    EXPECT_EQ(imprimirDireto(doc, nullptr, {}), "Nenhuma impressora instalada.");
    EXPECT_EQ(imprimirDireto(Documento{}, nullptr, {}),
              "O relatorio nao tem paginas para imprimir.");
}

TEST(ImpressaoDireta, ImprimeTodasAsPaginasUmaCopia)
{
    Roteiro roteiro;
    QTemporaryDir dir;
    roteiro.pdfImpressora = dir.filePath("direto.pdf");
    const Documento doc = tresPaginas();
    EXPECT_EQ(imprimirDireto(doc, nullptr, [&](QString &erro) { return roteiro.criar(erro); }),
              QString());
    EXPECT_EQ(paginasPdf(roteiro.pdfImpressora), 3);
}

TEST(ImpressaoDireta, ImpressoraPadraoDoSistemaSemImpressorasInstaladas)
{
    // Skipped on machines with printers, where impressoraPadrao would return one.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    QString erro;
    EXPECT_EQ(impressoraPadrao(erro), nullptr);
    EXPECT_EQ(erro, "Nenhuma impressora instalada.");
}
