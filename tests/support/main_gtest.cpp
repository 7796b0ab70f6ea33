#include "data/Senhas.h"

#include <QApplication>

#include <gtest/gtest.h>

// Tests may build widgets (offscreen), so a QApplication exists for the whole run.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    data::UsarCustoMinimoDeSenha();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
