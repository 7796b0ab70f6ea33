// The dashboard's figures on a small shop worked out by hand, and the screen that shows and
// saves them.
#include "app/Cores.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "data/TotaisMensais.h"
#include "painel/DadosPainel.h"
#include "painel/FormPainel.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

using namespace painel;

namespace {

// Every painel figure below is worked out against this day: the expiry alerts, the twelve charted
// months and the screen test's fixed clock all depend on it.
const QDate hoje(2025, 6, 10);

// Groups 1 BEBIDAS, 2 MERCEARIA. Products, with balance and average cost:
//   000001 AGUA   BEBIDAS   15 x 2  expired 05/06/2025, minimum 10
//   000002 SUCO   BEBIDAS    6 x 5  expires 01/07/2025 (21 days)
//   000003 ARROZ  MERCEARIA 40 x 4  below its minimum 50
//   000004 SAL    no group   0 x 1  expired but nothing in stock
//   000005 FEIJAO MERCEARIA  2 x 3  below its minimum 5
//   000101..000110 P1..P10 no group: 10 in (no date), i out in May 2025, cost 1
// and a ledger row of a code no product has.
struct Loja
{
    // Each Loja gets a new database, so the two passes of the first test and the screen test never
    // see each other's changes.
    BancoTeste banco;
    // Balances exist only as sums of the ledger rows that linha adds; the product rows carry just
    // cost, minimum and expiry. For example, AGUA is 30 - 3 - 12 = 15 units, worth 15 x 2 = 30.
    Loja()
    {
        // classe holds the group's codigo as text, so '1' puts a product under BEBIDAS; SAL's null
        // classe lands in "Sem grupo", and FEIJAO's missing validade means it has no expiry.
        for (const char *sql :
             {"insert into tipos (id, codigo, nome) values (1, 1, 'BEBIDAS')",
              "insert into tipos (id, codigo, nome) values (2, 2, 'MERCEARIA')",
              "insert into produtos (id, codigo, nome, classe, medio, minimo, validade) values "
              "(1, '000001', 'AGUA', '1', 2, 10, '2025-06-05')",
              "insert into produtos (id, codigo, nome, classe, medio, minimo, validade) values "
              "(2, '000002', 'SUCO', '1', 5, 0, '2025-07-01')",
              "insert into produtos (id, codigo, nome, classe, medio, minimo, validade) values "
              "(3, '000003', 'ARROZ', '2', 4, 50, '2025-12-31')",
              "insert into produtos (id, codigo, nome, classe, medio, minimo, validade) values "
              "(4, '000004', 'SAL', null, 1, 0, '2025-06-01')",
              "insert into produtos (id, codigo, nome, classe, medio, minimo) values "
              "(5, '000005', 'FEIJAO', '2', 3, 5)"})
            l().Executar(QString::fromLatin1(sql));
        // This entry is dated before the first charted month, so it adds to AGUA's balance but to
        // no month.
        linha("000001", "2024-05-20", 30, 0);
        linha("000001", "2024-07-15", 0, 3);
        linha("000001", "2025-06-02", 0, 12);
        // An undated row still counts toward the balance (SUCO ends at 10 - 4 = 6, worth 30) but
        // falls in no month of the chart.
        linha("000002", nullptr, 10, 0);
        linha("000002", "2025-01-10", 0, 4);
        linha("000003", "2025-03-03", 40, 0);
        linha("000004", "2025-02-01", 5, 0);
        linha("000004", "2025-02-02", 0, 5);
        linha("000005", "2025-06-09", 10, 0);
        linha("000005", "2025-06-10", 0, 8);
        // A code that no product has. Its 1000 units out must reach neither June's outs (48), nor
        // the stock value, nor the top-outs list.
        linha("999999", "2025-06-01", 0, 1000);
        for (int i = 1; i <= 10; ++i) {
            // 100 + i padded to six digits, so 101 becomes "000101" and the ten codes run from
            // 000101 to 000110.
            const QByteArray codigo = QByteArray::number(100 + i).rightJustified(6, '0');
            // Adding 100 to the generator value keeps these ids clear of the explicit ids 1 to 5,
            // which did not advance the generator.
            l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, medio) values "
                                        "(gen_id(produto, 1) + 100, :C, :N, 1)"),
                         {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                          {QStringLiteral("N"), QStringLiteral("P%1").arg(i)}});
            linha(codigo.constData(), nullptr, 10, 0);
            // Product P-i ends with 10 - i units at cost 1, so the ten together add 100 - 55 = 45
            // to "Sem grupo" and 55 to May's outs.
            linha(codigo.constData(), "2025-05-15", 0, i);
        }
    }
    data::TLogon &l() { return banco.logon(); }
    // Adds one ledger row with the next estfic id. With dia null the date is bound as a date-typed
    // value holding no date, so the row has a balance but no month.
    void linha(const char *codigo, const char *dia, double entrada, double saida)
    {
        l().Executar(QStringLiteral("insert into estfic (id, codigo, data, entrada, saida) values "
                                    "(gen_id(estfic, 1), :C, :D, :E, :S)"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                      {QStringLiteral("D"),
                       dia ? QVariant(QDate::fromString(QString::fromLatin1(dia), Qt::ISODate))
                           : QVariant(QMetaType(QMetaType::QDate))},
                      {QStringLiteral("E"), entrada},
                      {QStringLiteral("S"), saida}});
    }
};

