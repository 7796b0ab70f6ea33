// What every grouped report does with missing keys, and what every report does with sums that
// are zero in decimal but not in binary, through the report program's entry point.
#include "reports/FixtureBalancete.h"

#include "data/LeituraRelatorio.h"
#include "relatorio/Tabela.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

using relatorios::teste::Estoque;

namespace {

// The report's plain text, or the program's error output when it printed nothing.
QString texto(const QStringList &argumentos)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/r.txt");
    QString saida, erros;
    QTextStream s(&saida), e(&erros);
    const int codigo =
        relatorios::cli::Executar(QStringList(argumentos) << QStringLiteral("--saida") << arquivo,
                                  relatorios::cli::TabelaRelatorios(), s, e);
    if (codigo != 0)
        return QStringLiteral("codigo %1: %2").arg(codigo).arg(erros);
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each line that matches, with runs of blanks made one.
QStringList linhas(const QString &texto, const QString &padrao)
{
    const QRegularExpression re(padrao);
    QStringList r;
    for (const QString &l : texto.split(QLatin1Char('\n')))
        if (re.match(l).hasMatch())
            r << l.simplified();
    return r;
}

QVariant nulo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}

void produto(Estoque &e, const char *codigo, const QVariant &classe, const QVariant &fornecedor,
             double custo, double minimo = 100)
{
    e.l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, classe, fornecedor, "
                                  "custo, minimo, unidade) values (gen_id(produto, 1), :C, :N, "
                                  ":K, :F, :V, :M, 'UN')"),
                   {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                    {QStringLiteral("N"), QStringLiteral("PRODUTO ") + QString::fromLatin1(codigo)},
                    {QStringLiteral("K"), classe},
                    {QStringLiteral("F"), fornecedor},
                    {QStringLiteral("V"), custo},
                    {QStringLiteral("M"), minimo}});
}

void lancamento(Estoque &e, const char *codigo, const QDate &dia, double entrada, double saida,
                const QVariant &ccusto = nulo(QMetaType::Int), int cliente = 0)
{
    const auto valor = [](double v) { return v != 0 ? QVariant(v) : nulo(QMetaType::Double); };
    e.l().Executar(QStringLiteral("insert into estfic (id, codigo, data, entrada, saida, ccusto, "
                                  "cliente) values (gen_id(estfic, 1), :C, :D, :E, :S, :G, :K)"),
                   {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                    {QStringLiteral("D"), dia},
                    {QStringLiteral("E"), valor(entrada)},
                    {QStringLiteral("S"), valor(saida)},
                    {QStringLiteral("G"), ccusto},
                    {QStringLiteral("K"), cliente}});
}

} // namespace

