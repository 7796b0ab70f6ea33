#include "FixtureBalancete.h"

#include "data/ErroDados.h"

#include <gtest/gtest.h>

#include <functional>

using relatorios::teste::Estoque;

namespace {

struct OperacaoSemConsulta
{
    const char *nome;
    std::function<void(data::TLogon &)> chamar;
    QString mensagem;
};

QString erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const data::ErroDados &e) {
        return e.mensagem();
    }
    return {};
}

// Statements that reached the database while the object lives.
struct Rastreio
{
    QStringList textos;
    Rastreio()
    {
        data::Consulta::definirRastreio([this](const QString &t) { textos << t; });
    }
    ~Rastreio() { data::Consulta::definirRastreio({}); }
};

QDateTime dia(int d, int h = 0, int m = 0)
{
    return QDateTime(QDate(2024, 3, d), QTime(h, m));
}

} // namespace

TEST(OperacoesRelatorio, SemConsultaNomeiamAConsultaQueFalta)
{
    Estoque e;
    const std::vector<OperacaoSemConsulta> casos{
        {"empresa", [](data::TLogon &l) { l.AbrirEmpresaRelatorio(nullptr); },
         QStringLiteral("A consulta da empresa nao foi informada.")},
        {"grupos", [](data::TLogon &l) { l.AbrirGruposBalancete(nullptr); },
         QStringLiteral("A consulta de grupos nao foi informada.")},
        // The missing query is told before a reversed period.
        {"balancete", [](data::TLogon &l) { l.AbrirBalanceteMensal(nullptr, dia(10), dia(1), 0); },
         QStringLiteral("A consulta do balancete nao foi informada.")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(erroDe([&] { c.chamar(e.l()); }), c.mensagem) << c.nome;
}

TEST(OperacoesRelatorio, PeriodoInvertidoNuncaChegaAoBanco)
{
    Estoque e;
    data::Consulta q;
    Rastreio rastreio;
    EXPECT_EQ(erroDe([&] { e.l().AbrirBalanceteMensal(&q, dia(11), dia(10, 23, 59), 0); }),
              QStringLiteral("A data inicial nao pode ser maior que a data final."));
    EXPECT_TRUE(rastreio.textos.isEmpty()) << rastreio.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(q.ativa());
}

// The start carries a later time of day than the end: only the days are compared and bound,
// so the period is that one day and selects exactly its rows.
TEST(OperacoesRelatorio, DatasValemPeloDiaInteiro)
{
    Estoque e;
    e.produto(QStringLiteral("000001"), QStringLiteral("ARROZ"), QStringLiteral("1"), 1);
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 9), 1, 0);
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 10), 2, 0);
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 10), 0, 0.5);
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 11), 4, 0);
    data::Consulta q;
    e.l().AbrirBalanceteMensal(&q, dia(10, 18, 30), dia(10, 8, 0), 0);
    ASSERT_EQ(q.totalRegistros(), 1);
    EXPECT_TRUE(q.somenteLeitura());
    EXPECT_EQ(q.numero(QStringLiteral("ESTOQUE")), 1);
    EXPECT_EQ(q.numero(QStringLiteral("ENTRADA")), 2);
    EXPECT_EQ(q.numero(QStringLiteral("SAIDA")), 0.5);
}

TEST(OperacoesRelatorio, GruposPorNomeEFiltroDeGrupoPeloCodigoEmTexto)
{
    Estoque e;
    e.ledgerBalancete();
    data::Consulta grupos;
    e.l().AbrirGruposBalancete(&grupos);
    ASSERT_EQ(grupos.totalRegistros(), 2);
    EXPECT_EQ(grupos.texto(QStringLiteral("NOME")), QStringLiteral("BEBIDAS"));

    data::Consulta q;
    e.l().AbrirBalanceteMensal(&q, dia(1), dia(20), 10);
    QStringList codigos;
    for (const QSqlRecord &r : q.linhas())
        codigos << r.value(QStringLiteral("CODIGO")).toString();
    // 000004 moves only after the end day; group 10 is not group 1 or 100.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("000003"), QStringLiteral("000005")}));
}

TEST(OperacoesRelatorio, EmpresaDoCabecalhoEmUmaLinha)
{
    Estoque e;
    e.empresa();
    data::Consulta q;
    e.l().AbrirEmpresaRelatorio(&q);
    ASSERT_EQ(q.totalRegistros(), 1);
    EXPECT_EQ(q.texto(QStringLiteral("IESTADUAL")), QStringLiteral("901.23456-78"));
    e.semEmpresa();
    e.l().AbrirEmpresaRelatorio(&q);
    EXPECT_TRUE(q.vazia());
}