// Flattens each label and value into a pair, so one EXPECT_EQ checks names, amounts and their
// order together.
std::vector<std::pair<QString, double>> pares(const std::vector<ValorRotulado> &v)
{
    std::vector<std::pair<QString, double>> r;
    for (const ValorRotulado &x : v)
        r.emplace_back(x.Rotulo, x.Valor);
    return r;
}

} // namespace

// The same figures whether the ledger or the monthly totals are read.
TEST(Painel, NumerosConferidosAMao)
{
    // Two passes, each on a fresh shop. The first disables the totals' trigger so the ledger is
    // read; the second uses the monthly totals. Both must give identical figures.
    for (const bool totais : {false, true}) {
        SCOPED_TRACE(totais ? "totais mensais" : "livro");
        // A new Loja is built for each pass, because the first pass disables the trigger and the
        // second edits ESTMES.
        Loja loja;
        // Without its trigger the totals are not trusted and the ledger itself is read.
        if (!totais)
            loja.l().Executar(QStringLiteral("ALTER TRIGGER ESTFIC_TOTAIS INACTIVE"));
        // Disabling the trigger is enough to turn this to false.
        EXPECT_EQ(data::TotaisMensaisProntos(loja.l()), totais);
        const DadosPainel d = LerPainel(loja.l(), hoje);
        // Groups come largest first. MERCEARIA is ARROZ 40 x 4 plus FEIJAO (10 - 8) x 3 = 166.
        // BEBIDAS is AGUA 15 x 2 plus SUCO 6 x 5 = 60. Sem grupo holds SAL's 0 plus the P
        // products' 45.
        EXPECT_EQ(pares(d.ValorPorGrupo),
                  (std::vector<std::pair<QString, double>>{
                      {"MERCEARIA", 166}, {"BEBIDAS", 60}, {"Sem grupo", 45}}));
        // 166 + 60 + 45.
        EXPECT_DOUBLE_EQ(d.ValorEstoque, 271);
        // The same total summed straight from the ledger rows of registered products.
        EXPECT_EQ(
            BancoTeste::contar(loja.banco.caminhoBanco(),
                               QStringLiteral("select sum(p.medio * (coalesce(e.entrada, 0) - "
                                              "coalesce(e.saida, 0))) from produtos p join "
                                              "estfic e on e.codigo = p.codigo")),
            271);

        // Twelve months, oldest first, ending with the month of hoje.
        ASSERT_EQ(d.Meses.size(), 12u);
        EXPECT_EQ(d.Meses.front().Mes, QDate(2024, 7, 1));
        EXPECT_EQ(d.Meses.back().Mes, QDate(2025, 6, 1));
        // Only months with movement are kept, so every other charted month must be zero in both
        // columns.
        std::map<QDate, std::pair<double, double>> comMovimento;
        for (const MesPainel &m : d.Meses)
            if (m.Entradas != 0 || m.Saidas != 0)
                comMovimento[m.Mes] = {m.Entradas, m.Saidas};
        // Month figures are valued at average cost, not counted in units. July holds AGUA's 3 out
        // x 2 = 6 and March holds ARROZ's 40 x 4 = 160. June has FEIJAO's 10 x 3 = 30 in, against
        // AGUA's 12 x 2 plus FEIJAO's 8 x 3 = 48 out.
        EXPECT_EQ(comMovimento,
                  (std::map<QDate, std::pair<double, double>>{{QDate(2024, 7, 1), {0, 6}},
                                                              {QDate(2025, 1, 1), {0, 20}},
                                                              {QDate(2025, 2, 1), {5, 5}},
                                                              {QDate(2025, 3, 1), {160, 0}},
                                                              {QDate(2025, 5, 1), {0, 55}},
                                                              {QDate(2025, 6, 1), {30, 48}}}));

        // Each product's outs are valued at its cost, sorted largest first and cut at ten: AGUA (3
        // + 12) x 2 = 30, FEIJAO 8 x 3 = 24, SUCO 4 x 5 = 20. P4's 4 falls off the list. SAL ties
        // P5 at 5 and is listed ahead of it.
        EXPECT_EQ(pares(d.MaioresSaidas),
                  (std::vector<std::pair<QString, double>>{{"000001 AGUA", 30},
                                                           {"000005 FEIJAO", 24},
                                                           {"000002 SUCO", 20},
                                                           {"000110 P10", 10},
                                                           {"000109 P9", 9},
                                                           {"000108 P8", 8},
                                                           {"000107 P7", 7},
                                                           {"000106 P6", 6},
                                                           {"000004 SAL", 5},
                                                           {"000105 P5", 5}}));
        // AGUA is expired with 15 in stock. SAL is expired too but holds nothing, so it is not
        // counted.
        EXPECT_EQ(d.Alertas.Vencidos, 1);
        // SUCO expires 21 days after hoje, while ARROZ's expiry is months away.
        EXPECT_EQ(d.Alertas.AVencer, 1);
        // ARROZ has 40 < 50 and FEIJAO 2 < 5; AGUA's 15 is above its minimum of 10.
        EXPECT_EQ(d.Alertas.AbaixoMinimo, 2);
        if (totais) {
            // Read from the totals indeed: one more exit of AGUA in June there, and only there.
            loja.l().Executar(QStringLiteral(
                "UPDATE ESTMES SET SAIDA = SAIDA + 1 WHERE CODIGO = '000001' AND MES = 202506"));
            // One more unit out at AGUA's cost of 2 lifts June's outs from 48 to 50.
            EXPECT_DOUBLE_EQ(LerPainel(loja.l(), hoje).Meses.back().Saidas, 50);
        }
    }
}

