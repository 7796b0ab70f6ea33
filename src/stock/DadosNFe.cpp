/*
 * Supports the NF-e import with one statement per function. It finds suppliers by document or
 * code, and creates one from the invoice emitter. It keeps each supplier's links from its own
 * product codes (cProd) to this shop's products in NFEPROD, one row per supplier and cProd. It
 * looks up existing products in batches and creates missing ones with their texts cut to column
 * width. It records and finds booked invoices in NFEENTRADA by access key.
 */
#include "stock/DadosNFe.h"

#include "app/Campos.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "fiscal/Documento.h"
#include "fiscal/LeitorNFe.h"
#include "platform/Relogio.h"
#include "registries/DadosFornecedores.h"
#include "registries/DadosProdutos.h"

#include <QSqlRecord>

namespace estoque {

std::vector<FornecedorNFe> FornecedoresPorDocumento(data::TLogon &logon, const QString &documento)
{
    // Suppliers were typed with and without punctuation: compare what is left without it.
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT CODIGO, NOME FROM FORNECEDOR WHERE UPPER(REPLACE(REPLACE(REPLACE("
                       "REPLACE(CNPJ, '.', ''), '/', ''), '-', ''), ' ', '')) = :DOCUMENTO "
                       "ORDER BY CODIGO"),
        {{QStringLiteral("DOCUMENTO"), fiscal::DocumentoSemPontuacao(documento)}});
    // Columns are read by position: 0 is CODIGO, 1 is NOME.
    std::vector<FornecedorNFe> r;
    for (const QSqlRecord &l : c.linhas())
        r.push_back({l.value(0).toInt(), l.value(1).toString().trimmed()});
    return r;
}

std::optional<FornecedorNFe> FornecedorPorCodigo(data::TLogon &logon, int codigo)
{
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT FIRST 1 CODIGO, NOME FROM FORNECEDOR "
                                       "WHERE CODIGO = :CODIGO"),
                        {{QStringLiteral("CODIGO"), codigo}});
    // No row for the code gives none. The returned code is the one asked for.
    if (c.vazia())
        return std::nullopt;
    return FornecedorNFe{codigo, c.texto(QStringLiteral("NOME")).trimmed()};
}

// Texts are upper-cased. The address joins street and number when a number exists, so "Rua A" and
// "10" become "RUA A, 10". The code comes from ProximoCodigoFornecedor before saving.
int CriarFornecedorDoEmitente(data::TLogon &logon, const fiscal::EmitenteNFe &e)
{
    registros::TFornecedor f;
    f.Codigo = registros::ProximoCodigoFornecedor(logon);
    f.Nome = e.Nome.toUpper();
    f.Cnpj = e.documento();
    f.Estadual = e.IE;
    f.Endereco = (e.Endereco.Numero.isEmpty()
                      ? e.Endereco.Logradouro
                      : e.Endereco.Logradouro + QStringLiteral(", ") + e.Endereco.Numero)
                     .toUpper();
    f.Cidade = e.Endereco.Municipio.toUpper();
    f.Estado = e.Endereco.UF.toUpper();
    f.Cep = e.Endereco.CEP;
    f.Fone = e.Endereco.Fone;
    registros::SalvarFornecedor(logon, 0, f);
    return f.Codigo;
}

std::map<QString, VinculoNFe> VinculosDoFornecedor(data::TLogon &logon, int fornecedor)
{
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT CPROD, PRODUTO, FATOR, IGNORAR FROM NFEPROD "
                                       "WHERE FORNECEDOR = :FORNECEDOR"),
                        {{QStringLiteral("FORNECEDOR"), fornecedor}});
    std::map<QString, VinculoNFe> r;
    for (const QSqlRecord &l : c.linhas()) {
        VinculoNFe v;
        v.Produto = l.value(1).toString().trimmed();
        // A NULL FATOR reads as 1. Ignorar is true only for exactly "S". The map key is cProd as
        // stored, untrimmed, while Produto is trimmed.
        v.Fator = l.value(2).isNull() ? 1.0 : l.value(2).toDouble();
        v.Ignorar = l.value(3).toString() == QLatin1String("S");
        r[l.value(0).toString()] = v;
    }
    return r;
}

void GravarVinculoNFe(data::TLogon &logon, int fornecedor, const QString &codigoFornecedor,
                      const VinculoNFe &v)
{
    // MATCHING (FORNECEDOR, CPROD) keeps one link per pair. Saving again replaces the product,
    // factor and flag and stamps today's date.
    logon.Executar(
        QStringLiteral("UPDATE OR INSERT INTO NFEPROD (FORNECEDOR, CPROD, PRODUTO, FATOR, "
                       "IGNORAR, DATA) VALUES (:FORNECEDOR, :CPROD, :PRODUTO, :FATOR, :IGNORAR, "
                       ":DATA) MATCHING (FORNECEDOR, CPROD)"),
        {{QStringLiteral("FORNECEDOR"), fornecedor},
         {QStringLiteral("CPROD"), codigoFornecedor},
         {QStringLiteral("PRODUTO"), v.Produto},
         {QStringLiteral("FATOR"), v.Fator},
         {QStringLiteral("IGNORAR"), v.Ignorar ? QStringLiteral("S") : QStringLiteral("N")},
         {QStringLiteral("DATA"), platform::Relogio::hoje()}});
}

