/*
 * Reads and writes the MIRTELO user records through a TLogon: listing, loading one record,
 * duplicate checks for name, password and master, deletion, and saving. Values are bound as named
 * parameters rather than spliced into the SQL text, and writes run inside ExecutarEmTransacao.
 * Passwords go through NormalizarSenhaGravada before hashing or checking, so the same rule applies
 * wherever a password is stored or compared.
 */
#include "access/DadosUsuarios.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "data/Transacao.h"

namespace acesso {

std::vector<QSqlRecord> AbrirUsuarios(data::TLogon &logon, const QString &filtro)
{
    // Each SQL piece ends with a space because the pieces are joined with no separator.
    QStringList sql{QStringLiteral("SELECT FIRST 300 ID, NOME, MASTER, CODVEND FROM MIRTELO "
                                   "WHERE NOME IS NOT NULL ")};
    QVariantMap p;
    // The filter is trimmed, and a blank one lists every user that has a name.
    const QString busca = filtro.trimmed();
    if (!busca.isEmpty()) {
        sql << QStringLiteral("AND NOME CONTAINING :BUSCA ");
        p.insert(QStringLiteral("BUSCA"), busca);
    }
    sql << QStringLiteral("ORDER BY NOME, ID");
    return logon.Consultar(sql.join(QString()), p).linhas();
}

std::optional<QSqlRecord> CarregarUsuario(data::TLogon &logon, int id)
{
    // TEMSENHA is computed in SQL, so callers learn whether a hash exists without the hash leaving
    // the database.
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT ID, NOME, MASTER, CODVEND, CASE WHEN SENHAHASH IS NULL THEN 0 "
                       "ELSE 1 END AS TEMSENHA FROM MIRTELO WHERE ID = :ID"),
        {{QStringLiteral("ID"), id}});
    // An unknown ID gives nullopt instead of throwing.
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

bool NomeUsuarioExiste(data::TLogon &logon, const QString &nome, int excetoId)
{
    // Both sides are trimmed and uppercased, so " ana" matches "ANA"; excetoId leaves out the user
    // being edited, so it can keep its own name.
    return logon
               .Consultar(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM MIRTELO WHERE "
                                         "UPPER(TRIM(COALESCE(NOME, ''))) = :NOME AND ID <> :ID"),
                          {{QStringLiteral("NOME"), nome.trimmed().toUpper()},
                           {QStringLiteral("ID"), excetoId}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

bool SenhaUsuarioExiste(data::TLogon &logon, const QString &senha, int excetoId)
{
    // Salted hashes cannot be compared with each other: the typed password is tried against
    // every other user's hash, as a login would try it.
    const QString gravada = data::NormalizarSenhaGravada(senha);
    // A password that normalizes to nothing matches nobody.
    if (gravada.isEmpty())
        return false;
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT SENHAHASH FROM MIRTELO WHERE SENHAHASH IS NOT NULL AND ID <> :ID"),
        {{QStringLiteral("ID"), excetoId}});
    // Each stored hash is checked in turn, so the cost grows with the number of users who have a
    // password.
    for (const QSqlRecord &r : c.linhas())
        if (data::VerificarSenha(r.value(0).toString(), gravada))
            return true;
    return false;
}

bool ExisteOutroUsuarioMaster(data::TLogon &logon, int excetoId)
{
    // MASTER counts only when it is "S" after trimming and uppercasing; excetoId leaves out the
    // user under change.
    return logon
               .Consultar(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM MIRTELO WHERE "
                                         "UPPER(TRIM(COALESCE(MASTER, ''))) = 'S' AND ID <> :ID"),
                          {{QStringLiteral("ID"), excetoId}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

void ExcluirUsuario(data::TLogon &logon, int id)
{
    // The delete runs in its own transaction through ExecutarEmTransacao.
    data::ExecutarEmTransacao(logon, [&] {
        logon.ExecutarSQL(QStringLiteral("atualiza"),
                          QStringLiteral("DELETE FROM MIRTELO WHERE ID = :ID"),
                          QStringLiteral("exec"), {{QStringLiteral("ID"), id}});
    });
}

int SalvarUsuario(data::TLogon &logon, int id, const QString &nome,
                  const std::optional<QString> &senha, const QString &master, int permissoes)
{
    // Any ID of zero or below means a new user, and a new user must have a usable password.
    const bool novo = id <= 0;
    // A password that normalizes to empty counts as no change, the same as nullopt.
    const bool trocaSenha = senha && !data::NormalizarSenhaGravada(*senha).isEmpty();
    if (novo && !trocaSenha)
        throw data::ErroDados(QStringLiteral("Informe a senha."));
    // MASTER keeps one uppercase letter (" s " gives "S"), and CODVEND keeps only the granted bits
    // (255 gives 127).
    QVariantMap p{{QStringLiteral("NOME"), data::NormalizarNomeUsuario(nome)},
                  {QStringLiteral("MASTER"), master.trimmed().toUpper().left(1)},
                  {QStringLiteral("CODVEND"), permissoes & PermissoesConcedidas}};
    // Hashing takes a moment; it is done before the transaction opens.
    if (trocaSenha)
        p.insert(QStringLiteral("HASH"),
                 data::GerarHashSenha(data::NormalizarSenhaGravada(*senha)));
    // The lambda's return value, the new or given ID, is what SalvarUsuario answers.
    return data::ExecutarEmTransacao(logon, [&] {
        // A new ID is drawn from the generator inside the transaction, just before the insert.
        if (novo)
            id = logon.NovoId(data::Gerador::Senha);
        p.insert(QStringLiteral("ID"), id);
        QString sql;
        // Whenever a hash is written, SENHA is set to NULL so only the hash holds the password;
        // the last branch leaves both password columns as they are.
        if (novo)
            sql =
                QStringLiteral("INSERT INTO MIRTELO (ID, NOME, SENHA, MASTER, CODVEND, SENHAHASH) "
                               "VALUES (:ID, :NOME, NULL, :MASTER, :CODVEND, :HASH)");
        else if (trocaSenha)
            sql = QStringLiteral("UPDATE MIRTELO SET NOME = :NOME, SENHA = NULL, "
                                 "SENHAHASH = :HASH, MASTER = :MASTER, CODVEND = :CODVEND "
                                 "WHERE ID = :ID");
        else
            sql = QStringLiteral("UPDATE MIRTELO SET NOME = :NOME, MASTER = :MASTER, "
                                 "CODVEND = :CODVEND WHERE ID = :ID");
        logon.ExecutarSQL(QStringLiteral("atualiza"), sql, QStringLiteral("exec"), p);
        return id;
    });
}

} // namespace acesso
