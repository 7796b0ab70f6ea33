#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/TotaisMensais.h"
#include "platform/Relogio.h"
#include "stock/DadosEstoqueInicial.h"
#include "stock/Movimento.h"
#include "stock/NotaFiscal.h"
#include "support/BancoTeste.h"
#include "support/RelatoriosDiretos.h"

#include <gtest/gtest.h>

using namespace estoque;

namespace {

std::string diferencas(data::TLogon &l)
{
    std::string t;
    for (const auto &d : data::VerificarTotaisMensais(l))
        t += d.Codigo.toStdString() + " " + std::to_string(d.Mes) + "\n";
    return t;
}

ResultadoMovimento movimento(data::TLogon &l, bool entrada, const char *codigo, double quantidade,
                             QDate dia)
{
    DadosMovimento m;
    m.Entrada = entrada;
    m.Codigo = QString::fromLatin1(codigo);
    m.Quantidade = quantidade;
    m.Custo = 2.5;
    m.Data = dia;
    m.Historico = QStringLiteral("TOTAIS");
    return ConfirmarMovimento(l, m);
}

} // namespace

// A ledger written, corrected and deleted through the program's own operations - movements,
// invoices in and out, an invoice that fails on its third line, opening balances, corrections
// that move a row to another day and month, deletions - keeps the monthly totals equal to the
// ledger, and every ledger report equals its plain statement over periods cut inside months.
TEST(TotaisMensais, LedgerEscritoPeloProgramaMantemTotaisERelatorios)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    platform::Relogio::fixar(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
    banco.produto("000001", "CAFE", 2, 2, 9);
    banco.produto("000002", "ACUCAR", 1, 1, 3);
    banco.produto("000003", "LEITE", 1, 1, 2);
    l.Executar(QStringLiteral("update produtos set minimo = 50, fornecedor = 7"));
    l.Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) values (1, 7, 'SUL')"));

    InserirEstoqueInicial(l, {QStringLiteral("000001"), QDate(2024, 11, 30), 40, 2.0});
    InserirEstoqueInicial(l, {QStringLiteral("000002"), QDate(2024, 12, 31), 12.5, {}});
    movimento(l, true, "000001", 3.125, QDate(2025, 1, 1));
    movimento(l, false, "000001", 1.5, QDate(2025, 1, 31));
    movimento(l, false, "000003", 4, QDate(2025, 2, 14));
    movimento(l, true, "000002", 0.75, QDate(2025, 3, 20));
    // After today, and before 1901: neither counts in the balance the screens show.
    movimento(l, true, "000002", 5, QDate(2025, 3, 25));
    InserirEstoqueInicial(l, {QStringLiteral("000003"), QDate(1900, 12, 31), 8, 1.0});

    CabecalhoNFEntrada entrada;
    entrada.NotaFiscal = 10;
    entrada.Data = QDate(2025, 2, 28);
    entrada.Fornecedor = 7;
    ConfirmarNFEntrada(l, entrada,
                       {{QStringLiteral("000001"), QString(), 6, 2.2, 9},
                        {QStringLiteral("000003"), QString(), 10, 1.1, 2},
                        {QStringLiteral("000001"), QString(), 1.333, 2.4, 9}});
    CabecalhoNFSaida saida;
    saida.NotaFiscal = 11;
    saida.Data = QDate(2025, 3, 1);
    ConfirmarNFSaida(l, saida,
                     {{QStringLiteral("000002"), QString(), 2, 1, 3},
                      {QStringLiteral("000003"), QString(), 20, 1, 2}});
    // Fails on its third line: none of its lines count anywhere.
    entrada.NotaFiscal = 12;
    EXPECT_THROW(ConfirmarNFEntrada(l, entrada,
                                    {{QStringLiteral("000001"), QString(), 100, 2, 9},
                                     {QStringLiteral("000002"), QString(), 100, 2, 9},
                                     {QStringLiteral("CODIGOLONGO1234"), QString(), 1, 2, 9}}),
                 data::ErroDados);
    EXPECT_EQ(diferencas(l), "");
    EXPECT_TRUE(l.Consultar(QStringLiteral("select 1 from estfic where entrada = 100")).vazia());

    // Corrections: a row moved to another month and its quantities changed, another deleted.
    data::Consulta q;
    const int primeira = l.Consultar(QStringLiteral("select min(id) as id from estfic where "
                                                    "codigo = '000001' and entrada = 3.125"))
                             .inteiro(QStringLiteral("ID"));
    data::AtualizarLancamentoEstoque(l, &q, primeira, QDate(2025, 2, 3).startOfDay(),
                                     QStringLiteral("CORRIGIDO"), 2.875, 0.5, 0);
    const int nota = l.Consultar(QStringLiteral("select min(id) as id from estfic where "
                                                "codigo = '000003' and entrada = 10"))
                         .inteiro(QStringLiteral("ID"));
    data::ExcluirLancamentoEstoque(l, &q, nota);
    EXPECT_EQ(diferencas(l), "");

    const QStringList codigos{QStringLiteral("000001"), QStringLiteral("000002"),
                              QStringLiteral("000003")};
    // The balance the movement screens show and post from: 1901 to today.
    for (const QString &codigo : codigos) {
        data::Consulta saldo;
        const data::Consulta direto = l.Consultar(
            QStringLiteral("SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) AS S FROM "
                           "ESTFIC WHERE CODIGO = :C AND DATA BETWEEN '1901-01-01' AND "
                           "'2025-03-20'"),
            {{QStringLiteral("C"), codigo}});
        EXPECT_DOUBLE_EQ(data::SaldoProdutoMovEst(l, &saldo, codigo, QString(), false),
                         data::QuantidadeExata(direto.numero(QStringLiteral("S"))))
            << codigo.toStdString();
    }
    compararTodos(l, QDate(2025, 1, 15), QDate(2025, 3, 10), codigos);
    compararTodos(l, QDate(2024, 12, 31), QDate(2025, 1, 1), codigos);
    compararTodos(l, QDate(2025, 2, 28), QDate(2025, 2, 28), codigos);
    compararTodos(l, QDate(2025, 2, 1), QDate(2025, 2, 28), codigos);
    platform::Relogio::restaurar();
}
