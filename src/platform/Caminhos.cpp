/*
 * Builds every on-disk path from one root: the MIRTELO_DIR variable when it is set, and otherwise
 * a default for each platform. It also maps stored Windows-style paths under the fixed c:/mirtelo
 * root onto that root.
 */
#include "platform/Caminhos.h"

#include <QDir>
#include <QStringList>

namespace platform {

QString raiz()
{
#ifdef Q_OS_WIN
    const QString padrao = QStringLiteral("C:/Mirtelo");
#else
    const QString padrao = QDir::homePath() + QStringLiteral("/Mirtelo");
#endif
    const QString env = qEnvironmentVariable("MIRTELO_DIR");
    // cleanPath drops any trailing slash and unifies separators, so caminho can add exactly one
    // slash.
    return QDir::cleanPath(env.isEmpty() ? padrao : env);
}

static QString relativo(Arquivo arquivo)
{
    switch (arquivo) {
    case Arquivo::BancoDados:
        return QStringLiteral("Estoque/ESTFBMIRT26.FDB");
    case Arquivo::SetupRede:
        return QStringLiteral("Estoque/SetupRede.ini");
    case Arquivo::TempLogo:
        return QStringLiteral("Estoque/templogo.ini");
    case Arquivo::SenhaServidor:
        return QStringLiteral("Estoque/SenhaServidor.ini");
    case Arquivo::PastaEstoque:
        return QStringLiteral("Estoque");
    case Arquivo::PastaImagens:
        return QStringLiteral("Estoque/imagens");
    case Arquivo::PastaEtiquetas:
        return QStringLiteral("fqiro");
    case Arquivo::Etiqueta1:
        return QStringLiteral("fqiro/etiqueta1.ini");
    case Arquivo::Etiqueta2:
        return QStringLiteral("fqiro/etiqueta2.ini");
    case Arquivo::ValorEtiqueta:
        return QStringLiteral("Estoque/ValorEtiqueta.ini");
    case Arquivo::ListaProdutos:
        return QStringLiteral("listProduto.csv");
    case Arquivo::ListaFornecedores:
        return QStringLiteral("listFornecedor.csv");
    }
    // A value that matches no case gives an empty relative part, so caminho returns the root
    // followed by a slash.
    return {};
}

QString caminho(Arquivo arquivo)
{
    return raiz() + QLatin1Char('/') + relativo(arquivo);
}

QString resolverCaminhoWindows(const QString &caminhoWindows)
{
    QString p = caminhoWindows.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The prefix is compared without regard to case after backslashes become slashes, so
    // "C:\MIRTELO\..." and "c:/mirtelo/..." both match. Other paths come back only trimmed and
    // with forward slashes.
    static const QString prefixo = QStringLiteral("c:/mirtelo");
    if (!p.startsWith(prefixo, Qt::CaseInsensitive))
        return p;
    // Empty parts are skipped, so doubled or trailing slashes vanish.
    QStringList partes = p.mid(prefixo.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Known names keep one spelling; anything else (a product picture's code) is kept as written.
    static const QStringList conhecidos = {
        QStringLiteral("Estoque"),         QStringLiteral("imagens"),
        QStringLiteral("fqiro"),           QStringLiteral("ESTFBMIRT26.FDB"),
        QStringLiteral("SetupRede.ini"),   QStringLiteral("templogo.ini"),
        QStringLiteral("etiqueta1.ini"),   QStringLiteral("etiqueta2.ini"),
        QStringLiteral("listProduto.csv"), QStringLiteral("listFornecedor.csv")};
    // For example, "C:\MIRTELO\estoque\TEMPLOGO.INI" becomes the root followed by
    // "/Estoque/templogo.ini", while a part such as a picture's code keeps its own case. This
    // matters wherever file names are case-sensitive.
    for (QString &parte : partes) {
        for (const QString &nome : conhecidos) {
            if (parte.compare(nome, Qt::CaseInsensitive) == 0) {
                parte = nome;
                break;
            }
        }
    }
    // With no parts left, as for "c:\mirtelo" alone, the result is just the root.
    return raiz() +
           (partes.isEmpty() ? QString() : QLatin1Char('/') + partes.join(QLatin1Char('/')));
}

} // namespace platform
