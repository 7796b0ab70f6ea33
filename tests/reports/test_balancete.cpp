/*
 * Checks the monthly balance generated by TFormBal from the fixture ledger for 1 to 20 March 2024.
 * The checks cover the whole rendering against a stored text, individual product lines, the order
 * and footers of groups, the totals, a run for one group, and the errors Configurar throws. The
 * Balancete fixture fills the ledger and opens the company and balance queries, optionally for one
 * group. gerar configures the given form with both queries and the period text, then generates,
 * and the checks work on the exported plain text split into lines.
 */
#include "FixtureBalancete.h"

#include "data/ErroDados.h"
#include "data/LogonRelatorios.h"
#include "reports/FormBal.h"
#include "reports/Producao.h"
#include "reports/engine/Exportacao.h"

#include <gtest/gtest.h>

using relatorios::TFormBal;
using relatorios::teste::Estoque;

namespace {

struct Balancete
{
    Estoque e;
    data::Consulta produtos;
    data::Consulta empresa;

    // Group 0 lists every group, as the test with three group footers shows; any other value keeps
    // only that group.
    explicit Balancete(int grupo = 0)
    {
        e.ledgerBalancete();
        data::AbrirEmpresaRelatorio(e.l(), &empresa);
        data::AbrirBalanceteMensal(e.l(), &produtos, QDateTime(QDate(2024, 3, 1), QTime()),
                                   QDateTime(QDate(2024, 3, 20), QTime()), grupo);
    }

    relatorio::Documento gerar(TFormBal &form)
    {
        form.Configurar(&produtos, &empresa,
                        relatorios::TextoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 20)));
        return form.Gerar();
    }
};

// Splits on '\n' only and keeps each line raw; the helpers below simplify a line before comparing
// it.
QStringList linhas(const relatorio::Documento &doc)
{
    return relatorio::exportarTexto(doc).split(QLatin1Char('\n'));
}

// The printed line that holds the text; fails the test when there is none.
QString linhaCom(const QStringList &todas, const QString &texto)
{
    for (const QString &l : todas)
        if (l.contains(texto))
            return l.simplified();
    ADD_FAILURE() << "no line with " << texto.toStdString();
    return {};
}

// Index of the first line containing the text once simplified, or -1; the tests compare these
// indexes to check printed order.
int posicao(const QStringList &todas, const QString &texto)
{
    for (int i = 0; i < todas.size(); ++i)
        if (todas[i].simplified().contains(texto))
            return i;
    return -1;
}

} // namespace

// The whole report of the small ledger as plain text, against the checked-in rendering.
TEST(Balancete, RenderizacaoDoLivroPequenoConfereComOEsperado)
{
    Balancete b;
    TFormBal form;
    relatorios::teste::ConferirComEsperado(relatorio::exportarTexto(b.gerar(form)),
                                           QStringLiteral("balancete_mensal.txt"));
}