TEST(Painel, AlertasNasBordas)
{
    struct Caso
    {
        const char *nome;
        // Each case gives the balance, the expiry date and the minimum, in that order, as the case
        // names read them.
        SituacaoProduto produto;
        int vencidos, aVencer, abaixo;
    };
    // The cases pin the rules. Expired means an expiry before hoje with a positive balance.
    // Expiring means an expiry from hoje to hoje + 30, both ends included. Below minimum means
    // strictly under it, negative balances included. A null expiry raises neither date alert. At
    // three decimals, 4.9996 becomes 5.000, equal to its minimum, and 0.0004 becomes 0.000, so it
    // is not a balance.
    const Caso casos[] = {
        {"vencido ontem", {1, hoje.addDays(-1), 0}, 1, 0, 0},
        {"vence hoje", {1, hoje, 0}, 0, 1, 0},
        {"vence no 30º dia", {1, hoje.addDays(30), 0}, 0, 1, 0},
        {"vence no 31º dia", {1, hoje.addDays(31), 0}, 0, 0, 0},
        {"vencido sem saldo", {0, hoje.addDays(-1), 0}, 0, 0, 0},
        {"vencido com saldo negativo", {-2, hoje.addDays(-1), 0}, 0, 0, 0},
        {"sem validade", {1, QDate(), 0}, 0, 0, 0},
        {"igual ao mínimo", {5, QDate(), 5}, 0, 0, 0},
        {"abaixo do mínimo, negativo", {-1, QDate(), 5}, 0, 0, 1},
        {"vencido e abaixo do mínimo", {1, hoje.addDays(-3), 5}, 1, 0, 1},
        // Quantities are exact to three decimals, as the alerts panel lists them.
        {"a menos de meio milésimo do mínimo", {4.9996, QDate(), 5}, 0, 0, 0},
        {"vencido com meio milésimo", {0.0004, hoje.addDays(-1), 0}, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        // Only one product is counted, so each count is either 0 or 1.
        const ContagemAlertas a = ContarAlertas({c.produto}, hoje, 30);
        EXPECT_EQ(a.Vencidos, c.vencidos) << c.nome;
        EXPECT_EQ(a.AVencer, c.aVencer) << c.nome;
        EXPECT_EQ(a.AbaixoMinimo, c.abaixo) << c.nome;
    }
}

TEST(Painel, TelaMostraNasCoresDoTemaESalvaPngEPdf)
{
    // The screen reads the same shop as the first test, so its labels and charts must repeat those
    // numbers.
    Loja loja;
    // The screen takes today from this clock, so pinning it at hoje gives the same alerts and
    // months as the first test.
    platform::Relogio::fixar(QDateTime(hoje, QTime(9, 0)));
    // The group bars must come out in the same colour passed here.
    data::Sessao().CorBorda = app::CorWindows(QColor(46, 125, 50));
    // The scripted dialogs answer the file prompts triggered below.
    platform::DialogosRoteirizados dialogos;
    {
        // The inner block destroys the screen before the clock and the session are put back.
        TFormPainel tela(&loja.l());
        ASSERT_TRUE(MostrarAtiva(&tela));
        EXPECT_EQ(tela.RotuloVencidos->text(), QStringLiteral("1"));
        EXPECT_EQ(tela.RotuloAVencer->text(), QStringLiteral("1"));
        EXPECT_EQ(tela.RotuloAbaixoMinimo->text(), QStringLiteral("2"));
        EXPECT_EQ(tela.RotuloValorTotal->text(), QStringLiteral("Valor do estoque: R$ 271,00"));
        // The group chart's first series must be bars, one per group, in the dashboard's order
        // with MERCEARIA first.
        const auto *barras =
            qobject_cast<QBarSeries *>(tela.GraficoGrupos->chart()->series().value(0));
        ASSERT_NE(barras, nullptr);
        QBarSet *conjunto = barras->barSets().value(0);
        ASSERT_EQ(conjunto->count(), 3);
        EXPECT_DOUBLE_EQ(conjunto->at(0), 166);
        EXPECT_EQ(conjunto->color(), QColor(46, 125, 50));
        const auto *entradas =
            qobject_cast<QLineSeries *>(tela.GraficoMeses->chart()->series().value(0));
        ASSERT_NE(entradas, nullptr);
        // One point per month. July 2024 is index 0, so March 2025 is index 8.
        ASSERT_EQ(entradas->count(), 12);
        EXPECT_DOUBLE_EQ(entradas->at(8).y(), 160); // March 2025
        // Every value axis runs from 0 past its largest figure, in round steps.
        for (const auto &[grafico, maior] :
             {std::pair{tela.GraficoGrupos, 166.0}, std::pair{tela.GraficoMeses, 160.0},
              std::pair{tela.GraficoSaidas, 1.0}}) {
            // Each pair names a chart and a figure its value axis must reach at least. Only the
            // first value axis on each chart is checked; other axes are skipped.
            const auto eixos = grafico->chart()->axes();
            const auto eixo = std::find_if(eixos.begin(), eixos.end(), [](QAbstractAxis *a) {
                return qobject_cast<QValueAxis *>(a) != nullptr;
            });
            ASSERT_NE(eixo, eixos.end());
            const auto *valores = qobject_cast<QValueAxis *>(*eixo);
            EXPECT_EQ(valores->min(), 0);
            EXPECT_TRUE(std::isfinite(valores->max()));
            EXPECT_GE(valores->max(), maior) << grafico->objectName().toStdString();
        }

        // The name is given without an extension, and the file is expected with ".pdf" appended,
        // so the screen adds the extension.
        const QString pdf = loja.banco.pasta() + QStringLiteral("/painel");
        const QString png = loja.banco.pasta() + QStringLiteral("/painel.png");
        // The scripted dialog hands out these names in order: the PDF save below takes the first
        // and the PNG button the second.
        dialogos.arquivos = {pdf, png};
        ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
        QFile arquivo(pdf + QStringLiteral(".pdf"));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(arquivo.read(5) == "%PDF-");
        EXPECT_GT(arquivo.size(), 5000);
        QTest::mouseClick(tela.BotaoPng, Qt::LeftButton);
        const QImage imagem(png);
        ASSERT_FALSE(imagem.isNull());
        // The image is the Quadro widget rendered at the screen's pixel ratio, so a ratio of 2
        // doubles both sides.
        EXPECT_EQ(imagem.size(), tela.Quadro->size() * tela.Quadro->devicePixelRatio());
        EXPECT_TRUE(tela.situacao().startsWith(QStringLiteral("Painel salvo em")))
            << tela.situacao().toStdString();
    }
    // The clock and session are process-wide, so they are reset for the tests that run afterwards.
    platform::Relogio::restaurar();
    data::Sessao() = data::TSessao();
}
