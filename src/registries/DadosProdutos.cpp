#include "registries/DadosProdutos.h"

#include "app/Mascara.h"
#include "data/Logon.h"
#include "data/Transacao.h"

#include <QPainter>

#include <cmath>

namespace registros {

std::vector<OpcaoProduto> GruposDoProduto(data::TLogon &logon)
{
    std::vector<OpcaoProduto> grupos;
    const data::Consulta &tipos = logon.ExecutarSQL(
        QStringLiteral("Tipos"), QStringLiteral("select * from tipos order by codigo"),
        QStringLiteral("open"));
    for (const QSqlRecord &r : tipos.linhas())
        grupos.push_back({r.value(QStringLiteral("NOME")).toString().trimmed(),
                          QString::number(r.value(QStringLiteral("CODIGO")).toInt())});
    return grupos;
}

std::vector<OpcaoProduto> FornecedoresDoProduto(data::TLogon &logon)
{
    std::vector<OpcaoProduto> fornecedores;
    const data::Consulta &f = logon.ExecutarSQL(
        QStringLiteral("fornecedor"), QStringLiteral("select * from fornecedor order by codigo"),
        QStringLiteral("open"));
    for (const QSqlRecord &r : f.linhas())
        fornecedores.push_back({r.value(QStringLiteral("NOME")).toString().trimmed(),
                                r.value(QStringLiteral("CODIGO")).toInt()});
    return fornecedores;
}

std::vector<QSqlRecord> ListarProdutos(data::TLogon &logon)
{
    return logon.Consultar(QStringLiteral("SELECT FIRST 500 * FROM PRODUTOS ORDER BY CODIGO")).linhas();
}

int TotalProdutos(data::TLogon &logon)
{
    return logon.Consultar(QStringLiteral("select Count(*) as tg from produtos")).inteiro(QStringLiteral("TG"));
}

std::optional<QSqlRecord> ProdutoPorCodigo(data::TLogon &logon, const QString &codigo)
{
    const data::Consulta c = logon.Consultar(QStringLiteral("SELECT FIRST 1 * FROM PRODUTOS WHERE CODIGO = :CODIGO"),
                                             {{QStringLiteral("CODIGO"), codigo}});
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

std::optional<QSqlRecord> ProdutoPorId(data::TLogon &logon, int id)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT * FROM PRODUTOS WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

std::optional<int> ProximoCodigoProduto(data::TLogon &logon)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTOS ORDER BY CODIGO DESC"));
    if (c.vazia())
        return 1;
    bool ok = false;
    const int n = c.texto(QStringLiteral("CODIGO")).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n + 1) : std::nullopt;
}

int CriarProduto(data::TLogon &logon, const QString &codigo)
{
    logon.Executar(QStringLiteral("INSERT INTO Produtos (id,Codigo) values (GEN_ID(PRODUTO,1), :CODIGO)"),
                   {{QStringLiteral("CODIGO"), codigo}});
    return ProdutoPorCodigo(logon, codigo)->value(QStringLiteral("ID")).toInt();
}

const QStringList &ColunasEditaveisProduto()
{
    static const QStringList colunas = {
        QStringLiteral("REFERENCIA"), QStringLiteral("CLASSE"),   QStringLiteral("NOME"),
        QStringLiteral("EXTENDIDA"),  QStringLiteral("MEMO"),     QStringLiteral("UNIDADE"),
        QStringLiteral("MINIMO"),     QStringLiteral("MAXIMO"),   QStringLiteral("FORNECEDOR"),
        QStringLiteral("CUSTO"),      QStringLiteral("VALOR"),    QStringLiteral("IMPFISCAL"),
        QStringLiteral("LOCACAO"),    QStringLiteral("COR"),      QStringLiteral("NCM"),
        QStringLiteral("IPI"),        QStringLiteral("GARANTIA"), QStringLiteral("NUMERO"),
        QStringLiteral("VALIDADE")};
    return colunas;
}

