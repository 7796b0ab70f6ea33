/*
 * Tests TFormMensagem, the program's message dialog. Its look comes from the title text, a type of
 * "1" (one OK button) or "2" (Sim and Não), and an optional highlight. Its answer is "S" or "N",
 * fixed by the first key, button or close that reaches it. LimparTexto tidies the message before
 * display, and long text gets a scroll bar and a capped height. DialogosApp routes the program's
 * questions and messages through this dialog and gives the keyboard back to the screen beneath.
 */
#include "app/DialogosApp.h"
#include "app/FormMensagem.h"
#include "support/Esperar.h"

#include <QApplication>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using app::TFormMensagem;
using app::TTipoMensagemVisual;

TEST(FormMensagem, AparenciaPeloTituloEDestaque)
{
    const struct
    {
        const char *titulo;
        const char *tipo;
        const char *destaque;
        const char *glifo;
        const char *subtitulo;
    } casos[] = {
        {"Aviso", "1", "", "i", "Informação do sistema."},
        {"Erro ao gravar", "1", "", "!", "Esta mensagem requer sua atenção."},
        {"Excluir", "2", "", "?", "Revise as informações antes de continuar."},
        {"Atenção", "1", "", "!", "Esta mensagem requer sua atenção."},
        {"ATENCAO", "2", "", "!", "Esta mensagem requer sua atenção."},
        {"Backup", "1", "1", "!", "Esta mensagem requer sua atenção."},
        {"Cadastro concluído", "1", "", "✓", "Operação concluída."},
        {"Salvo", "1", "com sucesso", "✓", "Operação concluída."},
    };
    for (const auto &c : casos) {
        TFormMensagem f(QString::fromUtf8(c.titulo), QStringLiteral("texto"),
                        QString::fromLatin1(c.tipo), QString::fromUtf8(c.destaque));
        EXPECT_EQ(TFormMensagem::Glifo(f.visual()), QString::fromUtf8(c.glifo)) << c.titulo;
        EXPECT_EQ(f.rotuloSubtitulo()->text(), QString::fromUtf8(c.subtitulo)) << c.titulo;
    }
    TFormMensagem aviso(QStringLiteral("Aviso"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_EQ(aviso.botaoPrimeiro()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(aviso.botaoSegundo()->isHidden());
    TFormMensagem excluir(QStringLiteral("Excluir"), QStringLiteral("x"), QStringLiteral("2"));
    EXPECT_EQ(excluir.botaoPrimeiro()->text(), QStringLiteral("Sim"));
    EXPECT_EQ(excluir.botaoSegundo()->text(), QStringLiteral("Não"));
    EXPECT_FALSE(excluir.botaoSegundo()->isHidden());
    // A blank title becomes "Mensagem", and a null text is shown as a single space.
    TFormMensagem semTitulo(QStringLiteral("  "), QString(), QStringLiteral("1"));
    EXPECT_EQ(semTitulo.rotuloTitulo()->text(), QStringLiteral("Mensagem"));
    EXPECT_EQ(semTitulo.memo()->toPlainText(), QStringLiteral(" "));
}

TEST(FormMensagem, LimpezaDoTexto)
{
    // Pipe marks, surrounding spaces and trailing blank lines go, so "|linha 1|\r\n\r\n\r\n"
    // leaves "linha 1"; an inner blank line survives, giving "a\n\nb".
    EXPECT_EQ(TFormMensagem::LimparTexto(QStringLiteral("|linha 1|\r\n\r\n\r\n")),
              QStringLiteral("linha 1"));
    EXPECT_EQ(TFormMensagem::LimparTexto(QStringLiteral("\n  || a |  \n\n b|\n ")),
              QStringLiteral("a\n\nb"));
    // Text that cleans to nothing is shown as a single space, as for a null text.
    EXPECT_EQ(TFormMensagem::LimparTexto(QStringLiteral("\r\n \r\n")), QStringLiteral(" "));
}

TEST(FormMensagem, RespostasDeTeclasEBotoes)
{
    const struct
    {
        const char *tipo;
        int tecla; // 0: press the second button; -1: close the window
        const char *resposta;
    } casos[] = {
        {"1", Qt::Key_Escape, "S"},
        {"2", Qt::Key_Escape, "N"},
        {"2", Qt::Key_Return, "S"},
        {"1", Qt::Key_Enter, "S"},
        {"2", 0, "N"},
        {"2", -1, "N"},
        {"1", -1, "S"},
    };
    for (const auto &c : casos) {
        TFormMensagem f(QStringLiteral("Pergunta"), QStringLiteral("Continuar?"),
                        QString::fromLatin1(c.tipo));
        f.show();
        if (c.tecla > 0)
            QTest::keyClick(f.memo(), static_cast<Qt::Key>(c.tecla));
        else if (c.tecla == 0)
            f.botaoSegundo()->click();
        else
            f.close();
        EXPECT_EQ(f.resposta(), QString::fromLatin1(c.resposta)) << c.tipo << " " << c.tecla;
        EXPECT_FALSE(f.isVisible());
    }
    // Only the first answer counts.
    TFormMensagem f(QStringLiteral("Excluir"), QStringLiteral("x"), QStringLiteral("2"));
    f.show();
    f.botaoPrimeiro()->click();
    f.botaoSegundo()->click();
    EXPECT_EQ(f.resposta(), QStringLiteral("S"));
}

TEST(FormMensagem, TextoLongoGanhaBarraDeRolagemEAlturaLimitada)
{
    TFormMensagem curta(QStringLiteral("Aviso"), QStringLiteral("Uma linha."), QStringLiteral("1"));
    EXPECT_FALSE(curta.barraDeRolagem());
    // One line keeps the text area at 64 pixels with no scroll bar; 80 lines turn the scroll bar
    // always on and cap the height at 300.
    EXPECT_EQ(curta.memo()->height(), 64);
    QStringList linhas;
    for (int i = 0; i < 80; ++i)
        linhas << QStringLiteral("Linha %1 de um texto muito comprido para caber na janela").arg(i);
    TFormMensagem longa(QStringLiteral("Aviso"), linhas.join(QLatin1Char('\n')),
                        QStringLiteral("1"));
    EXPECT_TRUE(longa.barraDeRolagem());
    EXPECT_LE(longa.memo()->height(), 300);
    EXPECT_EQ(longa.memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// The program's yes/no questions use the system message dialog, not Qt's English box; its two
// buttons answer Yes and No.
TEST(FormMensagem, PerguntasDoProgramaUsamODialogoDoSistema)
{
    app::DialogosApp dialogos;
    for (const bool sim : {true, false}) {
        QString titulo;
        // pergunta blocks in the dialog's own event loop, so this zero-delay timer runs while the
        // dialog is up and answers it from inside.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *m = qobject_cast<TFormMensagem *>(modal);
            if (!m) {
                ADD_FAILURE() << "the question was not the system message dialog";
                if (auto *outro = qobject_cast<QDialog *>(modal))
                    outro->reject(); // never leave the test blocked on it
                return;
            }
            titulo = m->rotuloTitulo()->text();
            EXPECT_EQ(m->botaoPrimeiro()->text(), QStringLiteral("Sim"));
            EXPECT_EQ(m->botaoSegundo()->text(), QStringLiteral("Não"));
            (sim ? m->botaoPrimeiro() : m->botaoSegundo())->click();
        });
        const auto resposta =
            dialogos.pergunta(QStringLiteral("Excluir"), QStringLiteral("Apagar?"),
                              QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(titulo, QStringLiteral("Excluir"));
        EXPECT_EQ(resposta, sim ? QMessageBox::Yes : QMessageBox::No);
    }
}

// Once a message closes, the screen under it has the keyboard again, in the field it had.
TEST(FormMensagem, TelaDeBaixoRecebeOTecladoDeVolta)
{
    app::DialogosApp dialogos;
    QDialog tela;
    auto *campo = new QLineEdit(&tela);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    campo->setFocus();
    QTimer::singleShot(0, [] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            modal->accept();
    });
    dialogos.mostrarMensagem(QStringLiteral("Aviso"), QStringLiteral("Gravado."),
                             QStringLiteral("1"), QString());
    // Activation arrives through the event loop after the message closes, so the window is waited
    // for rather than checked once; focus then has to be back on the same field.
    ESPERAR_IGUAL(QApplication::activeWindow(), static_cast<QWidget *>(&tela), 2000);
    EXPECT_EQ(QApplication::focusWidget(), campo);
}
