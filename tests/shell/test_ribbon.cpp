/*
 * Drives the main window's ribbon, its F2 and F3 keys and the calendar through Qt Test and
 * GoogleTest, each test on a fresh copy of the model database in a temporary folder. A Principal
 * points MIRTELO_DIR at that folder, logs in user ANA with a chosen access mask and owns a
 * scripted dialog service that records every message and screen shown. Tests set that service's
 * answers, chosen files or per-screen callbacks, then press ribbon buttons or keys. They read back
 * the records, the session, files and the database to see which screens opened, which gates asked
 * for authorization and what was written.
 */
#include "app/Calendario.h"
#include "app/FormConfCor.h"
#include "app/ImagemCentral.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Localizador.h"
#include "shell/Comandos.h"
#include "shell/Form1.h"
#include "shell/Ribbon.h"
#include "stock/FormMovEst2.h"
#include "support/BancoTeste.h"
#include "support/Esperar.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A main window logged in as a user with the given mask, on a fresh database.
struct Principal
{
    // The constructor points MIRTELO_DIR at this folder before copying the model database to
    // platform::caminho, so each test starts from its own database and leaves nothing behind when
    // the folder goes.
    QTemporaryDir pasta;
    // Holds the records the tests inspect and the answers they script (respostasMensagem,
    // arquivos, aoExibirTela); with nothing scripted, the tests below see questions declined, file
    // choices cancelled and the authorization screen cancelled.
    platform::DialogosRoteirizados dialogos;
    std::unique_ptr<shell::TForm1> janela;
    // The default 127 sets the seven low bits, 1 through 64, so every bit-gated command opens
    // directly; 0 clears them all and 127 & ~32 = 95 drops only bit 32.
    explicit Principal(int mascara = 127)
    {
        qputenv("MIRTELO_DIR", pasta.path().toUtf8());
        // Whatever number it is asked for, the injected localizer answers "nil" until restaurar in
        // the destructor.
        platform::Localizador::injetar([](int) { return QStringLiteral("nil"); });
        // Clearing the session first keeps a user, mask or server address left by an earlier test
        // out of this one.
        data::Sessao() = data::TSessao();
        QDir().mkpath(pasta.path() + QStringLiteral("/Estoque"));
        BancoTeste::copiarModelo(platform::caminho(platform::Arquivo::BancoDados));
        janela = std::make_unique<shell::TForm1>();
        janela->definirLogin([mascara](shell::TForm1 &) {
            // The name set here is the one the exit test later looks for in the logs table.
            data::Sessao().UsuarioLogado = QStringLiteral("ANA");
            data::Sessao().PermissoesUsuario = mascara;
        });
        // EXPECT, not ASSERT: an ASSERT needs a void function, so a failed Criar is reported and
        // the test carries on.
        EXPECT_TRUE(janela->Criar());
    }
    ~Principal()
    {
        // The window goes first, while the localizer, MIRTELO_DIR and session still hold the
        // test's values; then each is put back and the session cleared for the next test.
        janela.reset();
        platform::Localizador::restaurar();
        qunsetenv("MIRTELO_DIR");
        data::Sessao() = data::TSessao();
    }
    void clicar(const QString &aba, const QString &legenda)
    {
        QToolButton *b = janela->ribbon()->botao(aba, legenda);
        // An ASSERT inside a helper returns only from clicar, so a missing button fails the test
        // with its caption but the caller keeps running.
        ASSERT_NE(b, nullptr) << legenda.toStdString();
        b->click();
    }
    // Counts only records of type "tela" with this exact title, ignoring messages; two
    // authorization screens shown give 2.
    int telas(const QString &titulo) const
    {
        int n = 0;
        for (const auto &r : dialogos.registros)
            n += r.tipo == QLatin1String("tela") && r.titulo == titulo ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(Ribbon, AbasGruposELegendasComoNaTabela)
{
    Principal p;
    shell::TRibbon *r = p.janela->ribbon();
    QStringList abas;
    for (int i = 0; i < r->count(); ++i)
        abas << r->tabText(i);
    // Captions are compared as they stand, including the trailing space of "Relatórios ", which
    // every later lookup by tab repeats.
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Principal"), QStringLiteral("Rel Estoque"),
                                 QStringLiteral("Relatórios "), QStringLiteral("Cadastros"),
                                 QStringLiteral("Configuração")}));
    EXPECT_EQ(r->currentIndex(), 0);
    // Commands whose screens exist; the others appear with their screens.
    EXPECT_EQ(
        r->legendas(QStringLiteral("Configuração")),
        (QStringList{
            QStringLiteral("Configura Rede (IP Servidor)"), QStringLiteral("Aparencia do sistema"),
            QStringLiteral("Altera Imagem Central do Sistema"),
            QStringLiteral("Inicializar Arquivos"), QStringLiteral("Exporta  para Excel/CSV"),
            QStringLiteral("Configuraçao do Sistema"), QStringLiteral("Log do Sistema"),
            QStringLiteral(" Backup Restore"), QStringLiteral("Sair do Sistema")}));
    // The reports tab has two groups, the second with an empty name.
    EXPECT_EQ(r->grupos(QStringLiteral("Relatórios ")),
              (QStringList{QStringLiteral("Relatórios"), QString()}));
    const QStringList relatorios = r->legendas(QStringLiteral("Relatórios "));
    for (const char *legenda :
         {"Etiqueta Argoxs", "Etiquetas Cod Barra (Grandes)", "&Z-Etiquetas Cod Barra (Pequenas)",
          "Tabela de Venda", "Listagem de Fornecedor", "Listagem de Clientes",
          "Relatório validade produtos"})
        EXPECT_TRUE(relatorios.contains(QString::fromUtf8(legenda))) << legenda;
    EXPECT_EQ(relatorios.back(), QStringLiteral("Sair Sistema"));
    EXPECT_EQ(r->grupos(QStringLiteral("Configuração")),
              (QStringList{QStringLiteral("Configurações"), QStringLiteral("Sair")}));

    // Commands of the table, found by tab and caption, with their gates.
    const auto comando = [](const QString &aba, const QString &legenda) {
        // Looks in the command table itself rather than the ribbon, so Bit, Portao and Recusa can
        // be checked; a miss records a failure and yields a default ComandoRibbon.
        for (const auto &c : shell::TabelaComandos())
            if (c.Aba == aba && c.Legenda == legenda)
                return c;
        ADD_FAILURE() << legenda.toStdString();
        return shell::ComandoRibbon{};
    };
    EXPECT_EQ(comando(QStringLiteral("Rel Estoque"), QStringLiteral("Estoque  por Fornecedor")).Bit,
              4);
    EXPECT_EQ(comando(QStringLiteral("Rel Estoque"), QStringLiteral(" Saida  Centro de Custo")).Bit,
              4);
    EXPECT_EQ(comando(QStringLiteral("Cadastros"), QStringLiteral("Grupo  Categorias")).Bit, 16);
    EXPECT_EQ(comando(QStringLiteral("Cadastros"), QStringLiteral("Manutenção de Senhas")).Portao,
              acesso::Portao::Master);
    const auto limpa =
        comando(QStringLiteral("Configuração"), QStringLiteral("Inicializar Arquivos"));
    EXPECT_EQ(limpa.Portao, acesso::Portao::Autorizador);
    // This refusal text ends with a space, unlike the plain "Acesso não autorizado", which lets
    // the gate test tell the two messages apart.
    EXPECT_EQ(
        comando(QStringLiteral("Configuração"), QStringLiteral("Configuraçao do Sistema")).Recusa,
        QStringLiteral("Acesso não autorizado "));
    EXPECT_EQ(comando(QStringLiteral("Principal"), QStringLiteral("Ficha do Produto")).Bit, 8);
    // The NF-e import sits beside the movement screen that opens the incoming invoice, behind
    // the same access bit.
    EXPECT_EQ(comando(QStringLiteral("Principal"), QStringLiteral("Importar NF-e")).Bit, 2);
    const QStringList principal = r->legendas(QStringLiteral("Principal"));
    // The import must sit exactly one place after the movement command on the Principal tab.
    EXPECT_EQ(principal.indexOf(QStringLiteral("Importar NF-e")),
              principal.indexOf(QStringLiteral("Movimenta Estoque (Ent/Sai)")) + 1);
}

