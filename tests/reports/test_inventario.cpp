/*
 * Checks the inventory, counting and sales-table reports and their screens, using the inventory
 * fixture's products. The inventario and contagem helpers reopen the shared products query,
 * configure the matching form and return its exported plain text. codigos then reads the codes
 * that query last returned. Tests check product lines and group totals for a chosen day and value
 * base, the count order and balance filter, price formatting and unregistered groups in the sales
 * table, and the screens' option summary, status text and preview through the fixture's dialog
 * hook. One test checks that the inventory query returns the same rows as a reference statement.
 */
#include "FixtureInventario.h"

#include "data/ErroDados.h"
#include "data/LogonEstoque.h"
#include "data/LogonRelatorios.h"
#include "reports/FormInvQui.h"
#include "reports/FormVenQui.h"
#include "reports/FormVenda.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaVisualizacao.h"
#include "stock/FormInve.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using relatorios::teste::Estoque;

namespace {

// The single products query is reopened by every helper call, so codigos always reflects the last
// one.
struct Inventario
{
    Estoque e;
    data::Consulta produtos;
    data::Consulta empresa;

    Inventario()
    {
        relatorios::teste::ProdutosInventario(e);
        data::AbrirEmpresaRelatorio(e.l(), &empresa);
    }
    // Passing a form lets the caller read its totals after generation; otherwise a local form is
    // used and discarded. The balance is taken as of 18:00 of the given day.
    QString inventario(const QDate &dia, int grupo, int base,
                       relatorios::TFormInvQui *form = nullptr)
    {
        relatorios::TFormInvQui proprio;
        relatorios::TFormInvQui &f = form ? *form : proprio;
        data::AbrirInventarioEstoque(e.l(), &produtos, QDateTime(dia, QTime(18, 0)), grupo);
        f.Configurar(&produtos, &empresa, QStringLiteral("Todos os grupos"),
                     estoque::TFormInve::CampoValor(base), estoque::TFormInve::NomeValor(base),
                     dia);
        // CampoValor and NomeValor map the base index; base 0 prints "C.Medio" and base 2 "Venda"
        // in the tests below.
        return relatorio::exportarTexto(f.Gerar());
    }
    QString contagem(int grupo, bool comSaldo, bool porCodigo)
    {
        // comSaldo selects filter name 0 and porCodigo order name 0; otherwise index 1 is used for
        // each.
        data::AbrirProdutosContagemEstoque(e.l(), &produtos, grupo, comSaldo, porCodigo);
        relatorios::TFormConQui f;
        f.Configurar(&produtos, &empresa, QStringLiteral("Todos os grupos"),
                     estoque::TFormContar::NomeFiltro(comSaldo ? 0 : 1),
                     estoque::TFormContar::NomeOrdem(porCodigo ? 0 : 1));
        return relatorio::exportarTexto(f.Gerar());
    }
    QStringList codigos() const
    {
        QStringList c;
        for (const QSqlRecord &r : produtos.linhas())
            c << r.value(QStringLiteral("CODIGO")).toString();
        return c;
    }
};

// Compares and returns simplified lines, so column padding never matters.
QString linhaCom(const QString &texto, const QString &trecho)
{
    for (const QString &l : texto.split(QLatin1Char('\n')))
        if (l.simplified().contains(trecho))
            return l.simplified();
    ADD_FAILURE() << "no line with " << trecho.toStdString();
    return {};
}

// Matches "TOTAL" with no blank after it, so the general total line is included last.
QStringList totais(const QString &texto)
{
    QStringList t;
    for (const QString &l : texto.split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(QStringLiteral("TOTAL")))
            t << l.simplified();
    return t;
}

} // namespace

