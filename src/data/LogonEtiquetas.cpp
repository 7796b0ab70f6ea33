/*
 * Opens the caller's queries on the products for labels and on the product and supplier lists for
 * export. Each query is prepared through prepararLeitura, filled with one SELECT sorted by code,
 * then opened. The label query takes an optional code range, and either bound may be left blank.
 */
#include "data/LogonEtiquetas.h"
#include "data/ErroDados.h"
#include "data/LeituraRelatorio.h"

namespace data {

void AbrirProdutosEtiqueta(TLogon &ALogon, Consulta *AQuery, const QString &ACodigoInicial,
                           const QString &ACodigoFinal)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de produtos para etiqueta nao foi informada."));
    // The bounds are trimmed first, so a bound made only of spaces counts as not given.
    const QString inicial = ACodigoInicial.trimmed();
    const QString final_ = ACodigoFinal.trimmed();
    prepararLeitura(AQuery, ALogon.NomeConexao());
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.VALOR, P.CUSTO FROM PRODUTOS P "));
    // The trimmed bounds choose the filter. Both given use BETWEEN, one given uses >= or <=, and
    // none lists every product. Example: "100" and blank gives CODIGO >= '100'.
    if (!inicial.isEmpty() && !final_.isEmpty())
        AQuery->adicionarLinha(
            QStringLiteral("WHERE P.CODIGO BETWEEN :CODIGO_INICIAL AND :CODIGO_FINAL "));
    else if (!inicial.isEmpty())
        AQuery->adicionarLinha(QStringLiteral("WHERE P.CODIGO >= :CODIGO_INICIAL "));
    else if (!final_.isEmpty())
        AQuery->adicionarLinha(QStringLiteral("WHERE P.CODIGO <= :CODIGO_FINAL "));
    AQuery->adicionarLinha(QStringLiteral("ORDER BY P.CODIGO"));
    // The parameters are set under the same tests as the WHERE lines, so every placeholder in the
    // text gets a value.
    if (!inicial.isEmpty())
        AQuery->definirParametro(QStringLiteral("CODIGO_INICIAL"), inicial);
    if (!final_.isEmpty())
        AQuery->definirParametro(QStringLiteral("CODIGO_FINAL"), final_);
    AQuery->abrir();
}

void AbrirProdutosExportacao(TLogon &ALogon, Consulta *AQuery)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de produtos nao foi informada."));
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // CLASSE is renamed GRUPO for the export.
    AQuery->adicionarLinha(QStringLiteral("SELECT CODIGO, NOME, VALOR, CLASSE AS GRUPO, UNIDADE, "
                                          "CUSTO, MEDIO FROM PRODUTOS ORDER BY CODIGO"));
    AQuery->abrir();
}

void AbrirFornecedoresExportacao(TLogon &ALogon, Consulta *AQuery)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de fornecedores nao foi informada."));
    prepararLeitura(AQuery, ALogon.NomeConexao());
    AQuery->adicionarLinha(QStringLiteral("SELECT CODIGO, NOME, CIDADE, ESTADO, CEP, FONE, FAX, "
                                          "ESTADUAL, CNPJ FROM FORNECEDOR ORDER BY CODIGO"));
    AQuery->abrir();
}

} // namespace data