TEST(Ribbon, SairBackupERedeSemServidor)
{
    Principal p;
    p.janela->show();
    p.clicar(QStringLiteral("Configuração"), QStringLiteral(" Backup Restore"));
    // The message, then the offer to open the backup application (declined here).
    ASSERT_EQ(p.dialogos.registros.size(), 2u);
    EXPECT_TRUE(p.dialogos.registros[1].texto.startsWith(
        QStringLiteral("Abrir o aplicativo de backup agora?")));
    EXPECT_TRUE(p.janela->isVisible());
    // Accepted where the application is not installed beside the program: said so, and the
    // program stays open.
    p.dialogos.respostasMensagem = {QStringLiteral("S"), QStringLiteral("S")};
    p.clicar(QStringLiteral("Configuração"), QStringLiteral(" Backup Restore"));
    ASSERT_EQ(p.dialogos.registros.size(), 5u);
    EXPECT_TRUE(p.dialogos.registros[4].texto.contains(QStringLiteral("não foi encontrado")));
    EXPECT_TRUE(p.janela->isVisible());
    EXPECT_EQ(p.dialogos.registros[0].titulo, QStringLiteral("Backup do Sistema"));
    EXPECT_EQ(p.dialogos.registros[0].texto,
              QStringLiteral(
                  "Utilize o Aplicativo instalado\r\njunto com o programa\r\npara fazer o Backup e "
                  "restauração\r\nda base de dados"));
    // The fresh session has no ServidorBanco, so the network setup is refused before its screen;
    // once an address is set it opens once.
    p.clicar(QStringLiteral("Configuração"), QStringLiteral("Configura Rede (IP Servidor)"));
    EXPECT_EQ(p.dialogos.registros.back().texto, QStringLiteral("Acesso não autorizado"));
    EXPECT_EQ(p.telas(QStringLiteral("Configuração de rede")), 0);

    data::Sessao().ServidorBanco = QStringLiteral("192.168.0.5");
    p.clicar(QStringLiteral("Configuração"), QStringLiteral("Configura Rede (IP Servidor)"));
    EXPECT_EQ(p.telas(QStringLiteral("Configuração de rede")), 1);

    // Leaving hides the window and writes exactly one exit row in logs for ANA.
    p.clicar(QStringLiteral("Cadastros"), QStringLiteral("Sair Sistema"));
    EXPECT_FALSE(p.janela->isVisible());
    EXPECT_EQ(
        BancoTeste::contar(
            platform::caminho(platform::Arquivo::BancoDados),
            QStringLiteral("select count(*) from logs where historico = 'Saiu do sistema nessa "
                           "data e hora' and usuario = 'ANA'")),
        1);
}

