#include "data/Conexao.h"

#include "platform/Caminhos.h"

#include <QFile>
#include <QTextStream>

namespace data {

DecisaoConexao DecidirConexao(const QString &respostaPln,
                              const std::optional<QStringList> &linhasSetupRede,
                              const QString &caminhoBanco)
{
    QString servidor = respostaPln;
    QString copia = respostaPln;
    if (copia.trimmed() == QLatin1String("nil") || copia.trimmed().size() < 6)
        copia.clear();
    if (linhasSetupRede && !copia.isEmpty() && !linhasSetupRede->isEmpty()
        && !linhasSetupRede->first().trimmed().isEmpty())
        servidor = linhasSetupRede->first();
    if (servidor.trimmed().size() < 8)
        servidor.clear();
    if (!servidor.isEmpty() && !servidor.trimmed().at(0).isDigit())
        servidor.clear();

    DecisaoConexao d;
    d.ServidorBanco = servidor.trimmed();
    d.Embutido = d.ServidorBanco.isEmpty();
    d.StringBanco = d.Embutido ? caminhoBanco : d.ServidorBanco + QLatin1Char(':') + caminhoBanco;
    return d;
}

std::optional<QString> NormalizarIPv4(const QString &texto)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('.'));
    if (partes.size() != 4)
        return std::nullopt;
    QStringList numeros;
    for (const QString &parte : partes) {
        if (parte.isEmpty())
            return std::nullopt;
        for (const QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        bool ok = false;
        const int n = parte.toInt(&ok);
        if (!ok || n > 255)
            return std::nullopt;
        numeros << QString::number(n);
    }
    return numeros.join(QLatin1Char('.'));
}

std::optional<QStringList> LerLinhasArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList linhas;
    QTextStream in(&arquivo);
    while (!in.atEnd())
        linhas << in.readLine();
    return linhas;
}

QString SenhaServidor()
{
    const auto linhas = LerLinhasArquivo(platform::caminho(platform::Arquivo::SenhaServidor));
    return linhas && !linhas->isEmpty() ? linhas->first().trimmed() : QString();
}

} // namespace data
