#include "data/Colunas.h"

#include "data/Logon.h"

namespace data {

const std::map<QString, int> &TamanhosTexto(TLogon &logon, const QString &tabela)
{
    // The connection's name is unique in the process; the database string tells a reconnection
    // elsewhere apart.
    static std::map<QString, std::map<QString, int>> lidos;
    const QString nome = tabela.trimmed().toUpper();
    const QString chave =
        logon.NomeConexao() + QLatin1Char('\n') + logon.StringBanco() + QLatin1Char('\n') + nome;
    const auto achado = lidos.find(chave);
    if (achado != lidos.end())
        return achado->second;
    // 14 CHAR, 37 VARCHAR, 40 CSTRING; the character length, not the bytes of the character set.
    const Consulta c = logon.Consultar(
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS COLUNA, "
                       "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) AS TAMANHO "
                       "FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$FIELD_TYPE IN (14, 37, 40)"),
        {{QStringLiteral("TABELA"), nome}});
    std::map<QString, int> tamanhos;
    for (const QSqlRecord &r : c.linhas())
        tamanhos[r.value(0).toString().trimmed().toUpper()] = r.value(1).toInt();
    return lidos.emplace(chave, std::move(tamanhos)).first->second;
}

int TamanhoTexto(TLogon &logon, const QString &tabela, const QString &coluna, int padrao)
{
    const auto &tamanhos = TamanhosTexto(logon, tabela);
    const auto achado = tamanhos.find(coluna.trimmed().toUpper());
    return achado == tamanhos.end() || achado->second <= 0 ? padrao : achado->second;
}

} // namespace data