TEST(Ribbon, ImagemCentralEscolhidaFicaGravada)
{
    Principal p;
    const QString imagem = p.pasta.path() + QStringLiteral("/logo.png");
    QImage(40, 20, QImage::Format_RGB32).save(imagem);
    p.clicar(QStringLiteral("Configuração"), QStringLiteral("Altera Imagem Central do Sistema"));
    // No file is scripted, so the choice is cancelled and TempLogo is not written.
    EXPECT_FALSE(QFile::exists(platform::caminho(platform::Arquivo::TempLogo))); // cancelled
    p.dialogos.arquivos.push_back(imagem);
    p.clicar(QStringLiteral("Configuração"), QStringLiteral("Altera Imagem Central do Sistema"));
    QFile f(platform::caminho(platform::Arquivo::TempLogo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // TempLogo holds the chosen path as text; trimmed drops any line break around it.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), imagem);
    EXPECT_FALSE(p.janela->imagemCentral()->imagem().isNull());
}

TEST(Ribbon, F3AbreUmCalendarioSo)
{
    Principal p;
    p.janela->show();
    // Runs while the calendar is shown and presses F3 on it; a count of 1 afterwards shows that
    // the nested press opened no second calendar. Accepting closes it.
    p.dialogos.aoExibirTela = [&](QDialog &tela) {
        // F3 again while the calendar is open.
        QTest::keyClick(&tela, Qt::Key_F3);
        QCoreApplication::processEvents();
        return int(QDialog::Accepted);
    };
    QTest::keyClick(p.janela->ribbon(), Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.telas(QStringLiteral("Calendario Mirtelo")), 1);
    // Closing leaves FlagCalendario empty, and the next F3 opens a new calendar, raising the count
    // to 2.
    EXPECT_TRUE(data::Sessao().FlagCalendario.isEmpty());
    QTest::keyClick(p.janela->ribbon(), Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.telas(QStringLiteral("Calendario Mirtelo")), 2);
}

TEST(Calendario, TituloEmPortuguesEMesesVizinhos)
{
    EXPECT_EQ(app::TFormCalender::TituloMes(2026, 3), QStringLiteral("março, 2026"));
    app::TFormCalender c;
    EXPECT_EQ(c.calendario()->firstDayOfWeek(), Qt::Sunday);
    // Next from December 2026 crosses into January 2027; two steps back from there land on
    // November 2026.
    c.calendario()->setCurrentPage(2026, 12);
    c.botaoProximo()->click();
    EXPECT_EQ(c.rotuloTitulo()->text(), QStringLiteral("janeiro, 2027"));
    c.botaoAnterior()->click();
    c.botaoAnterior()->click();
    EXPECT_EQ(c.rotuloTitulo()->text(), QStringLiteral("novembro, 2026"));
}

TEST(Ribbon, ComandosComPortaoPedemAutorizacao)
{
    // With no bit set, bit-gated commands go to the authorization screen, which the script
    // cancels.
    Principal p(0); // a user without any access bit
    // The scripted supervisor cancels every authorization.
    p.clicar(QStringLiteral("Cadastros"), QStringLiteral("Cadastro produtos"));
    EXPECT_EQ(p.telas(QStringLiteral("Autorização de acesso")), 1);
    EXPECT_EQ(p.telas(QStringLiteral("Cadastro de produtos")), 0);
    // The cancelled authorization ends in the refusal message, and no product screen is shown.
    EXPECT_EQ(p.dialogos.registros.back().texto, QStringLiteral("Acesso não autorizado"));
    p.clicar(QStringLiteral("Configuração"), QStringLiteral("Configuraçao do Sistema"));
    EXPECT_EQ(p.dialogos.registros.back().texto, QStringLiteral("Acesso não autorizado "));
    // Commands without a gate open directly.
    p.clicar(QStringLiteral("Cadastros"), QStringLiteral("Cadastro da empresa"));
    // The system configuration also asked for authorization (count 2); the company registry opens
    // without a third, its own screen being the last record.
    EXPECT_EQ(p.telas(QStringLiteral("Autorização de acesso")), 2);
    EXPECT_EQ(p.dialogos.registros.back().tipo, QStringLiteral("tela"));
}

// Every command of the table is on the ribbon. Each screen command opens its screen and
// nothing else: directly for a user with every access bit when the gate is a bit or none (the
// network setup has its own gate), after the authorization screen (cancelled here) otherwise.
TEST(Ribbon, CadaComandoDaTabelaAbreSuaTela)
{
    Principal p;
    int telas = 0;
    for (const auto &c : shell::TabelaComandos()) {
        SCOPED_TRACE(c.Legenda.toStdString());
        EXPECT_TRUE(shell::AbridorDe(c.Tela)) << c.Tela.toStdString();
        ASSERT_NE(p.janela->ribbon()->botao(c.Aba, c.Legenda), nullptr);
        // Only TForm screens are clicked; the network setup is left out because it is refused
        // while no server address is set.
        if (!c.Tela.startsWith(QLatin1String("TForm")) || c.Tela == QLatin1String("TFormSetupRede"))
            continue;
        p.dialogos.registros.clear();
        p.clicar(c.Aba, c.Legenda);
        // Bit or free gate: one record, the screen itself, since the mask has every bit. Master or
        // Autorizador: the authorization screen, cancelled, then the refusal.
        ASSERT_EQ(p.dialogos.registros.size(),
                  c.Portao == acesso::Portao::Bit || c.Portao == acesso::Portao::Livre ? 1u : 2u);
        EXPECT_EQ(p.dialogos.registros[0].tipo, QStringLiteral("tela"));
        if (c.Portao == acesso::Portao::Master || c.Portao == acesso::Portao::Autorizador)
            EXPECT_EQ(p.dialogos.registros[0].titulo, QStringLiteral("Autorização de acesso"));
        else
            EXPECT_NE(p.dialogos.registros[0].titulo, QStringLiteral("Autorização de acesso"));
        // No record of any command may be of type "erro".
        for (const auto &r : p.dialogos.registros)
            EXPECT_NE(r.tipo, QStringLiteral("erro")) << r.texto.toStdString();
        ++telas;
    }
    // Keeps the loop from passing while skipping most of the table.
    EXPECT_GE(telas, 30);
}

// F2 with no calculator installed tells the user which programs the system looks for.
TEST(Ribbon, F2SemCalculadoraDizQualProcura)
{
    Principal p;
    QTemporaryDir semProgramas;
    // PATH is restored before the ASSERT, since an early return would leave it pointing at the
    // empty folder for the later tests.
    const QByteArray caminhos = qgetenv("PATH");
    qputenv("PATH", semProgramas.path().toUtf8());
    QTest::keyClick(p.janela->ribbon(), Qt::Key_F2);
    const auto avisou =
        teste::esperarQue([&] { return !p.dialogos.registros.empty(); }, 5000, "a message");
    qputenv("PATH", caminhos);
    ASSERT_TRUE(avisou);
    const auto &r = p.dialogos.registros.front();
    EXPECT_EQ(r.tipo, QStringLiteral("mensagem"));
    EXPECT_EQ(r.titulo, QStringLiteral("Calculadora"));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("galculator"))) << r.texto.toStdString();
}