// Products whose group (text) is NULL, '' and '0', whose supplier and cost centre (integers)
// are NULL and 0, beside real keys. A null key equals neither 0 nor empty text: each key is a
// group of its own, with its own header and its own subtotal.
// - 000001 group NULL, supplier NULL, cost 1: 1 in, 1 out (centre NULL)
// - 000002 group '0',  supplier 0,    cost 2: 2 in, 1 out (centre 0)
// - 000003 group '',   supplier 12,   cost 3: 3 in, 1 out (centre 3 COZINHA)
// - 000004 group '2',  supplier 12,   cost 4: 4 in, 1 out (centre NULL)
// - 000005 group NULL, supplier 0,    cost 5: 5 in
// All exits to client 7, 000001 and 000002 on 10/03, the others on 12/03.
TEST(RelatoriosAgrupados, ChaveNulaZeroEVaziaSaoGruposDistintos)
{
    Estoque e;
    e.empresa();
    e.grupo(2, QStringLiteral("BEBIDAS"));
    e.l().Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) "
                                  "values (gen_id(fornecedor, 1), 12, 'DISTRIBUIDORA SUL')"));
    e.l().Executar(QStringLiteral("insert into genero (id, codigo, genero) "
                                  "values (gen_id(genero, 1), 3, 'COZINHA')"));
    e.l().Executar(QStringLiteral("insert into clientes (id, codigo, nome) "
                                  "values (gen_id(clientes, 1), 7, 'PADARIA CENTRAL')"));
    const QVariant semTexto = nulo(QMetaType::QString), semNumero = nulo(QMetaType::Int);
    produto(e, "000001", semTexto, semNumero, 1);
    produto(e, "000002", QStringLiteral("0"), 0, 2);
    produto(e, "000003", QStringLiteral(""), 12, 3);
    produto(e, "000004", QStringLiteral("2"), 12, 4);
    produto(e, "000005", semTexto, 0, 5);
    const QDate entrada(2024, 3, 1), dia1(2024, 3, 10), dia2(2024, 3, 12);
    for (const auto &[codigo, quantidade] :
         {std::pair{"000001", 1.0}, std::pair{"000002", 2.0}, std::pair{"000003", 3.0},
          std::pair{"000004", 4.0}, std::pair{"000005", 5.0}})
        lancamento(e, codigo, entrada, quantidade, 0);
    lancamento(e, "000001", dia1, 0, 1, semNumero, 7);
    lancamento(e, "000002", dia1, 0, 1, 0, 7);
    lancamento(e, "000003", dia2, 0, 1, 3, 7);
    lancamento(e, "000004", dia2, 0, 1, semNumero, 7);
    const QString banco = e.banco.caminhoBanco();
    const QStringList periodo{QStringLiteral("--banco"),  banco,
                              QStringLiteral("--inicio"), QStringLiteral("01/03/2024"),
                              QStringLiteral("--fim"),    QStringLiteral("20/03/2024")};

    const struct
    {
        const char *relatorio;
        QStringList argumentos;
        QString cabecalho; // a group header line
        QString rodape;    // a group footer line; empty: the report has no group totals
        QStringList cabecalhos;
        QStringList rodapes;
    } casos[] = {
        // Group order: NULL, '', '0', '2' (the database sorts NULL first).
        {"balancete",
         QStringList{QStringLiteral("balancete")} + periodo,
         QStringLiteral("^CENTRO DE CUSTO"),
         QStringLiteral("^\\s+TOTAL (?!GERAL)"),
         {QStringLiteral("CENTRO DE CUSTO : SEM GRUPO"),
          QStringLiteral("CENTRO DE CUSTO : SEM GRUPO"),
          QStringLiteral("CENTRO DE CUSTO : 0 SEM GRUPO"),
          QStringLiteral("CENTRO DE CUSTO : 2 BEBIDAS")},
         {QStringLiteral("TOTAL 6,000 1,000 25,00"), QStringLiteral("TOTAL 3,000 1,000 6,00"),
          QStringLiteral("TOTAL 2,000 1,000 2,00"), QStringLiteral("TOTAL 4,000 1,000 12,00")}},
        // Supplier order: NULL, 0, 12; an empty name where no supplier row matches.
        {"saldo-fornecedor",
         QStringList{QStringLiteral("saldo-fornecedor")} + periodo,
         QStringLiteral("^FORNECEDOR"),
         QStringLiteral("^\\s+TOTAL (?!GERAL)"),
         {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR 0"),
          QStringLiteral("FORNECEDOR 12 DISTRIBUIDORA SUL")},
         {QStringLiteral("TOTAL 1,000 1,000 0,00"), QStringLiteral("TOTAL 7,000 1,000 27,00"),
          QStringLiteral("TOTAL 7,000 2,000 18,00")}},
        // Centre order: NULL, 0, 3.
        {"saidas-centro-custo",
         QStringList{QStringLiteral("saidas-centro-custo")} + periodo,
         QStringLiteral("^GRUPO/FAMILIA"),
         QStringLiteral("^\\s+TOTAL (?!GERAL)"),
         {QStringLiteral("GRUPO/FAMILIA CENTRO DE CUSTO NAO CADASTRADO"),
          QStringLiteral("GRUPO/FAMILIA 0 CENTRO DE CUSTO NAO CADASTRADO"),
          QStringLiteral("GRUPO/FAMILIA 3 COZINHA")},
         {QStringLiteral("TOTAL 2,000 5,00"), QStringLiteral("TOTAL 1,000 2,00"),
          QStringLiteral("TOTAL 1,000 3,00")}},
        // The client's rows by day.
        {"movimento-cliente",
         QStringList{QStringLiteral("movimento-cliente"), QStringLiteral("--cliente"),
                     QStringLiteral("7"), QStringLiteral("--valor"), QStringLiteral("custo")} +
             periodo,
         QStringLiteral("^Data : "),
         QStringLiteral("^\\s+TOTAL (?!GERAL)"),
         {QStringLiteral("Data : 10/03/24"), QStringLiteral("Data : 12/03/24")},
         {QStringLiteral("TOTAL 2,000 3,00"), QStringLiteral("TOTAL 2,000 7,00")}},
        // 000001 has no balance left, so its group holds 000005 alone.
        {"estoque-atual",
         {QStringLiteral("estoque-atual"), QStringLiteral("--banco"), banco,
          QStringLiteral("--valor"), QStringLiteral("custo")},
         QStringLiteral("^GRUPO "),
         QStringLiteral("Subtotal"),
         {QStringLiteral("GRUPO 0000 - Sem grupo"), QStringLiteral("GRUPO 0000 - Sem grupo"),
          QStringLiteral("GRUPO 0000 - Sem grupo"), QStringLiteral("GRUPO 0002 - BEBIDAS")},
         {QStringLiteral("Subtotal 25,00"), QStringLiteral("Subtotal 6,00"),
          QStringLiteral("Subtotal 2,00"), QStringLiteral("Subtotal 12,00")}},
        {"estoque-minimo",
         {QStringLiteral("estoque-minimo"), QStringLiteral("--banco"), banco,
          QStringLiteral("--data"), QStringLiteral("20/03/2024")},
         QStringLiteral("^CENTRO DE CUSTO"),
         QString(),
         {QStringLiteral("CENTRO DE CUSTO :"), QStringLiteral("CENTRO DE CUSTO :"),
          QStringLiteral("CENTRO DE CUSTO : 0"), QStringLiteral("CENTRO DE CUSTO : 2")},
         {}},
        {"listagem",
         {QStringLiteral("listagem"), QStringLiteral("--banco"), banco},
         QStringLiteral("^CENTRO DE CUSTO"),
         QString(),
         {QStringLiteral("CENTRO DE CUSTO : -"), QStringLiteral("CENTRO DE CUSTO : -"),
          QStringLiteral("CENTRO DE CUSTO : 0 -"), QStringLiteral("CENTRO DE CUSTO : 2 BEBIDAS")},
         {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.relatorio);
        const QString t = texto(c.argumentos);
        EXPECT_EQ(linhas(t, c.cabecalho), c.cabecalhos) << t.toStdString();
        if (!c.rodape.isEmpty()) {
            EXPECT_EQ(linhas(t, c.rodape), c.rodapes) << t.toStdString();
        }
    }
}

