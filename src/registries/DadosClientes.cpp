/*
 * Client registry data: it turns the editor's typed values into column values and checks them. It
 * also searches, loads, saves and deletes rows of CLIENTES, and runs the two statements of the
 * search dialog. ValidarCliente and ColunasCliente both parse the birthday with
 * InterpretarNascimento. ColunasCliente writes a full date to NASC and the day and month to DEPEN3
 * and DEPEN4; TextoNascimento reads those back for display. SalvarCliente takes the key before its
 * transaction and picks the code inside it through codigoOcupado and ProximoCodigoCliente.
 */
#include "registries/DadosClientes.h"

#include "app/Campos.h"
#include "app/Utilidades.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "platform/Relogio.h"
#include "registries/DadosTipos.h"

namespace registros {

std::optional<Nascimento> InterpretarNascimento(const QString &texto)
{
    QString t = texto.trimmed();
    // After this, "15-03-1990" and "15/03/1990" parse alike.
    t.replace(QLatin1Char('-'), QLatin1Char('/'));
    if (t.isEmpty())
        return Nascimento{};
    const QStringList partes = t.split(QLatin1Char('/'));
    // A single part such as "15", or four parts, fails. Day comes first, then month, then year.
    if (partes.size() < 2 || partes.size() > 3)
        return std::nullopt;
    int numeros[3] = {0, 0, 0};
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const auto n = InteiroDe(partes[i]);
        if (!n)
            return std::nullopt;
        numeros[i] = *n;
    }
    const int dia = numeros[0];
    const int mes = numeros[1];
    if (partes.size() == 2) {
        // 2000 is a leap year, so a birthday on 29/02 is accepted.
        if (!QDate(2000, mes, dia).isValid())
            return std::nullopt;
        // Example: "29/02" gives a null Data with Dia 29 and Mes 2. "31/04" fails above because
        // April 2000 has 30 days.
        return Nascimento{QDate(), dia, mes};
    }
    // A birth date is never in the future: a two-digit year that would put it there is of
    // the previous century.
    const QDate data =
        numeros[2] < 100 ? app::DataPassadaAnoCurto(dia, mes, numeros[2], platform::Relogio::hoje())
                         : QDate(numeros[2], mes, dia);
    // A year of 100 or more is taken as is, so "31/04/1990" fails here.
    if (!data.isValid())
        return std::nullopt;
    return Nascimento{data, dia, mes};
}

QString TextoNascimento(const QVariant &nasc, const QVariant &dia, const QVariant &mes)
{
    const QDate data = nasc.toDate();
    // A stored full date wins. Otherwise the day and month columns are shown; for example, 5 and 3
    // give "05/03".
    if (!nasc.isNull() && data.isValid())
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    const auto d = InteiroDe(dia.toString());
    const auto m = InteiroDe(mes.toString());
    // A zero, missing or non-numeric day or month yields an empty text.
    if (d && m && *d >= 1 && *m >= 1)
        return QString::asprintf("%.2d/%.2d", *d, *m);
    return QString();
}

std::optional<ProblemaPessoa> ValidarCliente(const TCliente &c)
{
    // Checks run in a fixed order and only the first failure is returned, naming the field to send
    // the user back to.
    if (c.Nome.trimmed().isEmpty())
        return ProblemaPessoa{CampoPessoa::Nome, QStringLiteral("Informe o nome do cliente.")};
    // An empty UF passes; only a single letter is refused.
    if (c.Estado.trimmed().size() == 1)
        return ProblemaPessoa{CampoPessoa::Estado, QStringLiteral("A UF deve ter duas letras.")};
    const QString email = c.Email.trimmed();
    // The e-mail check only looks for an @; an empty e-mail passes.
    if (!email.isEmpty() && !email.contains(QLatin1Char('@')))
        return ProblemaPessoa{CampoPessoa::Email, QStringLiteral("Informe um e-mail válido.")};
    // This is the same parser the save uses, so a text accepted here is one ColunasCliente can
    // store.
    if (!InterpretarNascimento(c.Nascimento))
        return ProblemaPessoa{CampoPessoa::Nascimento,
                              QStringLiteral("Informe o nascimento como DD/MM ou DD/MM/AAAA.")};
    return std::nullopt;
}

