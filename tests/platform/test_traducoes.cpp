/*
 * Loads Qt's own pt_BR translations and checks that texts from Qt's file dialog and platform theme
 * come back in Portuguese.
 */
#include "platform/Traducoes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt's own dialogs (the report's save dialog, the buttons of message boxes) speak Portuguese.
TEST(Traducoes, DialogosDoQtEmPortugues)
{
    ASSERT_FALSE(platform::CarregarTraducoesQt().isEmpty())
        << "Qt's pt_BR translations not found (qt6-translations-l10n)";
    const struct
    {
        const char *contexto;
        const char *original;
    } textos[] = {{"QFileDialog", "Look in:"},
                  {"QFileDialog", "File &name:"},
                  {"QPlatformTheme", "Cancel"},
                  {"QPlatformTheme", "&Yes"}};
    for (const auto &t : textos) {
        const QString traduzido = QCoreApplication::translate(t.contexto, t.original);
        // Each text must differ from its English source, so a context with no translation fails
        // here.
        EXPECT_NE(traduzido, QString::fromLatin1(t.original)) << t.contexto << " " << t.original;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}
