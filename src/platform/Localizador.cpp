/*
 * pln answers the injected function when one is set; otherwise it answers the first trimmed line
 * of the SetupRede file, or "nil" when that file cannot be opened or the line is empty. Only the
 * injected function sees the argument.
 */
#include "platform/Localizador.h"

#include "platform/Caminhos.h"

#include <QFile>
#include <QTextStream>

namespace platform {

static Localizador::Resposta &respostaInjetada()
{
    static Localizador::Resposta r;
    return r;
}

QString Localizador::pln(int argumento)
{
    if (respostaInjetada())
        return respostaInjetada()(argumento);
    QFile arquivo(caminho(Arquivo::SetupRede));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("nil");
    QTextStream in(&arquivo);
    const QString linha = in.readLine().trimmed();
    return linha.isEmpty() ? QStringLiteral("nil") : linha;
}

void Localizador::injetar(Resposta resposta)
{
    respostaInjetada() = std::move(resposta);
}

void Localizador::restaurar()
{
    respostaInjetada() = nullptr;
}

} // namespace platform
