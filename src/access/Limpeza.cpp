/*
 * Empties groups of stock tables and writes database backups. GruposLimpeza lists five labels and
 * confirmation texts; entry i belongs to group number i+1 in ExecutarLimpezaArquivo, which runs
 * that group's statements in order inside one transaction. BancoNoServidor and NomeCopiaSeguranca
 * derive a backup file name from the connection string. GravarCopiaSeguranca disconnects from a
 * local database, runs CopiarBanco, reconnects, and only afterwards reports a copy error.
 */
#include "access/Limpeza.h"

#include "access/CopiaSeguranca.h"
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

#include <optional>

namespace acesso {

const std::array<GrupoLimpeza, 5> &GruposLimpeza()
{
    // A function-local static: it is built on the first call, and every later call returns the
    // same array.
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
    // Each command is an SQL text plus its named parameters, executed in the listed order.
    std::vector<Comando> comandos;
    switch (AArquivo) {
    case 1:
        // The ledger goes with the products it refers to.
        comandos = {{QStringLiteral("DELETE FROM ESTFIC"), {}},
                    {QStringLiteral("DELETE FROM PRODUTOS"), {}}};
        break;
    case 2:
        // Clearing the movement ledger also sets every product's ESTGERAL to 0, passed through the
        // bound :ESTGERAL parameter.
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
        // Numbers outside 1 to 5 throw before any transaction starts, so no table is touched.
        throw data::ErroDados(QStringLiteral("Arquivo de limpeza invalido."));
    }
    // All statements of the group run through the "atualiza" query in "exec" mode inside a single
    // ExecutarEmTransacao call.
    data::ExecutarEmTransacao(logon, [&] {
        for (const Comando &c : comandos)
            logon.ExecutarSQL(QStringLiteral("atualiza"), c.texto, QStringLiteral("exec"),
                              c.parametros);
    });
    logon.Atualiza.fechar();
}

bool BancoNoServidor(const QString &stringBanco)
{
    // A colon at index 2 or later marks a server address. "C:\dados\est.fdb" has its colon at
    // index 1, so it is local. "srv:/dados/est.fdb" has it at 3, so it is on a server. A string
    // without a colon gives -1, which is local.
    return stringBanco.indexOf(QLatin1Char(':')) > 1;
}

QString NomeCopiaSeguranca(const QString &stringBanco, const QDateTime &quando)
{
    QString arquivo = stringBanco;
    if (BancoNoServidor(arquivo))
        arquivo = arquivo.mid(arquivo.indexOf(QLatin1Char(':')) + 1);
    // The server's path may be written the Windows way.
    arquivo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // completeBaseName drops only the last suffix. For example, "srv:C:\dados\estoque.fdb" loses
    // "srv:", becomes "C:/dados/estoque.fdb" and yields "estoque-<yyyyMMdd-HHmmss>.fbk".
    return QFileInfo(arquivo).completeBaseName() + QLatin1Char('-') +
           quando.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".fbk");
}

QString GravarCopiaSeguranca(data::TLogon &logon, const QString &pasta, const QString &programa)
{
    const QString falha = QStringLiteral("Não foi possível gravar a cópia de segurança do banco "
                                         "de dados. Nenhum arquivo foi excluído.");
    // The request is refused before anything changes, while the connection is still open.
    if (logon.EmTransacao())
        throw data::ErroDados(falha + QStringLiteral("\r\nHá uma transação em andamento."));
    const QString banco = logon.StringBanco();
    const bool servidor = BancoNoServidor(banco);
    // mkpath creates the folder together with any missing parent folders.
    QDir().mkpath(pasta);
    const QString destino =
        QDir(pasta).absoluteFilePath(NomeCopiaSeguranca(banco, platform::Relogio::agora()));
    // gbak needs the local file to itself.
    if (!servidor)
        logon.Desconectar();
    // The copy error is held rather than thrown, so a local database is reopened first. A failed
    // reconnect is raised in its place.
    std::optional<data::ErroDados> erro;
    try {
        CopiarBanco(banco, destino, programa);
    } catch (const data::ErroDados &e) {
        erro = e;
    }
    if (!servidor && !logon.ConectarEm(banco))
        throw data::ErroDados(QStringLiteral("Não foi possível reabrir o banco de dados.\r\n") +
                              logon.ErroConexao());
    if (erro) {
        // CopiarBanco's own first line says the same as ours, in fewer words.
        QString motivo = erro->mensagem();
        // CopiarBanco's first line is cut off. A message with no "\r\n" makes indexOf return -1,
        // so the semMotivo check below discards that result. For example, "Falha\r\nsem espaço"
        // keeps "sem espaço", which is appended after falha.
        motivo.remove(0, motivo.indexOf(QStringLiteral("\r\n")) + 2);
        const bool semMotivo = !erro->mensagem().contains(QStringLiteral("\r\n"));
        throw data::ErroDados(semMotivo ? falha : falha + QStringLiteral("\r\n") + motivo);
    }
    return destino;
}

} // namespace acesso
