/*
 * Installs Qt's Brazilian-Portuguese translator at most once per application, taking the first
 * folder in pastasTraducoesQt that has one.
 */
#include "platform/Traducoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace platform {

QStringList pastasTraducoesQt()
{
    const QString programa = QCoreApplication::applicationDirPath();
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            programa + QStringLiteral("/translations"),
            programa + QStringLiteral("/../share/mirtelo/translations")};
}

QString CarregarTraducoesQt()
{
    // Owned by the application object: gone with it.
    static QPointer<QTranslator> traducao;
    // An installed translator is reused, so a later call loads nothing and answers the same file.
    if (traducao)
        return traducao->filePath();
    auto *nova = new QTranslator(QCoreApplication::instance());
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const QString &pasta : pastasTraducoesQt()) {
        if (nova->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            QCoreApplication::installTranslator(nova);
            traducao = nova;
            return nova->filePath();
        }
    }
    // When nothing is found the translator is discarded, and a later call searches again.
    delete nova;
    return {};
}

} // namespace platform
