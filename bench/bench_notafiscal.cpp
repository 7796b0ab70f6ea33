// Confirming an incoming invoice of 200 lines on a database holding 1,000,000 ledger rows:
// per line the product row locked, its balance and average read inside the transaction, one
// ledger row and the product's costs written; the whole invoice one transaction. Prints the
// median and the slowest of a few invoices, at two spreads of the same ledger: 20,000
// products (a shop after years, ~50 rows each) and 1,000 products (~1,000 rows each, where
// every balance read costs twenty times as much).
#include "GeradorDados.h"

#include "data/Esquema.h"
#include "data/Logon.h"
#include "stock/NotaFiscal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Linhas = 1000000;
constexpr int LinhasNota = 200;
constexpr int Notas = 7;

int medir(int produtos)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/bench.fdb");
    data::CriarBancoDados(arquivo);
    data::TLogon logon;
    if (!logon.ConectarEm(arquivo)) {
        std::fprintf(stderr, "%s\n", qPrintable(logon.ErroConexao()));
        return 1;
    }
    QElapsedTimer relogio;
    relogio.start();
    bench::CarregarLedgerUniforme(logon, produtos, Linhas);
    bench::PrepararTotais(logon);
    std::printf("dados: %d produtos, %d linhas no ledger em %.1f s\n", produtos, Linhas,
                relogio.elapsed() / 1000.0);

    std::vector<double> tempos;
    for (int n = 0; n < Notas; ++n) {
        std::vector<estoque::LinhaNota> linhas;
        for (int k = 0; k < LinhasNota; ++k) {
            const QString codigo = QStringLiteral("%1").arg(
                (n * LinhasNota + k) * 37 % produtos + 1, 6, 10, QLatin1Char('0'));
            linhas.push_back({codigo, QStringLiteral("P"), 3, 2.75, 4.1});
        }
        estoque::CabecalhoNFEntrada cabecalho;
        cabecalho.NotaFiscal = 1000 + n;
        cabecalho.Data = QDate::currentDate();
        cabecalho.Fornecedor = 7;
        relogio.restart();
        estoque::ConfirmarNFEntrada(logon, cabecalho, linhas);
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    const int gravadas = logon
                             .Consultar(QStringLiteral(
                                 "SELECT COUNT(*) AS N FROM ESTFIC WHERE HISTORICO STARTING 'NF:'"))
                             .inteiro(QStringLiteral("N"));
    std::sort(tempos.begin(), tempos.end());
    std::printf("nota de entrada de %d linhas, uma transacao, %d produtos: mediana %.1f ms, "
                "pior %.1f ms (%d notas, %d linhas gravadas)\n",
                LinhasNota, produtos, tempos[tempos.size() / 2], tempos.back(), Notas, gravadas);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const int produtos : {20000, 1000})
        if (const int erro = medir(produtos))
            return erro;
    return 0;
}
