/*
 * Tests the purchase summary: the fixed-point value of one line, the report for a period with its
 * daily and overall totals, the summary and sales-table reads when a product's group code is
 * empty, and the screen's warnings. Purchases come from ledger rows in estfic with an entry
 * quantity, written directly by lancar, and from confirmed entry invoices. Rows with only an exit,
 * or dated outside the period, are expected to be left out.
 */
#include "Compras.h"

#include "data/LogonCadastros.h"
#include "data/LogonCompras.h"
#include "purchasing/DadosCompras.h"
#include "purchasing/FormResumo.h"
#include "reports/FixtureBalancete.h"
#include "reports/engine/Exportacao.h"
#include "stock/NotaFiscal.h"

#include <QDateEdit>

#include <gtest/gtest.h>

using namespace compras;

namespace {

// Writes one ledger row with its id taken from the estfic generator. The date is given as ISO
// text, so "2024-03-18" is 18/03/2024.
void lancar(Compras &c, const char *codigo, const char *data, double entrada, double saida,
            double valor)
{
    c.l().Executar(
        QStringLiteral("insert into estfic (id, codigo, data, entrada, saida, valor) values "
                       "(gen_id(estfic,1), :C, :D, :E, :S, :V)"),
        {{QStringLiteral("C"), QString::fromLatin1(codigo)},
         {QStringLiteral("D"), QDate::fromString(QString::fromLatin1(data), Qt::ISODate)},
         {QStringLiteral("E"), entrada},
         {QStringLiteral("S"), saida},
         {QStringLiteral("V"), valor}});
}

} // namespace

// The cases show the value counted in ten-thousandths: 3 x 1,5 = 4,5 gives 45000, and 2,5 x 3,33 =
// 8,325 gives 83250.
TEST(ResumoCompras, ValoresDeLinhaEmPontoFixo)
{
    const struct
    {
        double entrada, valor;
        qint64 decimos;
    } casos[] = {{3, 1.5, 45000},
                 {4, 2.5, 100000},
                 {3, 0.33335, 10002} /* the unit value is rounded first: 0,3334 */,
                 {2.5, 3.33, 83250}};
    for (const auto &k : casos)
        EXPECT_EQ(ValorLinhaResumo(k.entrada, k.valor).decimos(), k.decimos)
            << k.entrada << " x " << k.valor;
}

TEST(ResumoCompras, DiasComTotaisEGabarito)
{
    Compras c;
    c.l().Executar(
        QStringLiteral("insert into tipos (id, codigo, nome) values (1, 3, 'MERCEARIA')"));
    c.l().Executar(QStringLiteral("update produtos set classe = '3' where codigo = '000002'"));
    // Day 18/03: 3 x 1,50 + 2 x 10,00 = 24,50. The exit of 000003 on that day adds nothing.
    lancar(c, "000001", "2024-03-18", 3, 0, 1.5);
    lancar(c, "000002", "2024-03-18", 2, 0, 10);
    lancar(c, "000003", "2024-03-18", 0, 5, 3.2); // exits are not purchases
    lancar(c, "000003", "2024-03-19", 4, 0, 2.5);
    lancar(c, "000001", "2024-04-01", 1, 0, 1); // outside the period
    // An invoice with application and payment: each printed under its own heading.
    estoque::CabecalhoNFEntrada nf;
    nf.NotaFiscal = 55;
    nf.Data = QDate(2024, 3, 19);
    nf.Fornecedor = 7;
    nf.Aplicacao = QStringLiteral("OBRA A");
    nf.Pagamento = QStringLiteral("30 DIAS");
    // Confirming the invoice adds a 19/03 purchase of 1 unit of 000002 at 6,00. With 24,50 on
    // 18/03 and 16,00 on 19/03, the period's total is 40,50.
    estoque::ConfirmarNFEntrada(c.l(), nf, {{QStringLiteral("000002"), QString(), 1, 6, 0}});

    data::Consulta consulta;
    relatorio::Documento d;
    ASSERT_TRUE(GerarResumoCompras(c.l(), consulta, QDate(2024, 3, 1), QDate(2024, 3, 31),
                                   QStringLiteral("MERCADO BOA VISTA LTDA"), d));
    ASSERT_EQ(d.totalPaginas(), 1);
    const QStringList t = d.paginas[0].textos();
    EXPECT_TRUE(t.contains(QStringLiteral("24,50"))); // day of 18/03
    EXPECT_TRUE(t.contains(QStringLiteral("16,00"))); // 4 x 2,50 + 1 x 6,00
    EXPECT_TRUE(t.contains(QStringLiteral("40,50"))); // TOTAL GERAL
    EXPECT_LT(t.indexOf(QStringLiteral("OBRA A")), t.indexOf(QStringLiteral("30 DIAS")));
    // The whole page, exported as text, must equal the stored resumo_compras.txt, which also
    // checks the layout that the checks above leave out.
    relatorios::teste::ConferirComEsperado(relatorio::exportarTexto(d),
                                           QStringLiteral("resumo_compras.txt"));
}

