#include "access/Limpeza.h"

#include "data/Conexao.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Transacao.h"
#include "platform/Relogio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace acesso {

const std::array<GrupoLimpeza, 5> &GruposLimpeza()
{
    static const std::array<GrupoLimpeza, 5> grupos{{
        {QStringLiteral("Arquivo de Produtos"),
         QStringLiteral("Tem certeza que deseja excluir o cadastro de produtos?")},
        {QStringLiteral("Ficha de Movimento do Estoque"),
         QStringLiteral("Tem certeza que deseja excluir a ficha de movimento do estoque?")},
        {QStringLiteral("Controle de Compras"),
         QStringLiteral("Tem certeza que deseja excluir o controle de compras?")},
        {QStringLiteral("Cadastro Clientes"),
         QStringLiteral("Tem certeza que deseja excluir o cadastro de clientes?")},
        {QStringLiteral("Cadastro Fornecedores"),
         QStringLiteral("Tem certeza que deseja excluir o cadastro de fornecedores?")},
    }};
    return grupos;
}

void ExecutarLimpezaArquivo(data::TLogon &logon, int AArquivo)
{
    struct Comando
    {
        QString texto;
        QVariantMap parametros;
    };
    std::vector<Comando> comandos;
    switch (AArquivo) {
    case 1:
        // The ledger goes with the products it refers to.
        comandos = {{QStringLiteral("DELETE FROM ESTFIC"), {}},
                    {QStringLiteral("DELETE FROM PRODUTOS"), {}}};
        break;
    case 2:
        comandos = {{QStringLiteral("DELETE FROM ESTFIC"), {}},
                    {QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = :ESTGERAL"),
                     {{QStringLiteral("ESTGERAL"), 0}}}};
        break;
    case 3:
        comandos = {{QStringLiteral("DELETE FROM COMPPED"), {}},
                    {QStringLiteral("DELETE FROM COMPRAS"), {}}};
        break;
    case 4:
        comandos = {{QStringLiteral("DELETE FROM CLIENTES"), {}}};
        break;
    case 5:
        comandos = {{QStringLiteral("DELETE FROM FORNECEDOR"), {}}};
        break;
    default:
        throw data::ErroDados(QStringLiteral("Arquivo de limpeza invalido."));
    }
    data::ExecutarEmTransacao(logon, [&] {
        for (const Comando &c : comandos)
            logon.ExecutarSQL(QStringLiteral("atualiza"), c.texto, QStringLiteral("exec"),
                              c.parametros);
    });
    logon.Atualiza.fechar();
}

bool BancoNoServidor(const QString &stringBanco)
{
    return stringBanco.indexOf(QLatin1Char(':')) > 1;
}

QString NomeCopiaSeguranca(const QString &stringBanco, const QDateTime &quando)
{
    QString arquivo = stringBanco;
    if (BancoNoServidor(arquivo))
        arquivo = arquivo.mid(arquivo.indexOf(QLatin1Char(':')) + 1);
    // The server's path may be written the Windows way.
    arquivo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(arquivo).completeBaseName() + QLatin1Char('-') +
           quando.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".fbk");
}

// Last lines of what gbak printed: its own words for what went wrong.
static QString resumoSaida(const QByteArray &saida)
{
    QStringList linhas = QString::fromLocal8Bit(saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (linhas.size() > 4)
        linhas.removeFirst();
    return linhas.join(QStringLiteral("\r\n")).trimmed();
}

QString GravarCopiaSeguranca(data::TLogon &logon, const QString &pasta, const QString &programa)
{
    const QString falha = QStringLiteral("Não foi possível gravar a cópia de segurança do banco "
                                         "de dados. Nenhum arquivo foi excluído.");
    if (logon.EmTransacao())
        throw data::ErroDados(falha + QStringLiteral("\r\nHá uma transação em andamento."));
    const QString banco = logon.StringBanco();
    const bool servidor = BancoNoServidor(banco);
    QDir().mkpath(pasta);
    const QString destino =
        QDir(pasta).absoluteFilePath(NomeCopiaSeguranca(banco, platform::Relogio::agora()));

    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (servidor) {
        // The password travels in the environment, never on a command line others can list.
        ambiente.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        ambiente.insert(QStringLiteral("ISC_PASSWORD"), data::SenhaServidor());
    }
    gbak.setProcessEnvironment(ambiente);
    QStringList argumentos{QStringLiteral("-b")};
    if (!servidor)
        argumentos << QStringLiteral("-user") << QStringLiteral("SYSDBA");
    argumentos << banco << destino;

    // The copy holds every row of the database: only its owner may read it. Created empty
    // with that mode first, so it is never readable by others while gbak writes it.
    {
        QFile vazio(destino);
        if (vazio.open(QIODevice::WriteOnly | QIODevice::Truncate))
            vazio.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!servidor)
        logon.Desconectar();
    gbak.start(programa, argumentos);
    const bool iniciou = gbak.waitForStarted();
    const bool terminou = iniciou && gbak.waitForFinished(-1);
    const QString saida = resumoSaida(gbak.readAll());
    const bool gravou = terminou && gbak.exitStatus() == QProcess::NormalExit &&
                        gbak.exitCode() == 0 && QFileInfo(destino).size() > 0;
    if (!servidor && !logon.ConectarEm(banco))
        throw data::ErroDados(QStringLiteral("Não foi possível reabrir o banco de dados.\r\n") +
                              logon.ErroConexao());
    if (gravou)
        QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!gravou) {
        QFile::remove(destino);
        QString motivo = !iniciou ? QStringLiteral("O programa %1 não pôde ser executado.")
                                        .arg(QDir::toNativeSeparators(programa))
                                  : saida;
        throw data::ErroDados(motivo.isEmpty() ? falha : falha + QStringLiteral("\r\n") + motivo);
    }
    return destino;
}

} // namespace acesso