// The calculator lives on by itself and must not keep the database file open: the program
// (or the backup application) could not open it again while the calculator runs.
TEST(Ribbon, F2AbreACalculadoraSemOArquivoDoBanco)
{
    Principal p;
    QTemporaryDir programas;
    const QString saida = programas.path() + QStringLiteral("/abertos.txt");
    const QString script = programas.path() + QStringLiteral("/galculator");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script lists its own open descriptors into a .tmp file and then renames it, so the
        // output file appears only when complete and the wait below never reads half a listing.
        f.write("#!/bin/sh\nls -l /proc/$$/fd > \"$MIRTELO_TESTE_SAIDA.tmp\"\n"
                "mv \"$MIRTELO_TESTE_SAIDA.tmp\" \"$MIRTELO_TESTE_SAIDA\"\n");
    }
    // Owner read and execute only; without the execute bit the fake calculator could not be run.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray caminhos = qgetenv("PATH");
    // The fake galculator comes first in PATH, and /usr/bin and /bin stay so the script finds ls
    // and mv.
    qputenv("PATH", programas.path().toUtf8() + ":/usr/bin:/bin");
    qputenv("MIRTELO_TESTE_SAIDA", saida.toUtf8());
    QTest::keyClick(p.janela->ribbon(), Qt::Key_F2);
    const auto abriu =
        teste::esperarQue([&] { return QFile::exists(saida); }, 10000, "the calculator's file");
    qputenv("PATH", caminhos);
    qunsetenv("MIRTELO_TESTE_SAIDA");
    ASSERT_TRUE(abriu);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString abertos = QString::fromLocal8Bit(f.readAll());
    // The listing of the calculator's descriptors must not contain this name.
    EXPECT_FALSE(abertos.contains(QStringLiteral("ESTFBMIRT26"))) << abertos.toStdString();
    // A calculator was found, so no message was shown.
    EXPECT_TRUE(p.dialogos.registros.empty());
}