TEST(Inventario, SaldoNoDiaEscolhidoComTodosOsProdutosDoGrupo)
{
    Inventario i;
    relatorios::TFormInvQui form;
    // Yesterday: today's exit of 3 does not count; the 1900 entry does.
    const QString ontem = i.inventario(QDate(2024, 3, 19), 0, 0, &form);
    // 10,0 × 4,00 = 40,00.
    EXPECT_EQ(linhaCom(ontem, QStringLiteral("000010")),
              QStringLiteral("000010 ARROZ 10,0 4,00 40,00 UN"));
    EXPECT_EQ(linhaCom(ontem, QStringLiteral("000011")),
              QStringLiteral("000011 FEIJAO 0,0 6,00 0,00 UN"));
    EXPECT_EQ(linhaCom(ontem, QStringLiteral("000012")),
              QStringLiteral("000012 CAFE 2,0 10,00 20,00 UN"));
    // Groups in CLASSE order, a negative balance lowers its group, every group has a total.
    EXPECT_EQ(totais(ontem),
              (QStringList{QStringLiteral("TOTAL 60,00"), QStringLiteral("TOTAL -0,80"),
                           QStringLiteral("TOTAL 0,00"), QStringLiteral("TOTAL GERAL 59,20")}));
    // 59,20 in units of 1/10000 is 592000.
    EXPECT_EQ(form.FTotalGeral.decimos(), 592000);
    EXPECT_EQ(linhaCom(ontem, QStringLiteral("INVENTÁRIO")),
              QStringLiteral("INVENTÁRIO : 19/03/2024 C.Medio"));

    const QString hoje = i.inventario(QDate(2024, 3, 20), 0, 0);
    // The next day counts the exit of 3: 10,0 - 3 = 7,0, and 7,0 × 4,00 = 28,00.
    EXPECT_EQ(linhaCom(hoje, QStringLiteral("000010")),
              QStringLiteral("000010 ARROZ 7,0 4,00 28,00 UN"));
}

TEST(Inventario, BaseDeValorEGrupo)
{
    Inventario i;
    struct Caso
    {
        int base;
        const char *arroz;
    } casos[] = {{0, "000010 ARROZ 7,0 4,00 28,00 UN"},
                 {1, "000010 ARROZ 7,0 5,00 35,00 UN"},
                 {2, "000010 ARROZ 7,0 7,50 52,50 UN"}};
    // The same 7,0 units priced by each base: 7 × 4,00 = 28,00, 7 × 5,00 = 35,00, 7 × 7,50 =
    // 52,50.
    for (const Caso &c : casos)
        EXPECT_EQ(linhaCom(i.inventario(QDate(2024, 3, 20), 1, c.base), QStringLiteral("000010")),
                  QString::fromLatin1(c.arroz))
            << c.base;
    // Group 3 is run once only to read its codes, which must be just 000020.
    i.inventario(QDate(2024, 3, 20), 3, 2);
    EXPECT_EQ(i.codigos(), QStringList{QStringLiteral("000020")});
    // Thousands use '.' and decimals ',': -1,0 × 1.234,50 = -1.234,50.
    EXPECT_EQ(linhaCom(i.inventario(QDate(2024, 3, 20), 3, 2), QStringLiteral("000020")),
              QStringLiteral("000020 AGUA -1,0 1.234,50 -1.234,50 UN"));
}

TEST(Contagem, OrdemDentroDosGruposEFiltroPeloSaldoDoLivro)
{
    Inventario i;
    struct Caso
    {
        bool comSaldo;
        bool porCodigo;
        QStringList esperado;
    } casos[] = {
        {false, true, {"000010", "000011", "000012", "000020", "000030"}},
        {false, false, {"000010", "000012", "000011", "000020", "000030"}},
        // Balance from the ledger as of today (1901 onwards): ARROZ 7 and AGUA -1.
        {true, true, {"000010", "000020"}},
    };
    // Ordered by name within a group, CAFE comes before FEIJAO while the groups keep their order;
    // the balance filter keeps only products with a non-zero ledger balance.
    for (const Caso &c : casos) {
        i.contagem(0, c.comSaldo, c.porCodigo);
        EXPECT_EQ(i.codigos(), c.esperado) << c.comSaldo << c.porCodigo;
    }
    const QString texto = i.contagem(1, false, true);
    EXPECT_EQ(linhaCom(texto, QStringLiteral("000010")),
              QStringLiteral("000010 ARROZ 12 7,0 2,0 UN A-01"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("000012")),
              QStringLiteral("000012 CAFE 0 0,0 2,0 UN A-03"));
    // 000020 belongs to group 3, so the run for group 1 leaves it out.
    EXPECT_FALSE(texto.contains(QStringLiteral("000020")));
}

