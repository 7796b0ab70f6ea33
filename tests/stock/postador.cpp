// Posts a known series of movements into a database, as one workstation would:
//     postador_movimentos <database> <password> <workstation> <count>
// A movement that fails (another workstation updating the same product at that moment) is
// retried, as a user would confirm it again. Prints the number of retries.
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "stock/Movimento.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    data::TLogon logon;
    if (!logon.ConectarEm(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(logon.ErroConexao()));
        return 3;
    }
    data::Sessao().UsuarioLogado = QStringLiteral("POSTO") + QString::fromLocal8Bit(argv[3]);
    const int total = QString::fromLocal8Bit(argv[4]).toInt();
    int repeticoes = 0;
    data::Consulta saldo;
    for (int k = 0; k < total; ++k) {
        const QString codigo = QStringLiteral("00000%1").arg(k % 5 + 1);
        estoque::DadosMovimento dados;
        dados.Entrada = k % 3 != 0;
        dados.Data = QDate::currentDate();
        dados.Historico = QStringLiteral("CARGA");
        dados.CustoDigitado = QStringLiteral("2,5");
        for (int tentativa = 0;; ++tentativa) {
            try {
                const double b = logon.SaldoProdutoMovEst(&saldo, codigo, QString(), false);
                estoque::PostarMovimento(logon, dados,
                                         {{codigo, codigo, 2.0, 0, 2.5, double(k % 7 + 1), b}});
                break;
            } catch (const data::ErroDados &e) {
                if (tentativa >= 50) {
                    std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
                    return 4;
                }
                ++repeticoes;
            }
        }
    }
    std::printf("%d\n", repeticoes);
    return 0;
}