std::map<QString, ProdutoNFe> ProdutosPorCodigo(data::TLogon &logon,
                                                const std::vector<QString> &codigos)
{
    std::map<QString, ProdutoNFe> r;
    // A few codes per statement: one round trip for many lines, a short statement.
    constexpr int Lote = 50;
    // Batches of 50 codes, each with parameters C0 onwards in a fresh map. For example, 120 codes
    // run three statements of 50, 50 and 20. An empty list runs none and returns an empty map.
    // Codes not found are simply absent.
    for (size_t i = 0; i < codigos.size(); i += Lote) {
        QString sql = QStringLiteral("SELECT CODIGO, NOME, VALOR FROM PRODUTOS WHERE CODIGO IN (");
        QVariantMap p;
        for (size_t k = i; k < std::min(codigos.size(), i + Lote); ++k) {
            const QString nome = QStringLiteral("C%1").arg(k - i);
            sql += (k > i ? QStringLiteral(", :") : QStringLiteral(":")) + nome;
            p.insert(nome, codigos[k]);
        }
        sql += QLatin1Char(')');
        const data::Consulta c = logon.Consultar(sql, p);
        for (const QSqlRecord &l : c.linhas()) {
            const QString codigo = l.value(0).toString().trimmed();
            // Keys are the trimmed codes from the table, so a duplicate code overwrites its
            // earlier entry.
            r[codigo] = {codigo, l.value(1).toString().trimmed(), l.value(2).toDouble()};
        }
    }
    return r;
}

void CriarProdutoNFe(data::TLogon &logon, const QString &codigo, const QString &nome,
                     const QString &unidade, const QString &ncm, int fornecedor)
{
    // The name is cut to 40 characters, the unit to 2 and the NCM to 10. Name and unit go through
    // app::Maiusculas first.
    registros::CriarProduto(logon, codigo,
                            {{QStringLiteral("NOME"), app::Maiusculas(nome).left(40)},
                             {QStringLiteral("UNIDADE"), app::Maiusculas(unidade).left(2)},
                             {QStringLiteral("NCM"), ncm.left(10)},
                             {QStringLiteral("FORNECEDOR"), fornecedor}});
}

std::optional<NotaLancadaNFe> NotaLancadaPorChave(data::TLogon &logon, const QString &chave)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT FORNECEDOR, NFISCAL, DATA, GRAVADA, USUARIO FROM NFEENTRADA "
                       "WHERE CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), chave}});
    // None when the key was never registered.
    if (c.vazia())
        return std::nullopt;
    NotaLancadaNFe n;
    n.Fornecedor = c.inteiro(QStringLiteral("FORNECEDOR"));
    n.NotaFiscal = c.inteiro(QStringLiteral("NFISCAL"));
    n.Data = c.data(QStringLiteral("DATA"));
    n.Gravada = c.campo(QStringLiteral("GRAVADA")).toDateTime();
    n.Usuario = c.texto(QStringLiteral("USUARIO")).trimmed();
    return n;
}

void RegistrarNotaLancada(data::TLogon &logon, const QString &chave, int fornecedor, int notaFiscal,
                          int serie, const QDate &emissao, const QDate &data, double valor)
{
    // GRAVADA is the current time. USUARIO is the logged-in user cut to 15 characters.
    logon.Executar(
        QStringLiteral("INSERT INTO NFEENTRADA (CHAVE, FORNECEDOR, NFISCAL, SERIE, EMISSAO, DATA, "
                       "GRAVADA, USUARIO, VALOR) VALUES (:CHAVE, :FORNECEDOR, :NFISCAL, :SERIE, "
                       ":EMISSAO, :DATA, :GRAVADA, :USUARIO, :VALOR)"),
        {{QStringLiteral("CHAVE"), chave},
         {QStringLiteral("FORNECEDOR"), fornecedor},
         {QStringLiteral("NFISCAL"), notaFiscal},
         {QStringLiteral("SERIE"), serie},
         {QStringLiteral("EMISSAO"), emissao},
         {QStringLiteral("DATA"), data},
         {QStringLiteral("GRAVADA"), platform::Relogio::agora()},
         {QStringLiteral("USUARIO"), data::Sessao().UsuarioLogado.left(15)},
         {QStringLiteral("VALOR"), valor}});
}

} // namespace estoque