QVariantMap ColunasCliente(const TCliente &c, const QString &operador)
{
    // An unparsable birthday falls back to none: a null NASC and empty DEPEN3 and DEPEN4, rather
    // than a failure.
    const Nascimento n = InterpretarNascimento(c.Nascimento).value_or(Nascimento{});
    // Day and month are stored as two-digit text, so 3 becomes "03". A 0 means no birthday and
    // stores an empty text.
    const auto doisDigitos = [](int v) { return v > 0 ? QString::asprintf("%.2d", v) : QString(); };
    const QString fone = Cortar(c.Fone, 18);
    // Nulls go in as typed null QVariants: Int for VEDEDOR, QDate for NASC. ESTADO, CNPJ and
    // ESTADUAL are upper-cased, and EMAIL is lower-cased after cutting.
    return {
        {QStringLiteral("NOME"), Cortar(c.Nome, 40)},
        {QStringLiteral("ENDERECO"), Cortar(c.Endereco, 50)},
        {QStringLiteral("CIDADE"), Cortar(c.Cidade, 20)},
        {QStringLiteral("ESTADO"), app::Maiusculas(Cortar(c.Estado, 2))},
        {QStringLiteral("CEP"), Cortar(c.Cep, 9)},
        {QStringLiteral("FONE"), fone},
        // Other flows read the phone from FAX; both carry the same text.
        {QStringLiteral("FAX"), fone},
        {QStringLiteral("VEDEDOR"),
         c.Vendedor.isNull() ? QVariant(QMetaType(QMetaType::Int)) : c.Vendedor},
        {QStringLiteral("CNPJ"), app::Maiusculas(Cortar(c.Cnpj, 18))},
        {QStringLiteral("ESTADUAL"), app::Maiusculas(Cortar(c.Estadual, 18))},
        {QStringLiteral("OPERADOR"), Cortar(operador, 20)},
        {QStringLiteral("BLOQUEIO"), c.Bloqueado ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("NASC"),
         n.Data.isValid() ? QVariant(n.Data) : QVariant(QMetaType(QMetaType::QDate))},
        {QStringLiteral("DEPEN1"), Cortar(c.Celular, 40)},
        {QStringLiteral("DEPEN2"), Cortar(c.FoneAdicional, 40)},
        {QStringLiteral("DEPEN3"), doisDigitos(n.Dia)},
        {QStringLiteral("DEPEN4"), doisDigitos(n.Mes)},
        {QStringLiteral("EMAIL"), Cortar(c.Email, 40).toLower()},
    };
}

std::vector<QSqlRecord> PesquisarClientes(data::TLogon &logon, const QString &filtro)
{
    // WHERE 1 = 1 lets the optional filter start with AND. FIRST 300 caps the rows returned.
    QStringList sql{QStringLiteral("SELECT FIRST 300 C.* FROM CLIENTES C WHERE 1 = 1 ")};
    QVariantMap p;
    const QString busca = TextoPesquisa(filtro);
    // A filter that TextoPesquisa reduces to empty lists every client, up to the cap.
    if (!busca.isEmpty()) {
        // The cast keeps a text longer than CNPJ or FONE from failing (TamanhoPesquisa).
        sql << QStringLiteral("AND (C.NOME CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR C.CNPJ CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR C.FONE CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR C.FAX CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR C.DEPEN1 CONTAINING CAST(:BUSCA AS VARCHAR(60)) "
                              "OR C.EMAIL CONTAINING CAST(:BUSCA AS VARCHAR(60)) ");
        p.insert(QStringLiteral("BUSCA"), busca);
        // When InteiroDosDigitos reads a number from the filter, the code must also match exactly,
        // inside the same OR group as the text matches.
        if (const auto codigo = InteiroDosDigitos(filtro.trimmed())) {
            sql << QStringLiteral("OR C.CODIGO = :CODIGO ");
            p.insert(QStringLiteral("CODIGO"), *codigo);
        }
        sql << QStringLiteral(") ");
    }
    sql << QStringLiteral("ORDER BY C.NOME, C.CODIGO");
    // The lines are joined with newlines. The parameter map holds only the names the statement
    // uses.
    return logon.Consultar(sql.join(QLatin1Char('\n')), p).linhas();
}

std::optional<QSqlRecord> CarregarCliente(data::TLogon &logon, int id)
{
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT C.* FROM CLIENTES C WHERE C.ID = :ID"),
                        {{QStringLiteral("ID"), id}});
    // No row for the key gives nullopt; otherwise the first row is returned.
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

int ProximoCodigoCliente(data::TLogon &logon)
{
    // COALESCE gives the first client of an empty table code 1. Otherwise the result is MAX + 1,
    // so 57 follows 56.
    return logon
        .Consultar(
            QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 AS NOVO_CODIGO FROM CLIENTES"))
        .inteiro(QStringLiteral("NOVO_CODIGO"));
}

static bool codigoOcupado(data::TLogon &logon, int codigo, int id)
{
    // The row being saved is excluded, so keeping one's own code is never a clash. For a new
    // client, `id` is already the fresh key here.
    return !logon
                .Consultar(QStringLiteral("SELECT FIRST 1 ID FROM CLIENTES WHERE CODIGO = :CODIGO "
                                          "AND ID <> :ID"),
                           {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("ID"), id}})
                .vazia();
}

