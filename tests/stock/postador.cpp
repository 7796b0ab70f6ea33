// Posts a known series of movements into a database through the movement confirmation, as one
// workstation would, with no retry of its own:
//     postador_movimentos <database> <password> <workstation> <count> [products]
// Movement k of every workstation: product k % products + 1; an entry at a cost that depends on
// the workstation and k, or (every third) an exit. Exits to stdout nothing; a failure ends the
// process with its message on stderr.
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
    const int estacao = QString::fromLocal8Bit(argv[3]).toInt();
    data::Sessao().UsuarioLogado = QStringLiteral("POSTO%1").arg(estacao);
    const int total = QString::fromLocal8Bit(argv[4]).toInt();
    const int produtos = argc > 5 ? QString::fromLocal8Bit(argv[5]).toInt() : 10;
    for (int k = 0; k < total; ++k) {
        const QString codigo = QStringLiteral("%1").arg(k % produtos + 1, 6, 10, QLatin1Char('0'));
        estoque::DadosMovimento dados;
        dados.Entrada = k % 3 != 0;
        dados.Data = QDate::currentDate();
        dados.Historico = QStringLiteral("CARGA");
        const double custo = 1.0 + ((k + estacao) % 13) * 0.25;
        dados.CustoDigitado = QString::number(custo).replace(QLatin1Char('.'), QLatin1Char(','));
        try {
            const auto r =
                estoque::ConfirmarMovimento(logon, dados, codigo, double(k % 7 + 1), custo);
            if (r.Motivo != estoque::Recusa::Nenhuma || r.LinhasGravadas != 1) {
                std::fprintf(stderr, "movimento %d recusado (motivo %d, %d linhas)\n", k,
                             static_cast<int>(r.Motivo), r.LinhasGravadas);
                return 5;
            }
        } catch (const data::ErroDados &e) {
            std::fprintf(stderr, "movimento %d: %s\n", k, qPrintable(e.mensagem()));
            return 4;
        }
    }
    return 0;
}