// A new theme reaches the main window's background at once, not at the next start.
TEST(Ribbon, TemaNovoPintaOFundoDaJanelaNaHora)
{
    Principal p;
    // Only the colour screen is driven: palette 4 is chosen, applied and saved, and its result
    // returned; any other screen is rejected.
    p.dialogos.aoExibirTela = [](QDialog &d) {
        auto *tela = qobject_cast<app::TFormConfCor *>(&d);
        if (!tela)
            return int(QDialog::Rejected);
        tela->escolherPaleta(4); // "Laranja Queimado"
        tela->AplicarESalvar();
        return tela->result();
    };
    p.clicar(QStringLiteral("Configuração"), QStringLiteral("Aparencia do sistema"));
    // The same colour must be in the central image's palette and, as its name() text, in the
    // window's style sheet.
    const QColor fundo(252, 226, 204);
    EXPECT_EQ(p.janela->imagemCentral()->palette().color(QPalette::Window), fundo);
    EXPECT_TRUE(p.janela->styleSheet().contains(fundo.name()))
        << p.janela->styleSheet().toStdString();
}

TEST(Ribbon, MovimentoAbreAsNotasFiscais)
{
    Principal p;
    bool botoes = false;
    p.dialogos.aoExibirTela = [&](QDialog &d) {
        if (auto *m = qobject_cast<estoque::TFormMovEst2 *>(&d)) {
            // Both invoice buttons must be visible on the movement screen before they are clicked.
            botoes = !m->BotaoNFEntrada->isHidden() && !m->BotaoNFSaida->isHidden();
            m->BotaoNFEntrada->click();
            m->BotaoNFSaida->click();
        }
        return int(QDialog::Rejected);
    };
    p.clicar(QStringLiteral("Principal"), QStringLiteral("Movimenta Estoque (Ent/Sai)"));
    EXPECT_TRUE(botoes);
    // Each invoice button opened its own screen exactly once.
    EXPECT_EQ(p.telas(QStringLiteral("Entrada de notas fiscais")), 1);
    EXPECT_EQ(p.telas(QStringLiteral("Saida de notas fiscais")), 1);
}