PessoaSalva SalvarCliente(data::TLogon &logon, int id, const TCliente &cliente)
{
    const bool novo = id <= 0;
    // The key comes from the generator before the transaction, so it is fixed before the code is
    // chosen.
    if (novo)
        id = logon.NovoId(data::Gerador::Clientes);
    return data::ExecutarEmTransacao(logon, [&] {
        int codigo = cliente.Codigo;
        // Applies to code 0 or below, or a code another row holds. For example, typing 15 when
        // another client has 15 saves with MAX(CODIGO) + 1 instead.
        if (codigo <= 0 || codigoOcupado(logon, codigo, id))
            codigo = ProximoCodigoCliente(logon);
        // The operator is the session's logged user, cut to 20 characters by ColunasCliente.
        QVariantMap p = ColunasCliente(cliente, data::Sessao().UsuarioLogado);
        p.insert(QStringLiteral("ID"), id);
        p.insert(QStringLiteral("CODIGO"), codigo);
        // OBS and MEMO have no field here: leaving them out keeps what they hold.
        if (novo)
            logon.Executar(
                QStringLiteral(
                    "INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, "
                    "CEP, FONE, FAX, VEDEDOR, CNPJ, ESTADUAL, OPERADOR, BLOQUEIO, NASC, "
                    "DEPEN1, DEPEN2, DEPEN3, DEPEN4, EMAIL) VALUES (:ID, :CODIGO, :NOME, "
                    ":ENDERECO, :CIDADE, :ESTADO, :CEP, :FONE, :FAX, :VEDEDOR, :CNPJ, "
                    ":ESTADUAL, :OPERADOR, :BLOQUEIO, :NASC, :DEPEN1, :DEPEN2, :DEPEN3, "
                    ":DEPEN4, :EMAIL)"),
                p);
        else
            logon.Executar(
                QStringLiteral("UPDATE CLIENTES SET CODIGO = :CODIGO, NOME = :NOME, "
                               "ENDERECO = :ENDERECO, CIDADE = :CIDADE, ESTADO = :ESTADO, "
                               "CEP = :CEP, FONE = :FONE, FAX = :FAX, VEDEDOR = :VEDEDOR, "
                               "CNPJ = :CNPJ, ESTADUAL = :ESTADUAL, OPERADOR = :OPERADOR, "
                               "BLOQUEIO = :BLOQUEIO, NASC = :NASC, DEPEN1 = :DEPEN1, "
                               "DEPEN2 = :DEPEN2, DEPEN3 = :DEPEN3, DEPEN4 = :DEPEN4, "
                               "EMAIL = :EMAIL WHERE ID = :ID"),
                p);
        // Returns the key and the code actually written, which may differ from what was typed.
        return PessoaSalva{id, codigo};
    });
}

void ExcluirCliente(data::TLogon &logon, int id)
{
    // A single DELETE by key, run through ExecutarEmTransacao like the save.
    data::ExecutarEmTransacao(logon, [&] {
        logon.Executar(QStringLiteral("DELETE FROM CLIENTES WHERE ID = :ID"),
                       {{QStringLiteral("ID"), id}});
    });
}

data::Consulta &AbrirClientesBusca(data::TLogon &logon)
{
    // Opens the shared query named Clientes with the first 20 clients by name and returns a
    // reference to it.
    return logon.ExecutarSQL(QStringLiteral("Clientes"),
                             QStringLiteral("Select First 20 * from clientes  order by nome"),
                             QStringLiteral("open"));
}

data::Consulta &PesquisarClientesBusca(data::TLogon &logon, const QString &texto, bool porEndereco)
{
    // What the user typed travels as a parameter, never inside the statement; the cast lets
    // the pattern be longer than the column (TamanhoPesquisa).
    const QString sql = porEndereco
                            ? QStringLiteral("SELECT first 25 * FROM clientes WHERE Endereco LIKE "
                                             "CAST(:PADRAO AS VARCHAR(130)) ESCAPE '\\'")
                            : QStringLiteral("SELECT first 25 * FROM Clientes WHERE NOME LIKE "
                                             "CAST(:PADRAO AS VARCHAR(130)) ESCAPE '\\'");
    // porEndereco chooses the column matched, Endereco or NOME; either way at most 25 rows come
    // back. The pattern is built by PadraoBusca.
    return logon.ExecutarSQL(QStringLiteral("Clientes"), sql, QStringLiteral("open"),
                             {{QStringLiteral("PADRAO"), PadraoBusca(texto)}});
}

} // namespace registros
