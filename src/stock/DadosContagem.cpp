/*
 * Reads and stores inventory counts. Count headers live in CONTAGEM and counted quantities in
 * CONTAGEMITEM. Products to count are read together with their balance up to the count day. Groups
 * are kept as comma-separated text and converted with TextoGrupos and LerGrupos. Two shared SELECT
 * prefixes feed row readers that look columns up by name, so every query built on a prefix is read
 * the same way. SalvarContagem inserts a new header or updates an open one, then rewrites its
 * items, in a retried transaction. The other functions are reads.
 */
#include "stock/DadosContagem.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/Transacao.h"
#include "platform/Relogio.h"

#include <QSqlRecord>

#include <algorithm>

namespace estoque {

namespace {

// The balance at the end of the count day, read through the ledger's code index ("+ 0" keeps
// the optimiser off the date index, whose range would cover nearly every row).
const QString colunasProduto = QStringLiteral(
    "SELECT P.CODIGO, P.NOME, P.UNIDADE, P.LOCACAO, P.CLASSE, P.MEDIO, "
    "(SELECT COALESCE(SUM(COALESCE(E.ENTRADA, 0) - COALESCE(E.SAIDA, 0)), 0) FROM ESTFIC E "
    "WHERE E.CODIGO = P.CODIGO AND E.DATA + 0 <= :DATA) AS SALDO FROM PRODUTOS P ");

// Reads columns by name, so it serves both the filtered and the single-product query. The average
// cost is kept as read, while the balance is rounded to the stored quantity precision.
ProdutoContagem produtoDe(const QSqlRecord &r)
{
    ProdutoContagem p;
    p.Codigo = r.value(QStringLiteral("CODIGO")).toString().trimmed();
    p.Nome = r.value(QStringLiteral("NOME")).toString().trimmed();
    p.Unidade = r.value(QStringLiteral("UNIDADE")).toString().trimmed();
    p.Local = r.value(QStringLiteral("LOCACAO")).toString().trimmed();
    p.Classe = r.value(QStringLiteral("CLASSE")).toString().trimmed();
    p.Medio = r.value(QStringLiteral("MEDIO")).toDouble();
    p.Saldo = data::QuantidadeExata(r.value(QStringLiteral("SALDO")).toDouble());
    return p;
}

// Groups come back normalised by LerGrupos, whatever the stored text looked like.
CabecalhoContagem cabecalhoDe(const QSqlRecord &r)
{
    CabecalhoContagem c;
    c.Id = r.value(QStringLiteral("ID")).toInt();
    c.Opcoes.Data = r.value(QStringLiteral("DATA")).toDate();
    c.Opcoes.Grupos = LerGrupos(r.value(QStringLiteral("GRUPOS")).toString());
    c.Opcoes.Local = r.value(QStringLiteral("LOCACAO")).toString().trimmed();
    c.Usuario = r.value(QStringLiteral("USUARIO")).toString().trimmed();
    c.Criada = r.value(QStringLiteral("CRIADA")).toDateTime();
    return c;
}

const QString colunasCabecalho =
    QStringLiteral("SELECT ID, DATA, GRUPOS, LOCACAO, USUARIO, CRIADA FROM CONTAGEM ");

} // namespace

// Example: {3, 7, 12} gives "3,7,12"; no groups gives an empty text.
QString TextoGrupos(const std::vector<int> &grupos)
{
    QStringList partes;
    for (const int g : grupos)
        partes << QString::number(g);
    return partes.join(QLatin1Char(','));
}

// Example: "12, 3,,x,3" gives {3, 12}. Empty parts and non-numbers are dropped, then the values
// are sorted and repeats removed.
std::vector<int> LerGrupos(const QString &texto)
{
    std::vector<int> grupos;
    for (const QString &parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int g = parte.trimmed().toInt(&ok);
        if (ok)
            grupos.push_back(g);
    }
    std::sort(grupos.begin(), grupos.end());
    grupos.erase(std::unique(grupos.begin(), grupos.end()), grupos.end());
    return grupos;
}

std::vector<ProdutoContagem> ProdutosDaContagem(data::TLogon &logon, const OpcoesContagem &opcoes)
{
    // This always-true condition lets every optional filter below start with AND.
    QString texto = colunasProduto + QStringLiteral("WHERE P.CODIGO IS NOT NULL ");
    QVariantMap parametros{{QStringLiteral("DATA"), opcoes.Data}};
    if (!opcoes.Grupos.empty()) {
        // One bound parameter per chosen group; the statement text is the program's own.
        QStringList marcas;
        for (size_t i = 0; i < opcoes.Grupos.size(); ++i) {
            // Example: groups {3, 7} add "AND TRIM(P.CLASSE) IN (:G0, :G1)" bound to "3" and "7".
            // The values are compared as text against the trimmed class.
            const QString nome = QStringLiteral("G%1").arg(i);
            marcas << QLatin1Char(':') + nome;
            parametros.insert(nome, QString::number(opcoes.Grupos[i]));
        }
        texto += QStringLiteral("AND TRIM(P.CLASSE) IN (") + marcas.join(QStringLiteral(", ")) +
                 QStringLiteral(") ");
    }
    // The location matches regardless of case and surrounding blanks, both in the column and in
    // the option.
    if (!opcoes.Local.trimmed().isEmpty()) {
        texto += QStringLiteral("AND UPPER(TRIM(P.LOCACAO)) = :LOCACAO ");
        parametros.insert(QStringLiteral("LOCACAO"), opcoes.Local.trimmed().toUpper());
    }
    // The ordering puts repeated codes next to each other for the check below, and hands products
    // back by code.
    texto += QStringLiteral("ORDER BY P.CODIGO");
    const data::Consulta c = logon.Consultar(texto, parametros);
    std::vector<ProdutoContagem> produtos;
    produtos.reserve(c.linhas().size());
    for (const QSqlRecord &r : c.linhas()) {
        ProdutoContagem p = produtoDe(r);
        // Two rows with one code are one product to count.
        if (!p.Codigo.isEmpty() && (produtos.empty() || produtos.back().Codigo != p.Codigo))
            produtos.push_back(std::move(p));
    }
    return produtos;
}

// Reads one product by code alone, ignoring groups and location, with its balance up to `data`;
// the first row wins if there are several.
std::optional<ProdutoContagem> ProdutoParaContagem(data::TLogon &logon, const QString &codigo,
                                                   const QDate &data)
{
    const data::Consulta c =
        logon.Consultar(colunasProduto + QStringLiteral("WHERE P.CODIGO = :CODIGO"),
                        {{QStringLiteral("DATA"), data}, {QStringLiteral("CODIGO"), codigo}});
    if (c.vazia())
        return std::nullopt;
    return produtoDe(c.linhas().front());
}

std::vector<CabecalhoContagem> ContagensEmAberto(data::TLogon &logon)
{
    // Only counts not yet adjusted, newest first.
    const data::Consulta c = logon.Consultar(
        colunasCabecalho + QStringLiteral("WHERE AJUSTADA IS NULL ORDER BY ID DESC"));
    std::vector<CabecalhoContagem> contagens;
    for (const QSqlRecord &r : c.linhas())
        contagens.push_back(cabecalhoDe(r));
    return contagens;
}

std::optional<CabecalhoContagem> LerContagem(data::TLogon &logon, int id)
{
    const data::Consulta c = logon.Consultar(colunasCabecalho + QStringLiteral("WHERE ID = :ID"),
                                             {{QStringLiteral("ID"), id}});
    if (c.vazia())
        return std::nullopt;
    return cabecalhoDe(c.linhas().front());
}

// Keyed by trimmed code; if a code appears twice, the last row read wins.
QuantidadesContadas ItensDaContagem(data::TLogon &logon, int id)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT CODIGO, QUANTIDADE FROM CONTAGEMITEM WHERE CONTAGEM = :ID"),
        {{QStringLiteral("ID"), id}});
    QuantidadesContadas itens;
    for (const QSqlRecord &r : c.linhas())
        itens[r.value(QStringLiteral("CODIGO")).toString().trimmed()] =
            r.value(QStringLiteral("QUANTIDADE")).toDouble();
    return itens;
}