// A product saved with an empty group code: the join to the integer group code must read it
// as no group, not fail the whole statement converting ''.
TEST(ResumoCompras, ProdutoComGrupoVazioNaoDerrubaAsLeituras)
{
    Compras c;
    c.l().Executar(QStringLiteral("update produtos set classe = '' where codigo = '000001'"));
    lancar(c, "000001", "2024-03-18", 3, 0, 1.5);
    data::Consulta resumo;
    // The period is given as date-times at midnight; the row on 18/03 lies between 01/03 and 31/03
    // either way.
    ASSERT_NO_THROW(data::AbrirResumoCompras(c.l(), &resumo, QDateTime(QDate(2024, 3, 1), {}),
                                             QDateTime(QDate(2024, 3, 31), {})));
    ASSERT_FALSE(resumo.vazia());
    EXPECT_EQ(resumo.texto(QStringLiteral("CODIGO")), QStringLiteral("000001"));
    data::Consulta tabela;
    ASSERT_NO_THROW(data::AbrirProdutosTabelaVenda(c.l(), &tabela, 0));
    bool achou = false;
    // Every row is scanned because the test only needs the product to be present, not at any
    // particular position.
    for (tabela.primeiro(); !tabela.fim(); tabela.proximo())
        achou = achou || tabela.texto(QStringLiteral("CODIGO")) == QStringLiteral("000001");
    EXPECT_TRUE(achou);
}

TEST(ResumoCompras, TelaAvisaPeriodoInvertidoESemCompras)
{
    Compras c;
    lancar(c, "000001", "2024-03-18", 0, 5, 1);
    TFormResumo f(&c.l());
    // The default period ends on today, which is 20/03/2024 for this fixture, and starts 30 days
    // earlier.
    EXPECT_EQ(f.DataInicial->date(), QDate(2024, 2, 19));
    EXPECT_EQ(f.DataFinal->date(), QDate(2024, 3, 20));
    // The only row in the default period is an exit, so the expected result is the no-purchases
    // message.
    f.Imprimir();
    EXPECT_TRUE(c.dialogos.contem(QStringLiteral("informacao"),
                                  QStringLiteral("Nao existem compras para o periodo informado.")));
    f.DataInicial->setDate(QDate(2024, 3, 21));
    f.Imprimir();
    EXPECT_TRUE(
        c.dialogos.contem(QStringLiteral("aviso"),
                          QStringLiteral("A data final nao pode ser menor que a data inicial.")));
    EXPECT_EQ(c.visto.totalPaginas(), 0);

    // An entry on 20/03, the period's last day, is counted. No company name is passed, so the
    // header is expected to read Empresa nao informada, with dates printed as dd/MM/yy.
    lancar(c, "000001", "2024-03-20", 2, 0, 1);
    f.DataInicial->setDate(QDate(2024, 3, 1));
    f.Imprimir();
    ASSERT_EQ(c.visto.totalPaginas(), 1);
    EXPECT_TRUE(c.visto.paginas[0].contem(QStringLiteral("Empresa nao informada")));
    EXPECT_TRUE(c.visto.paginas[0].contem(QStringLiteral("Periodo de 01/03/24 a 20/03/24")));
}