TEST(TabelaVenda, PrecosComSeparadoresBrasileirosEGrupoSemCadastro)
{
    Inventario i;
    // Moves FEIJAO to class 12 and gives group 12 a row, so the run for that group can select it
    // alone.
    i.e.l().Executar(QStringLiteral("update produtos set classe = '12' where codigo = '000011'"));
    i.e.grupo(12, QStringLiteral("GRAOS"));
    relatorios::TFormVenQui todos(&i.e.l());
    todos.AbrirDados(0);
    const QString texto = relatorio::exportarTexto(todos.Gerar());
    EXPECT_EQ(linhaCom(texto, QStringLiteral("000020")),
              QStringLiteral("000020 REF-000020 AGUA UN 1.234,50"));
    // A group code without a group row is listed under "-".
    EXPECT_EQ(linhaCom(texto, QStringLiteral("CENTRO DE CUSTO : 9")),
              QStringLiteral("CENTRO DE CUSTO : 9 -"));

    relatorios::TFormVenQui grupo(&i.e.l());
    // The combo entry text for group 12 is turned into the code passed to AbrirDados; only FEIJAO
    // comes back.
    grupo.AbrirDados(relatorios::TFormVenda::CodigoDaEntrada(QStringLiteral("000012 - GRAOS")));
    const QString so12 = relatorio::exportarTexto(grupo.Gerar());
    EXPECT_TRUE(so12.contains(QStringLiteral("000011")));
    EXPECT_FALSE(so12.contains(QStringLiteral("000010")));
}

TEST(TabelaVenda, TelaSemProdutosAvisaEFicaAberta)
{
    Inventario i;
    i.e.grupo(4, QStringLiteral("LIMPEZA"));
    relatorios::TFormVenda tela(&i.e.l());
    QStringList entradas;
    for (int n = 0; n < tela.cbGrupo->count(); ++n)
        entradas << tela.cbGrupo->itemText(n);
    EXPECT_EQ(
        entradas,
        (QStringList{QStringLiteral("000000 - Todos"), QStringLiteral("000003 - BEBIDAS"),
                     QStringLiteral("000004 - LIMPEZA"), QStringLiteral("000001 - MERCEARIA")}));
    QSignalSpy fechou(&tela, &QDialog::accepted);
    // Index 2 is LIMPEZA, which has no products, so Imprimir shows the information message and the
    // screen is not accepted.
    tela.cbGrupo->setCurrentIndex(2);
    tela.Imprimir();
    EXPECT_TRUE(i.e.dialogos.contem(
        QStringLiteral("informacao"),
        QStringLiteral("Nenhum produto foi encontrado para o grupo selecionado.")));
    EXPECT_EQ(fechou.count(), 0);

    QStringList pagina;
    // The hook stands in for showing the preview: it keeps the first page's texts and returns
    // Accepted with no user involved.
    i.e.dialogos.aoExibirTela = [&](QDialog &d) {
        if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d))
            pagina = j->documento().paginas.front().textos();
        return QDialog::Accepted;
    };
    tela.cbGrupo->setCurrentIndex(0);
    tela.Imprimir();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Controle de Estoque - Tabela de Venda")));
    // With products found, the preview opens and the screen is accepted exactly once.
    EXPECT_EQ(fechou.count(), 1);
}