void SalvarProduto(data::TLogon &logon, int id, const QVariantMap &campos)
{
    QStringList atribuicoes;
    QVariantMap parametros{{QStringLiteral("ID"), id}};
    // Only the program's own column names go into the statement text.
    for (const QString &coluna : ColunasEditaveisProduto()) {
        if (!campos.contains(coluna))
            continue;
        atribuicoes << coluna + QStringLiteral(" = :") + coluna;
        parametros.insert(coluna, campos.value(coluna));
    }
    if (campos.contains(QStringLiteral("CODIGO"))) {
        atribuicoes << QStringLiteral("CODIGO = :CODIGO");
        parametros.insert(QStringLiteral("CODIGO"), campos.value(QStringLiteral("CODIGO")));
    }
    if (atribuicoes.isEmpty())
        return;
    // Two workstations saving the same product: the second waits for the first and then
    // writes over what it committed, as if it had saved a moment later.
    data::RepetirEmConflito([&] {
        logon.Executar(QStringLiteral("UPDATE PRODUTOS SET ") + atribuicoes.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE ID = :ID"),
                       parametros);
    });
}

void ExcluirProduto(data::TLogon &logon, int id, const QString &codigo)
{
    data::ExecutarEmTransacao(logon, [&] {
        logon.Executar(QStringLiteral("delete from Produtos where id = :ID"), {{QStringLiteral("ID"), id}});
        logon.Executar(QStringLiteral("delete from estfic where codigo = :CODIGO"),
                       {{QStringLiteral("CODIGO"), codigo}});
    });
}

double SaldoProduto(data::TLogon &logon, const QString &codigo)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral("Select sum(saida) as tsai, sum(entrada) as tent from estfic where codigo = :CODIGO"),
        {{QStringLiteral("CODIGO"), codigo}});
    return c.numero(QStringLiteral("TENT")) - c.numero(QStringLiteral("TSAI"));
}

int LancamentosDoProduto(data::TLogon &logon, const QString &codigo)
{
    return logon.Consultar(QStringLiteral("select count(*) as tg from estfic where codigo = :CODIGO"),
                           {{QStringLiteral("CODIGO"), codigo}})
        .inteiro(QStringLiteral("TG"));
}

bool ClonarProduto(data::TLogon &logon, int idDestino, const QString &origem)
{
    const auto fonte = ProdutoPorCodigo(logon, origem);
    if (!fonte)
        return false;
    QVariantMap campos;
    for (const QString &coluna : ColunasEditaveisProduto())
        campos.insert(coluna, fonte->value(coluna));
    SalvarProduto(logon, idDestino, campos);
    return true;
}

QString MargemProduto(double valor, double custo)
{
    const QString nenhuma = app::FormatarMascara(0, QStringLiteral("0.0%"));
    if (custo == 0.0 || std::isnan(valor) || std::isnan(custo))
        return nenhuma;
    const double margem = valor / custo * 100.0 - 100.0;
    if (!std::isfinite(margem))
        return nenhuma;
    return app::FormatarMascara(margem, QStringLiteral("0.0%"));
}

QImage EscalarFotoProduto(const QImage &imagem)
{
    if (imagem.isNull())
        return {};
    const double largura = imagem.width();
    const double altura = imagem.height();
    int w = 268;
    int h = 0;
    const long k = std::lround(largura / 268.0);
    if (k >= 1) {
        h = static_cast<int>(std::lround(altura / static_cast<double>(k)));
        if (h >= 199) {
            const long m = std::lround(altura / 198.0);
            w = static_cast<int>(std::lround(largura / static_cast<double>(m)));
            h = 198;
        }
    } else {
        // Narrow pictures: the divisor would be zero. Keep the proportion inside the box and
        // never enlarge.
        w = imagem.width();
        h = imagem.height();
        const double fator = std::min(268.0 / largura, 198.0 / altura);
        if (fator < 1.0) {
            w = static_cast<int>(std::lround(largura * fator));
            h = static_cast<int>(std::lround(altura * fator));
        }
    }
    QImage resultado(qMax(1, w), qMax(1, h), QImage::Format_RGB32);
    resultado.fill(Qt::white);
    QPainter p(&resultado);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(resultado.rect(), imagem);
    return resultado;
}

} // namespace registros
