// Confirming an incoming invoice of 200 lines on a database holding 1,000,000 ledger rows:
// per line the product row locked, its balance and average read inside the transaction, one
// ledger row and the product's costs written; the whole invoice one transaction. Prints the
// median and the slowest of a few invoices.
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

constexpr int Produtos = 1000;
constexpr int Linhas = 1000000;
constexpr int LinhasNota = 200;
constexpr int Notas = 7;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    bench::CarregarLedgerUniforme(logon, Produtos, Linhas);
    bench::PrepararTotais(logon);
    std::printf("dados: %d produtos, %d linhas no ledger em %.1f s\n", Produtos, Linhas,
                relogio.elapsed() / 1000.0);

    std::vector<double> tempos;
    for (int n = 0; n < Notas; ++n) {
        std::vector<estoque::LinhaNota> linhas;
        for (int k = 0; k < LinhasNota; ++k) {
            const QString codigo = QStringLiteral("%1").arg(
                (n * LinhasNota + k) * 37 % Produtos + 1, 6, 10, QLatin1Char('0'));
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
    std::printf("nota de entrada de %d linhas, uma transacao: mediana %.1f ms, pior %.1f ms "
                "(%d notas, %d linhas gravadas)\n",
                LinhasNota, tempos[tempos.size() / 2], tempos.back(), Notas, gravadas);
    return 0;
}
