/*
 * Supplier registry operations: checking an edited supplier, turning its values into column
 * parameters, listing and loading rows, the next free code, saving, deleting, and the queries
 * behind two supplier search dialogs. ValidarFornecedor gets the code check from the caller as a
 * flag, which CodigoFornecedorExiste answers when it is given the edited row's own ID as `exceto`.
 * SalvarFornecedor builds its parameters with ColunasFornecedor, adds the ID and runs the INSERT
 * or UPDATE inside ExecutarEmTransacao. For a new row, the ID is drawn from the generator before
 * the transaction starts.
 */
#include "registries/DadosFornecedores.h"

#include "app/Campos.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "registries/DadosTipos.h"

namespace registros {

std::optional<ProblemaPessoa> ValidarFornecedor(const TFornecedor &f, bool codigoOcupado)
{
    // The checks run in the order the user is told, and only the first failure is returned, so a
    // code of 0 or below hides every later problem.
    if (f.Codigo <= 0)
        return ProblemaPessoa{CampoPessoa::Codigo, QStringLiteral("Informe um código válido.")};
    if (codigoOcupado)
        return ProblemaPessoa{CampoPessoa::Codigo,
                              QStringLiteral("Este código já está sendo usado por outro "
                                             "fornecedor.")};
    // A name made only of blanks counts as empty.
    if (f.Nome.trimmed().isEmpty())
        return ProblemaPessoa{CampoPessoa::Nome,
                              QStringLiteral("Informe o nome ou a razão social do fornecedor.")};
    // The UF is measured after trimming. Empty passes because the state is optional, "SP" passes,
    // and "S" or "SPX" are refused.
    const qsizetype uf = f.Estado.trimmed().size();
    if (uf != 0 && uf != 2)
        return ProblemaPessoa{CampoPessoa::Estado,
                              QStringLiteral("A UF deve possuir duas letras.")};
    return std::nullopt;
}

QVariantMap ColunasFornecedor(const TFornecedor &f, const QString &operador)
{
    // Cortar trims each value before cutting it, so a 45-character name is stored as its first 40
    // characters. ESTADO is cut to 2 before it is upper-cased. The map has no ID, so the caller
    // must add it before running a statement that uses :ID.
    return {
        {QStringLiteral("CODIGO"), f.Codigo},
        {QStringLiteral("NOME"), Cortar(f.Nome, 40)},
        {QStringLiteral("ENDERECO"), Cortar(f.Endereco, 40)},
        {QStringLiteral("CIDADE"), Cortar(f.Cidade, 20)},
        {QStringLiteral("ESTADO"), app::Maiusculas(Cortar(f.Estado, 2))},
        {QStringLiteral("CEP"), Cortar(f.Cep, 9)},
        {QStringLiteral("FONE"), Cortar(f.Fone, 18)},
        {QStringLiteral("FAX"), Cortar(f.Fax, 18)},
        {QStringLiteral("ESTADUAL"), Cortar(f.Estadual, 18)},
        {QStringLiteral("OPERADOR"), Cortar(operador, 20)},
        {QStringLiteral("CNPJ"), Cortar(f.Cnpj, 20)},
        {QStringLiteral("CONTATO"), Cortar(f.Contato, 20)},
    };
}

std::vector<QSqlRecord> PesquisarFornecedores(data::TLogon &logon, const QString &filtro)
{
    // "WHERE 1 = 1" lets the optional AND clause be appended with no check for an existing WHERE.
    // FIRST 300 caps the list.
    QStringList sql{QStringLiteral("SELECT FIRST 300 F.* FROM FORNECEDOR F WHERE 1 = 1 ")};
    QVariantMap p;
    // TextoPesquisa trims the filter and cuts it to TamanhoPesquisa, which is 60, so the text
    // never exceeds the VARCHAR(60) it is cast to.
    const QString busca = TextoPesquisa(filtro);
    if (!busca.isEmpty()) {
        // The cast keeps a text longer than CNPJ or FONE from failing (TamanhoPesquisa).
        sql << QStringLiteral("AND (F.NOME CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR F.CNPJ CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR F.CIDADE CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR F.FONE CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR F.FAX CONTAINING CAST(:BUSCA AS VARCHAR(60)) ");
        p.insert(QStringLiteral("BUSCA"), busca);
        // The code alternative is added only when the trimmed filter yields a number. It sits
        // inside the same parentheses, so it widens the text matches rather than replacing them.
        if (const auto codigo = InteiroDosDigitos(filtro.trimmed())) {
            sql << QStringLiteral("OR F.CODIGO = :CODIGO ");
            p.insert(QStringLiteral("CODIGO"), *codigo);
        }
        // This closes the parenthesis opened by the AND clause, so the OR branches stay inside the
        // single AND condition.
        sql << QStringLiteral(") ");
    }
    // CODIGO breaks ties between equal names, so the order is the same on every run.
    sql << QStringLiteral("ORDER BY F.NOME, F.CODIGO");
    // When there is no search text, `p` stays empty and the statement binds no parameters.
    return logon.Consultar(sql.join(QLatin1Char('\n')), p).linhas();
}

std::optional<QSqlRecord> CarregarFornecedor(data::TLogon &logon, int id)
{
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT F.* FROM FORNECEDOR F WHERE F.ID = :ID"),
                        {{QStringLiteral("ID"), id}});
    // An ID that no row holds answers nullopt. Otherwise the first row read is returned.
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

int ProximoCodigoFornecedor(data::TLogon &logon)
{
    // COALESCE makes an empty table answer 1. For example, a highest code of 41 answers 42.
    return logon
        .Consultar(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 AS PROXIMO FROM FORNECEDOR"))
        .inteiro(QStringLiteral("PROXIMO"));
}

bool CodigoFornecedorExiste(data::TLogon &logon, int codigo, int exceto)
{
    // `exceto` leaves out the row being edited, so keeping its own code is not a conflict. A new
    // supplier can pass any ID that no row holds.
    return logon
               .Consultar(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM FORNECEDOR WHERE "
                                         "CODIGO = :CODIGO AND ID <> :ID"),
                          {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("ID"), exceto}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

PessoaSalva SalvarFornecedor(data::TLogon &logon, int id, const TFornecedor &fornecedor)
{
    // An `id` of 0 or below means a new row.
    const bool novo = id <= 0;
    if (novo)
        id = logon.NovoId(data::Gerador::Fornecedor);
    // OPERADOR comes from the session's logged-in user, not from the editor.
    QVariantMap p = ColunasFornecedor(fornecedor, data::Sessao().UsuarioLogado);
    p.insert(QStringLiteral("ID"), id);
    // Both statements take the same parameter map. The UPDATE also rewrites CODIGO, so a changed
    // code is stored.
    data::ExecutarEmTransacao(logon, [&] {
        if (novo)
            logon.Executar(
                QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, "
                               "ESTADO, CEP, FONE, FAX, ESTADUAL, OPERADOR, CNPJ, CONTATO) VALUES "
                               "(:ID, :CODIGO, :NOME, :ENDERECO, :CIDADE, :ESTADO, :CEP, :FONE, "
                               ":FAX, :ESTADUAL, :OPERADOR, :CNPJ, :CONTATO)"),
                p);
        else
            logon.Executar(
                QStringLiteral("UPDATE FORNECEDOR SET CODIGO = :CODIGO, NOME = :NOME, "
                               "ENDERECO = :ENDERECO, CIDADE = :CIDADE, ESTADO = :ESTADO, "
                               "CEP = :CEP, FONE = :FONE, FAX = :FAX, ESTADUAL = :ESTADUAL, "
                               "CONTATO = :CONTATO, OPERADOR = :OPERADOR, CNPJ = :CNPJ "
                               "WHERE ID = :ID"),
                p);
    });
    // The answer carries the ID that was written, which is a fresh one for an insert, and the code
    // as typed.
    return PessoaSalva{id, fornecedor.Codigo};
}

void ExcluirFornecedor(data::TLogon &logon, int id)
{
    data::ExecutarEmTransacao(logon, [&] {
        logon.Executar(QStringLiteral("DELETE FROM FORNECEDOR WHERE ID = :ID"),
                       {{QStringLiteral("ID"), id}});
    });
}

// The typed text travels as the :PADRAO parameter; the statements are constants, and the cast
// lets the pattern be longer than the column (TamanhoPesquisa).
data::Consulta &AbrirFornecedoresBuscaFor(data::TLogon &logon)
{
    // Before anything is typed, the dialog shows the first 30 suppliers by name. It uses the query
    // named "Pesquisa", the same one PesquisarFornecedoresBuscaFor runs.
    return logon.ExecutarSQL(QStringLiteral("Pesquisa"),
                             QStringLiteral("select first 30 * from fornecedor order by nome"),
                             QStringLiteral("open"));
}

data::Consulta &PesquisarFornecedoresBuscaFor(data::TLogon &logon, const QString &texto)
{
    // The '\\' in the C++ literal is a single backslash in SQL, which is the escape character
    // PadraoBusca uses. The 130 in the cast covers the longest pattern, 122 characters.
    return logon.ExecutarSQL(
        QStringLiteral("Pesquisa"),
        QStringLiteral("SELECT first 30 * FROM fornecedor WHERE NOME LIKE "
                       "CAST(:PADRAO AS VARCHAR(130)) ESCAPE '\\' order by nome "),
        QStringLiteral("open"), {{QStringLiteral("PADRAO"), PadraoBusca(texto)}});
}

data::Consulta &AbrirFornecedoresBuscaForne(data::TLogon &logon)
{
    // This is the movement screens' starting list: 20 suppliers by name, on the query named
    // "Fornecedor".
    return logon.ExecutarSQL(QStringLiteral("Fornecedor"),
                             QStringLiteral("Select First 20 * from Fornecedor  order by nome"),
                             QStringLiteral("open"));
}

data::Consulta &PesquisarFornecedoresBuscaForne(data::TLogon &logon, const QString &texto)
{
    // It uses the same pattern and escape as PesquisarFornecedoresBuscaFor, on the query named
    // "Fornecedor", and returns at most 25 rows.
    return logon.ExecutarSQL(QStringLiteral("Fornecedor"),
                             QStringLiteral("SELECT first 25 * FROM fornecedor WHERE NOME LIKE "
                                            "CAST(:PADRAO AS VARCHAR(130)) ESCAPE '\\'"),
                             QStringLiteral("open"),
                             {{QStringLiteral("PADRAO"), PadraoBusca(texto)}});
}

} // namespace registros