TEST(Ribbon, ComposicaoInventarioContagemETabelaDeVendaAbremSuasTelas)
{
    // 95 keeps every bit but 32, so only the composition is gated here.
    Principal p(127 & ~32); // without the kits bit: the composition asks for an authorization
    p.clicar(QStringLiteral("Principal"), QStringLiteral("Composição de Produto"));
    EXPECT_EQ(p.telas(QStringLiteral("Autorização de acesso")), 1);
    EXPECT_EQ(p.telas(QStringLiteral(".: Composição de Custo :.")), 0);
    const std::pair<QString, QString> livres[] = {
        {QStringLiteral("Inventário"), QStringLiteral("TFormInve")},
        {QStringLiteral("Contar Estoque"), QStringLiteral("TFormContar")},
        {QStringLiteral("Tabela de Venda"), QStringLiteral("TFormVenda")}};
    for (const auto &[legenda, tela] : livres) {
        p.dialogos.registros.clear();
        // The sales table sits on the reports tab, the other two on the stock reports tab.
        const QString aba = tela == QLatin1String("TFormVenda") ? QStringLiteral("Relatórios ")
                                                                : QStringLiteral("Rel Estoque");
        p.clicar(aba, legenda);
        ASSERT_EQ(p.dialogos.registros.size(), 1u) << legenda.toStdString();
        // For these commands the single record's text is the screen's class name.
        EXPECT_EQ(p.dialogos.registros.back().texto, tela);
    }
    // A second environment with the full mask, its own folder, database and fresh session; here
    // the composition opens its screen directly.
    Principal comKits;
    comKits.clicar(QStringLiteral("Principal"), QStringLiteral("Composição de Produto"));
    EXPECT_EQ(comKits.telas(QStringLiteral(".: Composição de Custo :.")), 1);
}