TEST(Balancete, SaldosDoPeriodoGruposETotais)
{
    Balancete b;
    TFormBal form;
    const QStringList t = linhas(b.gerar(form));

    // 10,000 + 5,000 - 3,000 = 12,000 at 2,50 each gives 30,00.
    EXPECT_EQ(
        linhaCom(t, QStringLiteral("000001")),
        QStringLiteral("000001 REFRIGERANTE COLA 2L 12 10,000 5,000 3,000 12,000 2,50 30,00"));
    // Opening balance only: entries and exits 0, ATUAL = ANTERIOR.
    EXPECT_EQ(linhaCom(t, QStringLiteral("000002")),
              QStringLiteral("000002 AGUA MINERAL 500ML 0 4,000 0,000 0,000 4,000 1,10 4,40"));
    // Entries and exits cancel out, still listed.
    EXPECT_EQ(linhaCom(t, QStringLiteral("000003")),
              QStringLiteral("000003 LEITE INTEGRAL 1L 3 0,000 6,000 6,000 0,000 4,20 0,00"));
    // Name cut at 25 characters; a negative closing balance gives a negative value.
    EXPECT_EQ(
        linhaCom(t, QStringLiteral("000005")),
        QStringLiteral("000005 QUEIJO MUSSARELA FATIADO 0 0,000 0,000 1,500 -1,500 31,90 -47,85"));
    EXPECT_EQ(posicao(t, QStringLiteral("000004")), -1); // moves only after the end day

    // Groups in the text order of their codes, each with its own footer.
    const int g10 = posicao(t, QStringLiteral("CENTRO DE CUSTO : 10"));
    const int g2 = posicao(t, QStringLiteral("CENTRO DE CUSTO : 2"));
    const int g7 = posicao(t, QStringLiteral("CENTRO DE CUSTO : 7"));
    // ASSERT because t[g10] is indexed below, which needs a valid position.
    ASSERT_GE(g10, 0);
    EXPECT_LT(g10, g2);
    EXPECT_LT(g2, g7);
    EXPECT_TRUE(t[g10].contains(QStringLiteral("LATICINIOS")));
    EXPECT_TRUE(t[g7].contains(QStringLiteral("SEM GRUPO")));

    QStringList totais;
    for (const QString &l : t)
        if (l.trimmed().startsWith(QStringLiteral("TOTAL ")))
            totais << l.simplified();
    // The general total is the sum of the group footers: -47,85 + 34,40 + 21,00 = 7,55.
    EXPECT_EQ(totais, (QStringList{QStringLiteral("TOTAL 6,000 7,500 -47,85"),
                                   QStringLiteral("TOTAL 5,000 3,000 34,40"),
                                   QStringLiteral("TOTAL 0,000 40,000 21,00"),
                                   QStringLiteral("TOTAL GERAL 7,55")}));
    // 7,55 reads as 75500, i.e. the total is kept in units of 1/10000.
    EXPECT_EQ(form.FTotalGeral.decimos(), 75500);
    EXPECT_TRUE(linhaCom(t, QStringLiteral("Controle de Estoque"))
                    .startsWith(QStringLiteral(
                        "Controle de Estoque - Balancete - Periodo 01/03/2024 a 20/03/2024")));

    // A second generation starts its totals from zero.
    const QStringList deNovo = linhas(form.Gerar());
    // Generated again without Configurar; if totals carried over, the line would read 15,10
    // instead of 7,55.
    EXPECT_EQ(linhaCom(deNovo, QStringLiteral("TOTAL GERAL")), QStringLiteral("TOTAL GERAL 7,55"));
}

TEST(Balancete, UmGrupoSoImprimeOsSeusProdutos)
{
    Balancete b(2);
    TFormBal form;
    const QStringList t = linhas(b.gerar(form));
    EXPECT_EQ(posicao(t, QStringLiteral("CENTRO DE CUSTO : 10")), -1);
    EXPECT_EQ(posicao(t, QStringLiteral("000006")), -1);
    // Group 2's footer was 34,40 in the full run, and with one group the general total equals it.
    EXPECT_EQ(linhaCom(t, QStringLiteral("TOTAL GERAL")), QStringLiteral("TOTAL GERAL 34,40"));
}

TEST(Balancete, ConfigurarRecusaConsultasFechadasOuEmpresaVazia)
{
    Estoque e;
    data::Consulta fechada;
    data::Consulta produtos;
    data::Consulta empresa;
    // The balance query is opened before semEmpresa, so only the company query is affected by it.
    data::AbrirBalanceteMensal(e.l(), &produtos, QDateTime(QDate(2024, 3, 1), QTime()),
                               QDateTime(QDate(2024, 3, 20), QTime()), 0);
    e.semEmpresa();
    data::AbrirEmpresaRelatorio(e.l(), &empresa);
    // Returns the ErroDados message, or an empty string when nothing was thrown, so a missing
    // exception shows as a mismatch against the expected text.
    const auto erro = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const data::ErroDados &x) {
            return x.mensagem();
        }
        return QString();
    };
    TFormBal form;
    EXPECT_EQ(erro([&] { form.Configurar(&fechada, &empresa, {}); }),
              QStringLiteral("A consulta do balancete nao esta aberta."));
    EXPECT_EQ(erro([&] { form.Configurar(&produtos, nullptr, {}); }),
              QStringLiteral("A consulta da empresa nao esta aberta."));
    // An opened company query that is empty is refused with the same message as a null one.
    EXPECT_EQ(erro([&] { form.Configurar(&produtos, &empresa, {}); }),
              QStringLiteral("A consulta da empresa nao esta aberta."));
}
