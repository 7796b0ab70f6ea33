/*
 * Reads and writes kits in KITMASTER and their components in KITPROD. The two tables are linked by
 * the kit's code, not by its ID. Component reads pull the product's current cost and price through
 * the subqueries in camposProduto. The two report functions open the caller's Consulta read-only
 * through abrirLeitura and leave it open for the report to iterate. Single inserts and deletes of
 * components run as plain statements, while saving or deleting a kit runs inside
 * ExecutarEmTransacao.
 */
#include "stock/DadosKits.h"

#include "data/Consulta.h"
#include "data/Logon.h"
#include "data/Transacao.h"

namespace estoque {

namespace {

// KITPROD.NOME is narrower than the product names it copies.
constexpr int larguraNomeComponente = 25;

// Three scalar subqueries per component row. FIRST 1 keeps CUSTO and VALOR single-valued. EXISTE
// separates a deleted product (0) from an existing one whose cost is NULL. The trailing space lets
// the caller append FROM directly.
const QString camposProduto =
    QStringLiteral("(SELECT FIRST 1 P.CUSTO FROM PRODUTOS P WHERE P.CODIGO = I.CODPROD) AS CUSTO, "
                   "(SELECT FIRST 1 P.VALOR FROM PRODUTOS P WHERE P.CODIGO = I.CODPROD) AS VALOR, "
                   "(SELECT COUNT(*) FROM PRODUTOS P WHERE P.CODIGO = I.CODPROD) AS EXISTE ");

// The parameters are cleared before the new text is set, so values bound for an earlier statement
// on the same Consulta cannot carry over. The query is open on return.
void abrirLeitura(data::TLogon &logon, data::Consulta &consulta, const QString &texto,
                  const QVariantMap &parametros = {})
{
    consulta.fechar();
    consulta.anexar(logon.NomeConexao());
    consulta.definirSomenteLeitura(true);
    consulta.limparParametros();
    consulta.definirTexto(texto);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        consulta.definirParametro(i.key(), i.value());
    consulta.abrir();
}

} // namespace

std::vector<Kit> LerKits(data::TLogon &logon)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT ID, CODIGO, NOME, VALOT FROM KITMASTER ORDER BY CODIGO, ID"));
    std::vector<Kit> kits;
    kits.reserve(c.linhas().size());
    for (const QSqlRecord &r : c.linhas())
        kits.push_back({r.value(QStringLiteral("ID")).toInt(),
                        r.value(QStringLiteral("CODIGO")).toString().trimmed(),
                        r.value(QStringLiteral("NOME")).toString().trimmed(),
                        r.value(QStringLiteral("VALOT")).toDouble()});
    return kits;
}

std::vector<ComponenteKit> LerComponentes(data::TLogon &logon, const QString &codigoKit)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT I.ID, I.CODPROD, I.NOME, I.QUANT, ") + camposProduto +
            QStringLiteral("FROM KITPROD I WHERE I.CODIGO = :CODIGO "
                           "ORDER BY I.CODPROD, I.ID"),
        {{QStringLiteral("CODIGO"), codigoKit.trimmed()}});
    std::vector<ComponenteKit> itens;
    itens.reserve(c.linhas().size());
    // Each field is trimmed except the numeric ones.
    for (const QSqlRecord &r : c.linhas()) {
        ComponenteKit item;
        item.Id = r.value(QStringLiteral("ID")).toInt();
        item.CodProd = r.value(QStringLiteral("CODPROD")).toString().trimmed();
        item.Nome = r.value(QStringLiteral("NOME")).toString().trimmed();
        item.Quant = r.value(QStringLiteral("QUANT")).toDouble();
        // Custo and Valor are set only when the product exists, so a deleted product leaves them
        // empty rather than 0. An existing product with a NULL cost reads as 0.
        if (r.value(QStringLiteral("EXISTE")).toInt() > 0) {
            item.Custo = r.value(QStringLiteral("CUSTO")).toDouble();
            item.Valor = r.value(QStringLiteral("VALOR")).toDouble();
        }
        itens.push_back(item);
    }
    return itens;
}

