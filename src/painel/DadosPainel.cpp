#include "painel/DadosPainel.h"

#include "data/Consulta.h"
#include "data/Logon.h"

#include <algorithm>

namespace painel {

std::vector<MovimentoProdutoMes> SomasMensais(data::TLogon &logon)
{
    // Grouped on expressions, so the database sums the table in one pass instead of walking
    // it through the code index.
    const data::Consulta c = logon.Consultar(QStringLiteral(
        "SELECT TRIM(CODIGO) AS CODIGO, EXTRACT(YEAR FROM DATA) * 100 + EXTRACT(MONTH FROM DATA) "
        "AS MES, SUM(ENTRADA) AS ENTRADAS, SUM(SAIDA) AS SAIDAS FROM ESTFIC GROUP BY 1, 2"));
    std::vector<MovimentoProdutoMes> r;
    r.reserve(c.linhas().size());
    for (const QSqlRecord &l : c.linhas()) {
        MovimentoProdutoMes m;
        m.Codigo = l.value(0).toString();
        if (!l.value(1).isNull()) {
            const int mes = l.value(1).toInt();
            m.Mes = QDate(mes / 100, mes % 100, 1);
        }
        m.Entradas = l.value(2).toDouble();
        m.Saidas = l.value(3).toDouble();
        r.push_back(std::move(m));
    }
    return r;
}

ContagemAlertas ContarAlertas(const std::vector<SituacaoProduto> &produtos, const QDate &hoje,
                              int dias)
{
    ContagemAlertas a;
    const QDate limite = hoje.addDays(dias);
    for (const SituacaoProduto &p : produtos) {
        if (p.Saldo > 0 && p.Validade.isValid()) {
            if (p.Validade < hoje)
                ++a.Vencidos;
            else if (p.Validade <= limite)
                ++a.AVencer;
        }
        if (p.Minimo > 0 && p.Saldo < p.Minimo)
            ++a.AbaixoMinimo;
    }
    return a;
}

DadosPainel LerPainel(data::TLogon &logon, const QDate &hoje, int diasValidade)
{
    DadosPainel d;
    d.Hoje = hoje;
    d.DiasValidade = diasValidade;
    const QDate primeiroMes = QDate(hoje.year(), hoje.month(), 1).addMonths(-11);
    for (int i = 0; i < 12; ++i)
        d.Meses.push_back({primeiroMes.addMonths(i), 0, 0});

    struct Produto
    {
        QString Nome;
        int Grupo = -1;
        double Medio = 0;
        SituacaoProduto Situacao;
        double SaidasPeriodo = 0;
    };
    std::map<QString, Produto> produtos;
    const data::Consulta p = logon.Consultar(
        QStringLiteral("SELECT TRIM(CODIGO), NOME, CLASSE, MEDIO, MINIMO, VALIDADE FROM PRODUTOS "
                       "WHERE CODIGO IS NOT NULL"));
    for (const QSqlRecord &l : p.linhas()) {
        Produto &x = produtos[l.value(0).toString()];
        x.Nome = l.value(1).toString().trimmed();
        bool ok = false;
        const int grupo = l.value(2).toString().trimmed().toInt(&ok);
        x.Grupo = ok ? grupo : -1;
        x.Medio = l.value(3).toDouble();
        x.Situacao.Minimo = l.value(4).toDouble();
        x.Situacao.Validade = l.value(5).toDate();
    }
    std::map<int, QString> nomesGrupos;
    const data::Consulta g = logon.Consultar(QStringLiteral("SELECT CODIGO, NOME FROM TIPOS"));
    for (const QSqlRecord &l : g.linhas())
        nomesGrupos[l.value(0).toInt()] = l.value(1).toString().trimmed();

    // Ledger rows of codes no product has any more count nowhere: they have no cost.
    for (const MovimentoProdutoMes &m : SomasMensais(logon)) {
        const auto it = produtos.find(m.Codigo);
        if (it == produtos.end())
            continue;
        Produto &x = it->second;
        x.Situacao.Saldo += m.Entradas - m.Saidas;
        if (m.Mes.isValid() && m.Mes >= primeiroMes) {
            MesPainel &mes = d.Meses[size_t((m.Mes.year() - primeiroMes.year()) * 12 +
                                            m.Mes.month() - primeiroMes.month())];
            mes.Entradas += m.Entradas * x.Medio;
            mes.Saidas += m.Saidas * x.Medio;
            x.SaidasPeriodo += m.Saidas * x.Medio;
        }
    }

    std::map<QString, double> porGrupo;
    std::vector<SituacaoProduto> situacoes;
    std::vector<ValorRotulado> saidas;
    situacoes.reserve(produtos.size());
    for (const auto &[codigo, x] : produtos) {
        situacoes.push_back(x.Situacao);
        if (x.Situacao.Saldo > 0) {
            const auto nome = nomesGrupos.find(x.Grupo);
            const QString grupo =
                nome == nomesGrupos.end() ? QStringLiteral("Sem grupo") : nome->second;
            porGrupo[grupo] += x.Situacao.Saldo * x.Medio;
            d.ValorEstoque += x.Situacao.Saldo * x.Medio;
        }
        if (x.SaidasPeriodo > 0)
            saidas.push_back({codigo + QLatin1Char(' ') + x.Nome, x.SaidasPeriodo});
    }
    for (const auto &[grupo, valor] : porGrupo)
        d.ValorPorGrupo.push_back({grupo, valor});
    const auto maior = [](const ValorRotulado &a, const ValorRotulado &b) {
        return a.Valor != b.Valor ? a.Valor > b.Valor : a.Rotulo < b.Rotulo;
    };
    std::sort(d.ValorPorGrupo.begin(), d.ValorPorGrupo.end(), maior);
    const size_t dez = std::min<size_t>(10, saidas.size());
    std::partial_sort(saidas.begin(), saidas.begin() + long(dez), saidas.end(), maior);
    saidas.resize(dez);
    d.MaioresSaidas = std::move(saidas);
    d.Alertas = ContarAlertas(situacoes, hoje, diasValidade);
    return d;
}

} // namespace painel
