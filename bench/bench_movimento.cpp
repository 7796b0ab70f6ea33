// Posting manual movements on a large ledger: 1,000 single movements (balance read, audit
// line, ledger row, cost updates, one transaction each) and one kit of 20 components, on a
// database holding 1,000,000 ledger rows. Prints the median and 90th percentile per movement.
#include "GeradorDados.h"

#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "stock/Movimento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Produtos = 1000;
constexpr int Linhas = 1000000;
constexpr int Movimentos = 1000;
constexpr int Componentes = 20;

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * (v.size() - 1))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/bench.fdb");
    // Forced writes stay on: each movement pays for its commit as it does in the shop.
    data::CriarBancoDados(arquivo);
    data::TLogon logon;
    if (!logon.ConectarEm(arquivo)) {
        std::fprintf(stderr, "%s\n", qPrintable(logon.ErroConexao()));
        return 1;
    }
    data::Sessao().UsuarioLogado = QStringLiteral("BENCH");

    QElapsedTimer relogio;
    relogio.start();
    bench::CarregarLedgerUniforme(logon, Produtos, Linhas);
    logon.Executar(
        QStringLiteral("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('KIT20', 'KIT', 50)"));
    for (int c = 1; c <= Componentes; ++c)
        logon.Executar(
            QStringLiteral("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('KIT20', :P, 2)"),
            {{QStringLiteral("P"), bench::CodigoProduto(c * 7)}});
    std::printf("dados: %d produtos, %d linhas no ledger em %.1f s\n", Produtos, Linhas,
                relogio.elapsed() / 1000.0);

    // The same postings without and with the monthly-totals trigger: what keeping the totals
    // adds to each movement.
    const auto postar = [&](int deslocamento) {
        std::vector<double> tempos;
        tempos.reserve(Movimentos);
        for (int k = 0; k < Movimentos; ++k) {
            const QString produto = bench::CodigoProduto((k + deslocamento) * 37 % Produtos + 1);
            estoque::DadosMovimento dados;
            dados.Entrada = k % 2 == 0;
            dados.Codigo = produto;
            dados.Quantidade = 2;
            dados.Custo = 3.25;
            dados.Data = QDate::currentDate();
            dados.Historico = QStringLiteral("BENCH");
            relogio.restart();
            // What confirming on the screen costs: lock, balance, average and the posting.
            estoque::ConfirmarMovimento(logon, dados);
            tempos.push_back(relogio.nsecsElapsed() / 1e6);
        }
        return tempos;
    };
    const std::vector<double> sem = postar(0);
    std::printf("movimento simples sem os totais mensais: mediana %.2f ms, p90 %.2f ms, max %.2f "
                "ms (%d movimentos)\n",
                percentil(sem, 0.5), percentil(sem, 0.9), percentil(sem, 1.0), Movimentos);
    bench::PrepararTotais(logon);
    const std::vector<double> com = postar(1);
    std::printf("movimento simples com os totais mensais: mediana %.2f ms, p90 %.2f ms, max %.2f "
                "ms (%d movimentos)\n",
                percentil(com, 0.5), percentil(com, 0.9), percentil(com, 1.0), Movimentos);
    std::printf("  acrescimo na mediana: %.2f ms (meta < 1 ms)\n",
                percentil(com, 0.5) - percentil(sem, 0.5));

    relogio.restart();
    estoque::DadosMovimento kit;
    kit.Codigo = QStringLiteral("/KIT20");
    kit.Quantidade = 1;
    kit.Data = QDate::currentDate();
    estoque::ConfirmarMovimento(logon, kit);
    const double msKit = relogio.nsecsElapsed() / 1e6;
    std::printf("kit de %d componentes: %.2f ms no total, %.2f ms por componente\n", Componentes,
                msKit, msKit / Componentes);
    return 0;
}