TEST(TelaInventario, ResumoEGeracaoAteAVisualizacao)
{
    Inventario i;
    estoque::TFormInve tela(&i.e.l());
    // Without LIMPEZA registered yet, MERCEARIA sits at index 2.
    EXPECT_EQ(tela.cbGrupo->itemText(2), QStringLiteral("000001 - MERCEARIA"));
    EXPECT_EQ(
        tela.resumo(),
        (QStringList{QStringLiteral("Grupo: Todos os grupos"),
                     QStringLiteral("Data base: 20/03/2024"), QStringLiteral("Valor: C.Medio"),
                     QStringLiteral("Destino: visualizar antes de imprimir")}));
    tela.cbGrupo->setCurrentIndex(2);
    // Radio button 2 selects the sale value, as the summary line below confirms.
    tela.rgValor->button(2)->click();
    EXPECT_EQ(tela.resumo().at(0), QStringLiteral("Grupo: 000001 - MERCEARIA"));
    EXPECT_EQ(tela.resumo().at(2), QStringLiteral("Valor: Venda"));
    EXPECT_EQ(tela.textoStatus(),
              QStringLiteral("Opcoes atualizadas. Pressione Ctrl+Enter para gerar."));

    QString titulo;
    QStringList pagina;
    i.e.dialogos.aoExibirTela = [&](QDialog &d) {
        if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d)) {
            pagina = j->documento().paginas.front().textos();
            titulo = j->documento().titulo;
        }
        return QDialog::Accepted;
    };
    tela.Gerar();
    EXPECT_EQ(tela.textoStatus(), QStringLiteral("Relatorio concluido."));
    EXPECT_EQ(titulo, QStringLiteral("Inventario em 20/03/2024 - 000001 - MERCEARIA"));
    // 52,50 is ARROZ's 7 units at the sale price 7,50 in MERCEARIA.
    EXPECT_TRUE(pagina.contains(QStringLiteral("52,50")));

    // A group without products: the empty message and the red status.
    i.e.grupo(4, QStringLiteral("LIMPEZA"));
    // The counting screen is built after LIMPEZA is added, so its combo lists it.
    estoque::TFormContar contar(&i.e.l());
    contar.cbGrupo->setCurrentIndex(contar.cbGrupo->findText(QStringLiteral("000004 - LIMPEZA")));
    contar.Gerar();
    EXPECT_EQ(contar.textoStatus(), QStringLiteral("Nenhum produto foi encontrado."));
    EXPECT_TRUE(
        i.e.dialogos.contem(QStringLiteral("informacao"),
                            QStringLiteral("Nao existem produtos para as opcoes selecionadas.")));
}

// However the operation sums the ledger, its rows are those of the statement as first written.
TEST(Inventario, MesmasLinhasQueODeclaracaoOriginal)
{
    Inventario i;
    // The date condition sits in the ON clause of the left join, so products with no rows up to
    // the date still appear, with COALESCE giving 0; %1 takes the optional group filter before
    // GROUP BY.
    const QString original =
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, P.VALOR, "
                       "COALESCE(SUM(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - "
                       "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END), 0) AS ESTGERAL "
                       "FROM PRODUTOS P LEFT JOIN ESTFIC E ON E.CODIGO = P.CODIGO "
                       "AND E.DATA <= :DATA_REFERENCIA %1"
                       "GROUP BY P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, P.VALOR "
                       "ORDER BY P.CLASSE, P.NOME, P.CODIGO");
    // Each row becomes "FIELD=value ..." in column order, so names, order and values must all
    // agree.
    const auto linhas = [](const data::Consulta &q) {
        QStringList l;
        for (const QSqlRecord &r : q.linhas()) {
            QStringList campos;
            for (int c = 0; c < r.count(); ++c)
                campos << r.fieldName(c) + QLatin1Char('=') + r.value(c).toString();
            l << campos.join(QLatin1Char(' '));
        }
        return l;
    };
    // Covers the day before, the fixture's current day and a day as early as 1900, each for all
    // groups and for group 1.
    for (const QDate dia : {QDate(2024, 3, 19), QDate(2024, 3, 20), QDate(1900, 1, 1)})
        for (const int grupo : {0, 1}) {
            data::AbrirInventarioEstoque(i.e.l(), &i.produtos, QDateTime(dia, QTime(23, 59)),
                                         grupo);
            QVariantMap p{{QStringLiteral("DATA_REFERENCIA"), dia}};
            // The class is bound as text, matching the text codes stored in CLASSE.
            if (grupo > 0)
                p.insert(QStringLiteral("CLASSE"), QString::number(grupo));
            const data::Consulta esperado = i.e.l().Consultar(
                original.arg(grupo > 0 ? QStringLiteral("WHERE P.CLASSE = :CLASSE ") : QString()),
                p);
            EXPECT_EQ(linhas(i.produtos), linhas(esperado)) << dia.toString().toStdString();
            // The left join keeps every product even on the earliest day, so the result is never
            // empty.
            EXPECT_FALSE(i.produtos.vazia());
        }
}