// The rule itself: a floating-point value of a report row comes back at its column's scale
// (quantities 3 decimals, anything else 4), never as -0; other values and NULL as they came.
TEST(SomasDecimais, LeituraArredondaNaEscalaDaColuna)
{
    const double zeroBinario = 0.1 + 0.2 - 0.3;
    ASSERT_NE(zeroBinario, 0.0);
    const struct
    {
        QVariant valor;
        const char *coluna;
        QVariant esperado;
    } casos[] = {
        {zeroBinario, "ESTGERAL", 0.0},
        {-zeroBinario, "estoque", 0.0},
        {0.1 + 0.2, "ENTRADA", 0.3},
        {1.23456789, "SAIDA", 1.235},
        {1.23456789, "CUSTO", 1.2346},
        {2.00006, "TOTAL_ITEM", 2.0001},
        {QVariant(7), "ESTOQUE", QVariant(7)},
        {QStringLiteral("0,1"), "ESTOQUE", QStringLiteral("0,1")},
        {nulo(QMetaType::Double), "ESTOQUE", nulo(QMetaType::Double)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        const QVariant v = data::ValorNaEscala(c.valor, QString::fromLatin1(c.coluna));
        EXPECT_EQ(v.typeId(), c.esperado.typeId());
        EXPECT_EQ(v.isNull(), c.esperado.isNull());
        EXPECT_EQ(v, c.esperado);
        if (v.typeId() == QMetaType::Double) {
            EXPECT_FALSE(std::signbit(v.toDouble()));
        }
    }
}

// Sums that are zero in decimal and not in binary (0,1 + 0,2 - 0,3), through the reports that
// decide on them:
// - 000001: 0,1 and 0,2 in and 0,3 out before the period, nothing in it: all three sums of the
//   balances are 0, so neither balance lists it; its balance is 0, so the current stock does
//   not list it either; below its minimum of 1, the minimum stock lists it with "0,000".
// - 000002: the same before the period and 1 in inside it: listed, opening "0,000".
// - 000003: 0,7 in and 0,4 out, minimum 0,3: its balance is the minimum, not below it.
TEST(SomasDecimais, ZeroEmDecimalNaoListaEImprimeZero)
{
    Estoque e;
    e.empresa();
    e.grupo(2, QStringLiteral("BEBIDAS"));
    e.l().Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) "
                                  "values (gen_id(fornecedor, 1), 12, 'DISTRIBUIDORA SUL')"));
    produto(e, "000001", QStringLiteral("2"), 12, 2, 1);
    produto(e, "000002", QStringLiteral("2"), 12, 2, 0);
    produto(e, "000003", QStringLiteral("2"), 12, 2, 0.3);
    for (const char *codigo : {"000001", "000002"}) {
        lancamento(e, codigo, QDate(2024, 2, 1), 0.1, 0);
        lancamento(e, codigo, QDate(2024, 2, 2), 0.2, 0);
        lancamento(e, codigo, QDate(2024, 2, 3), 0, 0.3);
    }
    lancamento(e, "000002", QDate(2024, 3, 5), 1, 0);
    lancamento(e, "000003", QDate(2024, 2, 1), 0.7, 0);
    lancamento(e, "000003", QDate(2024, 2, 2), 0, 0.4);
    const QString banco = e.banco.caminhoBanco();
    const QStringList periodo{QStringLiteral("--banco"),  banco,
                              QStringLiteral("--inicio"), QStringLiteral("01/03/2024"),
                              QStringLiteral("--fim"),    QStringLiteral("20/03/2024")};

    const struct
    {
        const char *relatorio;
        QStringList argumentos;
        QStringList linhasProdutos; // every detail line, blanks made one
    } casos[] = {
        {"balancete",
         QStringList{QStringLiteral("balancete")} + periodo,
         {QStringLiteral("000002 PRODUTO 000002 12 0,000 1,000 0,000 1,000 2,00 2,00"),
          QStringLiteral("000003 PRODUTO 000003 12 0,300 0,000 0,000 0,300 2,00 0,60")}},
        {"saldo-fornecedor",
         QStringList{QStringLiteral("saldo-fornecedor")} + periodo,
         {QStringLiteral("000002 12 PRODUTO 000002 1,000 0,000 1,000 2,00 2,00"),
          QStringLiteral("000003 12 PRODUTO 000003 0,000 0,000 0,300 2,00 0,60")}},
        {"estoque-atual",
         {QStringLiteral("estoque-atual"), QStringLiteral("--banco"), banco,
          QStringLiteral("--valor"), QStringLiteral("custo")},
         {QStringLiteral("000002 PRODUTO 000002 DISTRIBUIDORA SUL 1 2,00 2,00"),
          QStringLiteral("000003 PRODUTO 000003 DISTRIBUIDORA SUL 0,3 2,00 0,60")}},
        {"estoque-minimo",
         {QStringLiteral("estoque-minimo"), QStringLiteral("--banco"), banco,
          QStringLiteral("--data"), QStringLiteral("20/03/2024")},
         {QStringLiteral("000001 PRODUTO 000001 UN 0,000 1,000 2,00")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.relatorio);
        const QString t = texto(c.argumentos);
        EXPECT_EQ(linhas(t, QStringLiteral("^\\s*0000\\d\\d ")), c.linhasProdutos)
            << t.toStdString();
        EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("\\d[eE][-+]?\\d"))))
            << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("-0,0"))) << t.toStdString();
    }
}
