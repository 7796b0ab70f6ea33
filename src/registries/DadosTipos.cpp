/*
 * Reads and writes the product groups kept in TIPOS through a TLogon: a capped search ordered by
 * name, a load by ID, the next free code, checks on duplicate and in-use codes, a save and a
 * delete. Products point to a group by its code, kept as text in PRODUTOS.CLASSE rather than by
 * ID, so the in-use check and the renumbering in SalvarTipo both pass the code through
 * QString::number. Saves and deletes run inside ExecutarEmTransacao, while the lookups run outside
 * it. Two helpers turn typed text into an int for code searches and code fields.
 */
#include "registries/DadosTipos.h"

#include "data/Logon.h"
#include "data/Transacao.h"

namespace registros {

std::optional<int> InteiroDe(const QString &texto)
{
    bool ok = false;
    // trimmed lets " 12 " parse. Letters, empty text or a value past the int range make toInt
    // report failure, so those cases give nullopt rather than 0.
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<int> InteiroDosDigitos(const QString &texto)
{
    // Only the digit characters are kept, so masked text such as "000123" still parses, as 123.
    // Text with no digits at all ends as nullopt through InteiroDe.
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return InteiroDe(digitos);
}

std::vector<QSqlRecord> PesquisarTipos(data::TLogon &logon, const QString &filtro)
{
    // WHERE 1 = 1 lets every later condition start with AND whether or not a filter was typed.
    // FIRST 300 caps the rows returned.
    QStringList sql{QStringLiteral(
        "SELECT FIRST 300 T.ID, T.CODIGO, T.NOME, T.QUANT, T.VALOR FROM TIPOS T WHERE 1 = 1 ")};
    QVariantMap p;
    const QString busca = filtro.trimmed();
    // A blank filter adds no condition, so the first 300 groups by name come back.
    if (!busca.isEmpty()) {
        sql << QStringLiteral("AND (T.NOME CONTAINING :BUSCA ");
        p.insert(QStringLiteral("BUSCA"), busca);
        // A numeric filter also matches the code exactly, inside the same parentheses as the name
        // test so the OR cannot escape them. For example "12" finds code 12 and any name
        // containing "12". :CODIGO is bound only in this case, so it is never left unbound.
        if (const auto codigo = InteiroDe(busca)) {
            sql << QStringLiteral("OR T.CODIGO = :CODIGO ");
            p.insert(QStringLiteral("CODIGO"), *codigo);
        }
        sql << QStringLiteral(") ");
    }
    sql << QStringLiteral("ORDER BY T.NOME, T.CODIGO");
    // The pieces are joined with newlines into one statement before it is run.
    return logon.Consultar(sql.join(QLatin1Char('\n')), p).linhas();
}

std::optional<QSqlRecord> CarregarTipo(data::TLogon &logon, int id)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral(
            "SELECT T.ID, T.CODIGO, T.NOME, T.QUANT, T.VALOR FROM TIPOS T WHERE T.ID = :ID"),
        {{QStringLiteral("ID"), id}});
    // An ID that no row has gives nullopt; otherwise the first row returned is answered.
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

int ProximoCodigoTipo(data::TLogon &logon)
{
    // COALESCE makes an empty table answer 1. Otherwise the answer is the highest code plus one:
    // codes 3 and 7 give 8, and gaps are not reused.
    return logon
        .Consultar(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 AS PROXIMO FROM TIPOS"))
        .inteiro(QStringLiteral("PROXIMO"));
}

bool CodigoTipoExiste(data::TLogon &logon, int codigo, int exceto)
{
    // exceto leaves out the row being edited, so a group may keep its own code without counting as
    // a duplicate.
    return logon
               .Consultar(
                   QStringLiteral(
                       "SELECT COUNT(*) AS TOTAL FROM TIPOS WHERE CODIGO = :CODIGO AND ID <> :ID"),
                   {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("ID"), exceto}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

bool TipoEmUso(data::TLogon &logon, int codigo)
{
    // CLASSE holds the group's code as plain text.
    return logon
               .Consultar(
                   QStringLiteral("SELECT COUNT(*) AS TOTAL FROM PRODUTOS WHERE CLASSE = :CODIGO"),
                   {{QStringLiteral("CODIGO"), QString::number(codigo)}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

int SalvarTipo(data::TLogon &logon, int id, int codigo, int codigoOriginal, const QString &nome)
{
    // Any id of zero or below means a new group. Its ID is drawn from the generator before the
    // transaction opens.
    const bool novo = id <= 0;
    if (novo)
        id = logon.NovoId(data::Gerador::Tipos);
    data::ExecutarEmTransacao(logon, [&] {
        const QVariantMap p{{QStringLiteral("ID"), id},
                            {QStringLiteral("CODIGO"), codigo},
                            {QStringLiteral("NOME"), nome.trimmed().left(20)}};
        // New rows start with QUANT and VALOR at 0. An update touches only CODIGO and NOME, so
        // those totals stay as stored.
        if (novo)
            logon.Executar(QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME, QUANT, VALOR) "
                                          "VALUES (:ID, :CODIGO, :NOME, 0, 0)"),
                           p);
        else
            logon.Executar(
                QStringLiteral("UPDATE TIPOS SET CODIGO = :CODIGO, NOME = :NOME WHERE ID = :ID"),
                p);
        // Renumbering carries the group's products along in the same transaction: 5 -> 9 rewrites
        // CLASSE "5" to "9". A new group is skipped here.
        if (!novo && codigo != codigoOriginal)
            logon.Executar(
                QStringLiteral(
                    "UPDATE PRODUTOS SET CLASSE = :NOVO_CODIGO WHERE CLASSE = :CODIGO_ANTIGO"),
                {{QStringLiteral("NOVO_CODIGO"), QString::number(codigo)},
                 {QStringLiteral("CODIGO_ANTIGO"), QString::number(codigoOriginal)}});
    });
    // Either the freshly drawn ID or the one passed in.
    return id;
}

void ExcluirTipo(data::TLogon &logon, int id)
{
    // Only the TIPOS row is deleted here.
    data::ExecutarEmTransacao(logon, [&] {
        logon.Executar(QStringLiteral("DELETE FROM TIPOS WHERE ID = :ID"),
                       {{QStringLiteral("ID"), id}});
    });
}

} // namespace registros
