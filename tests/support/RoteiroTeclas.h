#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Types a script the way a user does, each key to the widget that has the keyboard at that
// moment (QApplication::focusWidget()). Plain characters are typed; names in braces are keys:
// {Enter} {Tab} {Backtab} {Esc} {Space} {Ctrl+Enter} {Ctrl+A} {Ctrl+S} {Ctrl+N}.
//   Digitar("42{Enter}CAFE{Tab}{Ctrl+S}");
inline void Digitar(const QString &roteiro)
{
    const auto tecla = [](int codigo, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "nenhum widget com o teclado";
        QTest::keyClick(foco, static_cast<Qt::Key>(codigo), mod);
    };
    for (qsizetype i = 0; i < roteiro.size(); ++i) {
        if (roteiro[i] != QLatin1Char('{')) {
            QWidget *foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr) << "nenhum widget com o teclado";
            QTest::keyClicks(foco, QString(roteiro[i]));
            continue;
        }
        const qsizetype fim = roteiro.indexOf(QLatin1Char('}'), i);
        ASSERT_GT(fim, i) << roteiro.toStdString();
        const QString nome = roteiro.mid(i + 1, fim - i - 1);
        i = fim;
        const struct
        {
            const char *nome;
            int codigo;
            Qt::KeyboardModifiers mod;
        } teclas[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                      {"Tab", Qt::Key_Tab, Qt::NoModifier},
                      {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
                      {"Esc", Qt::Key_Escape, Qt::NoModifier},
                      {"Space", Qt::Key_Space, Qt::NoModifier},
                      {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
                      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
                      {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
                      {"Ctrl+N", Qt::Key_N, Qt::ControlModifier}};
        bool achou = false;
        for (const auto &t : teclas) {
            if (nome == QLatin1String(t.nome)) {
                tecla(t.codigo, t.mod);
                achou = true;
            }
        }
        ASSERT_TRUE(achou) << "tecla desconhecida: " << nome.toStdString();
    }
}

// A shown, active window: focus changes and keys behave as for a user.
inline void AtivarJanela(QWidget &w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}