// True for one or more rows with the trimmed code, so duplicate codes also count as existing.
bool KitExiste(data::TLogon &logon, const QString &codigo)
{
    return logon
               .Consultar(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM KITMASTER "
                                         "WHERE CODIGO = :CODIGO"),
                          {{QStringLiteral("CODIGO"), codigo.trimmed()}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

int SalvarKit(data::TLogon &logon, const Kit &kit)
{
    const QVariantMap p{{QStringLiteral("CODIGO"), kit.Codigo.trimmed()},
                        {QStringLiteral("NOME"), kit.Nome.trimmed()}};
    // Id > 0 updates that row and returns the same Id. Otherwise the row is inserted and its ID is
    // read back inside the same transaction.
    return data::ExecutarEmTransacao(logon, [&] {
        if (kit.Id > 0) {
            QVariantMap comId = p;
            comId.insert(QStringLiteral("ID"), kit.Id);
            logon.Executar(
                QStringLiteral(
                    "UPDATE KITMASTER SET CODIGO = :CODIGO, NOME = :NOME WHERE ID = :ID"),
                comId);
            return kit.Id;
        }
        logon.Executar(
            QStringLiteral("INSERT INTO KITMASTER (CODIGO, NOME) VALUES (:CODIGO, :NOME)"), p);
        // The new ID is taken as the highest ID among kits with this code.
        return logon
            .Consultar(QStringLiteral("SELECT MAX(ID) AS ID FROM KITMASTER WHERE CODIGO = :CODIGO"),
                       {{QStringLiteral("CODIGO"), kit.Codigo.trimmed()}})
            .inteiro(QStringLiteral("ID"));
    });
}

void ExcluirKit(data::TLogon &logon, int id, const QString &codigo)
{
    data::ExecutarEmTransacao(logon, [&] {
        logon.Executar(QStringLiteral("DELETE FROM KITMASTER WHERE ID = :ID"),
                       {{QStringLiteral("ID"), id}});
        // A blank code deletes only the master row and leaves KITPROD untouched.
        if (!codigo.trimmed().isEmpty())
            logon.Executar(QStringLiteral("DELETE FROM KITPROD WHERE CODIGO = :CODIGO"),
                           {{QStringLiteral("CODIGO"), codigo.trimmed()}});
    });
}

void InserirComponente(data::TLogon &logon, const QString &codigoKit, const QString &codProd,
                       const QString &nome, double quant)
{
    // The name is cut to 25 characters. For example, a 30-character product name is stored as its
    // first 25.
    logon.Executar(QStringLiteral("INSERT INTO KITPROD (CODIGO, CODPROD, NOME, QUANT) "
                                  "VALUES (:CODIGO, :CODPROD, :NOME, :QUANT)"),
                   {{QStringLiteral("CODIGO"), codigoKit.trimmed()},
                    {QStringLiteral("CODPROD"), codProd.trimmed()},
                    {QStringLiteral("NOME"), nome.trimmed().left(larguraNomeComponente)},
                    {QStringLiteral("QUANT"), quant}});
}

void ExcluirComponente(data::TLogon &logon, int id)
{
    logon.Executar(QStringLiteral("DELETE FROM KITPROD WHERE ID = :ID"),
                   {{QStringLiteral("ID"), id}});
}

// Example: 2 × 3.50 plus a component whose product is gone gives 7.00.
double CustoComposicao(const std::vector<ComponenteKit> &componentes)
{
    double total = 0;
    for (const ComponenteKit &c : componentes)
        if (c.Custo)
            total += c.Quant * *c.Custo;
    return total;
}

void AbrirListagemKits(data::TLogon &logon, data::Consulta &consulta)
{
    // LEFT JOIN on code keeps a kit with no components as one row with NULL component columns.
    abrirLeitura(logon, consulta,
                 QStringLiteral("SELECT K.ID AS KIT_ID, K.CODIGO AS KIT_CODIGO, "
                                "K.NOME AS KIT_NOME, K.VALOT, I.CODPROD, I.NOME, I.QUANT "
                                "FROM KITMASTER K LEFT JOIN KITPROD I ON I.CODIGO = K.CODIGO "
                                "ORDER BY K.CODIGO, K.ID, I.CODPROD, I.ID"));
}

void AbrirFichaTecnica(data::TLogon &logon, data::Consulta &consulta, const QString &codigoKit)
{
    abrirLeitura(logon, consulta,
                 QStringLiteral("SELECT I.CODPROD, I.NOME, I.QUANT, ") + camposProduto +
                     QStringLiteral("FROM KITPROD I WHERE I.CODIGO = :CODIGO "
                                    "ORDER BY I.CODPROD, I.ID"),
                 {{QStringLiteral("CODIGO"), codigoKit.trimmed()}});
}

} // namespace estoque
