// The alerts of the main window computed on a fixture of expired, expiring, not expiring and
// zero-balance products, and products around their minimum.
#include "data/Logon.h"
#include "stock/Alertas.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

#include <utility>

using estoque::AlertaProduto;

namespace {

QString descrever(const std::vector<AlertaProduto> &alertas)
{
    QStringList r;
    for (const AlertaProduto &a : alertas) {
        const char *tipo = a.Qual == AlertaProduto::Tipo::Vencido    ? "vencido"
                           : a.Qual == AlertaProduto::Tipo::Vencendo ? "vencendo"
                                                                     : "minimo";
        r << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(tipo), a.Codigo).arg(a.Saldo);
    }
    return r.join(QStringLiteral(", "));
}

} // namespace

TEST(Alertas, VencidosVencendoEAbaixoDoMinimo)
{
    BancoTeste b;
    struct Produto
    {
        const char *codigo;
        const char *validade; // nullptr: none
        double minimo;
        double saldo;
    };
    // Today is 10/06/2025 and the warning reaches 30 days ahead (10/07/2025).
    const Produto produtos[] = {
        {"000001", "2025-05-01", 0, 10},    // expired with stock: listed first
        {"000002", "2025-06-10", 0, 2},     // expires today
        {"000003", "2025-07-10", 0, 0.001}, // last day of the window, a thousandth left
        {"000004", "2025-07-11", 0, 5},     // a day past the window
        {"000005", "2024-01-01", 0, 0},     // expired without stock
        {"000006", "2025-06-01", 0, -3},    // expired, negative balance
        {"000007", nullptr, 10, 9.999},     // below its minimum
        {"000008", nullptr, 10, 10},        // at its minimum
        {"000009", "2025-06-20", 5, 1},     // expiring and below its minimum
        {"000010", nullptr, -2, -1},        // a negative minimum, balance above it
    };
    for (const Produto &p : produtos) {
        b.produto(p.codigo, "P", 1, 1, 1);
        b.logon().Executar(
            QStringLiteral("update produtos set validade = :V, minimo = :M where codigo = :C"),
            {{QStringLiteral("V"),
              p.validade ? QVariant(QDate::fromString(QString::fromLatin1(p.validade), Qt::ISODate))
                         : QVariant(QMetaType(QMetaType::QDate))},
             {QStringLiteral("M"), p.minimo},
             {QStringLiteral("C"), QString::fromLatin1(p.codigo)}});
        if (p.saldo != 0)
            b.saldo(p.codigo, p.saldo);
    }
    // An entry and the exit that cancels it: a balance of 0 kept exact through the trigger.
    b.saldo("000005", 0.1);
    b.saldo("000005", 0.2);
    b.saldo("000005", -0.3);
    EXPECT_EQ(descrever(estoque::CalcularAlertas(b.logon(), QDate(2025, 6, 10), 30)),
              QStringLiteral("vencido 000001 10, vencendo 000002 2, vencendo 000009 1, "
                             "vencendo 000003 0.001, minimo 000007 9.999, minimo 000009 1"));
    // Changes of the ledger reach the balances at once: an exit empties 000001, a correction
    // moves 000008 below its minimum, and a deleted row takes 000002's stock away.
    b.saldo("000001", -10);
    b.logon().Executar(QStringLiteral("update estfic set entrada = 9 where codigo = '000008'"));
    b.logon().Executar(QStringLiteral("delete from estfic where codigo = '000002'"));
    EXPECT_EQ(descrever(estoque::CalcularAlertas(b.logon(), QDate(2025, 6, 10), 30)),
              QStringLiteral("vencendo 000009 1, vencendo 000003 0.001, minimo 000007 9.999, "
                             "minimo 000008 9, minimo 000009 1"));
    // A shorter warning leaves 000003 and 000009 out.
    EXPECT_EQ(descrever(estoque::CalcularAlertas(b.logon(), QDate(2025, 6, 10), 5)),
              QStringLiteral("minimo 000007 9.999, minimo 000008 9, minimo 000009 1"));
}

TEST(Alertas, DiasDeAvisoDaEmpresa)
{
    BancoTeste b;
    EXPECT_EQ(estoque::DiasAvisoValidade(b.logon()), 30);
    for (const auto &[valor, dias] :
         {std::pair{"45", 45}, std::pair{"0", 30}, std::pair{"-3", 30}, std::pair{"NULL", 30}}) {
        b.logon().Executar(
            QStringLiteral("UPDATE EMPRESA SET DIASVALIDADE = %1").arg(QLatin1String(valor)));
        EXPECT_EQ(estoque::DiasAvisoValidade(b.logon()), dias) << valor;
    }
}
