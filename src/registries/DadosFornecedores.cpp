#include "registries/DadosFornecedores.h"

#include "data/Logon.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "registries/DadosClientes.h"
#include "registries/DadosTipos.h"

namespace registros {

static QString cortar(const QString &texto, int tamanho)
{
    return texto.trimmed().left(tamanho);
}

QVariantMap ColunasFornecedor(const TFornecedor &f, const QString &operador)
{
    return {
        {QStringLiteral("CODIGO"), f.Codigo},
        {QStringLiteral("NOME"), cortar(f.Nome, 40)},
        {QStringLiteral("ENDERECO"), cortar(f.Endereco, 40)},
        {QStringLiteral("CIDADE"), cortar(f.Cidade, 20)},
        {QStringLiteral("ESTADO"), cortar(f.Estado, 2).toUpper()},
        {QStringLiteral("CEP"), cortar(f.Cep, 9)},
        {QStringLiteral("FONE"), cortar(f.Fone, 18)},
        {QStringLiteral("FAX"), cortar(f.Fax, 18)},
        {QStringLiteral("ESTADUAL"), cortar(f.Estadual, 18)},
        {QStringLiteral("OPERADOR"), cortar(operador, 20)},
        {QStringLiteral("CNPJ"), cortar(f.Cnpj, 20)},
        {QStringLiteral("CONTATO"), cortar(f.Contato, 20)},
    };
}

bool UFFornecedorValida(const QString &uf)
{
    const qsizetype n = uf.trimmed().size();
    return n == 0 || n == 2;
}

std::vector<QSqlRecord> PesquisarFornecedores(data::TLogon &logon, const QString &filtro)
{
    QStringList sql{QStringLiteral("SELECT FIRST 300 F.* FROM FORNECEDOR F WHERE 1 = 1 ")};
    QVariantMap p;
    const QString busca = filtro.trimmed();
    if (!busca.isEmpty()) {
        sql << QStringLiteral("AND (F.NOME CONTAINING :BUSCA OR F.CNPJ CONTAINING :BUSCA "
                              "OR F.CIDADE CONTAINING :BUSCA OR F.FONE CONTAINING :BUSCA "
                              "OR F.FAX CONTAINING :BUSCA ");
        p.insert(QStringLiteral("BUSCA"), busca);
        if (const auto codigo = InteiroDosDigitos(busca)) {
            sql << QStringLiteral("OR F.CODIGO = :CODIGO ");
            p.insert(QStringLiteral("CODIGO"), *codigo);
        }
        sql << QStringLiteral(") ");
    }
    sql << QStringLiteral("ORDER BY F.NOME, F.CODIGO");
    return logon.Consultar(sql.join(QLatin1Char('\n')), p).linhas();
}

std::optional<QSqlRecord> CarregarFornecedor(data::TLogon &logon, int id)
{
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT F.* FROM FORNECEDOR F WHERE F.ID = :ID"),
                        {{QStringLiteral("ID"), id}});
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

int ProximoCodigoFornecedor(data::TLogon &logon)
{
    return logon
        .Consultar(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 AS PROXIMO FROM FORNECEDOR"))
        .inteiro(QStringLiteral("PROXIMO"));
}

bool CodigoFornecedorExiste(data::TLogon &logon, int codigo, int exceto)
{
    return logon
               .Consultar(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM FORNECEDOR WHERE "
                                         "CODIGO = :CODIGO AND ID <> :ID"),
                          {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("ID"), exceto}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

int SalvarFornecedor(data::TLogon &logon, int id, const TFornecedor &fornecedor)
{
    const bool novo = id <= 0;
    if (novo)
        id = logon.NovoId(data::Gerador::Fornecedor);
    QVariantMap p = ColunasFornecedor(fornecedor, data::Sessao().UsuarioLogado);
    p.insert(QStringLiteral("ID"), id);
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
    return id;
}

void ExcluirFornecedor(data::TLogon &logon, int id)
{
    data::ExecutarEmTransacao(logon, [&] {
        logon.Executar(QStringLiteral("DELETE FROM FORNECEDOR WHERE ID = :ID"),
                       {{QStringLiteral("ID"), id}});
    });
}

// The typed text travels as the :PADRAO parameter; the statements are constants.
data::Consulta &AbrirFornecedoresBuscaFor(data::TLogon &logon)
{
    return logon.ExecutarSQL(QStringLiteral("Pesquisa"),
                             QStringLiteral("select first 30 * from fornecedor order by nome"),
                             QStringLiteral("open"));
}

data::Consulta &PesquisarFornecedoresBuscaFor(data::TLogon &logon, const QString &texto)
{
    return logon.ExecutarSQL(
        QStringLiteral("Pesquisa"),
        QStringLiteral("SELECT first 30 * FROM fornecedor WHERE NOME LIKE :PADRAO order by nome "),
        QStringLiteral("open"), {{QStringLiteral("PADRAO"), PadraoBusca(texto)}});
}

data::Consulta &AbrirFornecedoresBuscaForne(data::TLogon &logon)
{
    return logon.ExecutarSQL(QStringLiteral("Fornecedor"),
                             QStringLiteral("Select First 20 * from Fornecedor  order by nome"),
                             QStringLiteral("open"));
}

data::Consulta &PesquisarFornecedoresBuscaForne(data::TLogon &logon, const QString &texto)
{
    return logon.ExecutarSQL(
        QStringLiteral("Fornecedor"),
        QStringLiteral("SELECT first 25 * FROM fornecedor WHERE NOME LIKE :PADRAO"),
        QStringLiteral("open"), {{QStringLiteral("PADRAO"), PadraoBusca(texto)}});
}

} // namespace registros
