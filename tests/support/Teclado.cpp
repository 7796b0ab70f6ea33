/*
 * Implements the keyboard script player declared in Teclado.h. Teclar scans the script for names
 * in braces; it types the plain text before each name character by character, then sends that
 * name's key with its modifiers. Every key goes to the widget that has the focus at that moment,
 * looked up again for each character. A missing focus widget returns false at once. An unknown key
 * name ends the whole process.
 */
#include "support/Teclado.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <map>
#include <utility>

namespace {

// Returns false without sending anything, so that Teclar stops at the first key that has nowhere
// to go.
bool clicar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return false;
    QTest::keyClick(foco, tecla, mods);
    return true;
}

} // namespace

bool Teclar(const QString &roteiro)
{
    // Built once per process; the lookup is exact and case-sensitive.
    static const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> nomes{
        {QStringLiteral("Enter"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},
        {QStringLiteral("Shift+Tab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
        {QStringLiteral("Esc"), {Qt::Key_Escape, Qt::NoModifier}},
        {QStringLiteral("Del"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("Backspace"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("Ctrl+Enter"), {Qt::Key_Return, Qt::ControlModifier}},
        {QStringLiteral("Down"), {Qt::Key_Down, Qt::NoModifier}},
        {QStringLiteral("Up"), {Qt::Key_Up, Qt::NoModifier}},
        {QStringLiteral("Ctrl+A"), {Qt::Key_A, Qt::ControlModifier}},
        {QStringLiteral("Ctrl+N"), {Qt::Key_N, Qt::ControlModifier}},
        {QStringLiteral("Ctrl+S"), {Qt::Key_S, Qt::ControlModifier}},
        {QStringLiteral("Ctrl+L"), {Qt::Key_L, Qt::ControlModifier}},
    };
    // [^}]+ needs at least one character, so "{}" is not a key: it is typed as the two plain
    // characters.
    static const QRegularExpression tecla(QStringLiteral("\\{([^}]+)\\}"));
    qsizetype pos = 0;
    const auto digitar = [](const QString &texto) {
        for (const QChar c : texto) {
            QWidget *foco = QApplication::focusWidget();
            if (!foco)
                return false;
            // An ASCII character goes through keyClick(char), which QTest maps to a key code. Any
            // other character, such as 'Ç', goes with Key_unknown and carries the character as its
            // text.
            if (c.unicode() < 128)
                QTest::keyClick(foco, c.toLatin1());
            else // a letter without a key of its own comes as the text of a key
                QTest::sendKeyEvent(QTest::Click, foco, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        return true;
    };
    for (auto it = tecla.globalMatch(roteiro); it.hasNext();) {
        const auto m = it.next();
        if (!digitar(roteiro.mid(pos, m.capturedStart() - pos)))
            return false;
        const auto nome = nomes.find(m.captured(1));
        // qFatal aborts the whole test process, not just the current test.
        if (nome == nomes.end())
            qFatal("tecla desconhecida no roteiro: %s", qPrintable(m.captured(1)));
        if (!clicar(nome->second.first, nome->second.second))
            return false;
        // The next run of plain text begins right after the closing brace.
        pos = m.capturedEnd();
    }
    // Types the text after the last name. A script with no braces is typed entirely here.
    return digitar(roteiro.mid(pos));
}

bool MostrarAtiva(QWidget *janela)
{
    janela->show();
    janela->activateWindow();
    // Returns false if the window does not become active within QTest's default timeout. janela
    // must not be null.
    return QTest::qWaitForWindowActive(janela);
}