// With Id above 0, updates the open header and replaces all of its items. Otherwise it inserts a
// header stamped with the user and the current time. In both cases each counted quantity is
// written as a new item row.
int SalvarContagem(data::TLogon &logon, CabecalhoContagem &cabecalho,
                   const QuantidadesContadas &contados)
{
    const QVariantMap opcoes{{QStringLiteral("DATA"), cabecalho.Opcoes.Data},
                             {QStringLiteral("GRUPOS"), TextoGrupos(cabecalho.Opcoes.Grupos)},
                             {QStringLiteral("LOCACAO"), cabecalho.Opcoes.Local.trimmed()}};
    int id = cabecalho.Id;
    data::ExecutarRepetindoEmConflito(logon, [&] {
        // Reset on every attempt, so a retry after a rolled-back insert inserts again instead of
        // using the discarded id.
        id = cabecalho.Id;
        if (id > 0) {
            QVariantMap p = opcoes;
            p.insert(QStringLiteral("ID"), id);
            // Updating the row locks it: a count being adjusted elsewhere is waited for.
            if (logon.Executar(QStringLiteral("UPDATE CONTAGEM SET DATA = :DATA, GRUPOS = "
                                              ":GRUPOS, LOCACAO = :LOCACAO WHERE ID = :ID AND "
                                              "AJUSTADA IS NULL"),
                               p) != 1)
                throw data::ErroDados(QStringLiteral("A contagem %1 já foi ajustada ou excluída "
                                                     "e não pode mais ser alterada.")
                                          .arg(id));
            logon.Executar(QStringLiteral("DELETE FROM CONTAGEMITEM WHERE CONTAGEM = :ID"),
                           {{QStringLiteral("ID"), id}});
        } else {
            QVariantMap p = opcoes;
            // The user name is cut to 15 characters before it is stored.
            p.insert(QStringLiteral("USUARIO"), cabecalho.Usuario.left(15));
            p.insert(QStringLiteral("CRIADA"), platform::Relogio::agora());
            const data::Consulta c = logon.Consultar(
                QStringLiteral("INSERT INTO CONTAGEM (DATA, GRUPOS, LOCACAO, USUARIO, CRIADA) "
                               "VALUES (:DATA, :GRUPOS, :LOCACAO, :USUARIO, :CRIADA) RETURNING ID"),
                p);
            // RETURNING hands back the generated id in the same statement.
            id = c.linhas().front().value(QStringLiteral("ID")).toInt();
        }
        for (const auto &[codigo, quantidade] : contados)
            logon.Executar(QStringLiteral("INSERT INTO CONTAGEMITEM (CONTAGEM, CODIGO, QUANTIDADE) "
                                          "VALUES (:ID, :CODIGO, :QUANTIDADE)"),
                           {{QStringLiteral("ID"), id},
                            {QStringLiteral("CODIGO"), codigo},
                            {QStringLiteral("QUANTIDADE"), data::QuantidadeExata(quantidade)}});
    });
    // The header gets its id only after the transaction has succeeded; if it throws, the header
    // keeps its old Id.
    cabecalho.Id = id;
    return id;
}

} // namespace estoque
