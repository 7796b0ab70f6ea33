// Posts a known series of operations into a database, as one workstation would, with no retry
// of its own (what the operations retry themselves is part of what is tested):
//     postador_movimentos <database> <password> <workstation> <count> [products] [mista]
// Without "mista", operation k is single movement k of CargaEstoque.h; with it, operation k of
// the mixed load (invoices in and out, kit exits, single movements). A refusal or error of a
// single movement ends the process with its message on stderr; the mixed load goes on past
// refusals, counts them on stdout and ends with status 6 when there was any.
#include "CargaEstoque.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "stock/Movimento.h"
#include "stock/NotaFiscal.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

estoque::DadosMovimento dadosDe(const carga::Movimento &m)
{
    estoque::DadosMovimento d;
    d.Entrada = m.Entrada;
    d.Codigo = m.Codigo;
    d.Quantidade = m.Quantidade;
    d.Custo = m.Custo;
    d.Data = QDate::currentDate();
    d.Historico = QStringLiteral("CARGA");
    return d;
}

// True when the operation was booked whole.
bool postar(data::TLogon &logon, const carga::Operacao &o, int k)
{
    switch (o.Qual) {
    case carga::Tipo::NotaEntrada: {
        estoque::CabecalhoNFEntrada c;
        c.NotaFiscal = k + 1;
        c.Data = QDate::currentDate();
        c.Fornecedor = 7;
        estoque::ConfirmarNFEntrada(logon, c, o.Linhas);
        return true;
    }
    case carga::Tipo::NotaSaida: {
        estoque::CabecalhoNFSaida c;
        c.NotaFiscal = k + 1;
        c.Data = QDate::currentDate();
        estoque::ConfirmarNFSaida(logon, c, o.Linhas);
        return true;
    }
    case carga::Tipo::Kit: {
        estoque::DadosMovimento d;
        d.Codigo = QLatin1Char('/') + carga::codigoKit(o.Kit);
        d.Quantidade = o.Quantidade;
        d.Custo = 0;
        d.Data = QDate::currentDate();
        d.Historico = QStringLiteral("KIT");
        return estoque::ConfirmarMovimento(logon, d).LinhasGravadas == carga::ComponentesPorKit;
    }
    case carga::Tipo::Movimento: {
        const auto r = estoque::ConfirmarMovimento(logon, dadosDe(o.Unico));
        return r.Motivo == estoque::Recusa::Nenhuma && r.LinhasGravadas == 1;
    }
    }
    return false;
}

} // namespace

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
    const bool mista = argc > 6 && QByteArray(argv[6]) == "mista";

    if (!mista) {
        for (int k = 0; k < total; ++k) {
            try {
                const auto r = estoque::ConfirmarMovimento(
                    logon, dadosDe(carga::movimento(estacao, k, produtos)));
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

    int gravadas = 0;
    int recusadas = 0;
    for (int k = 0; k < total; ++k) {
        const carga::Operacao o = carga::operacao(estacao, k, produtos);
        try {
            if (postar(logon, o, k)) {
                ++gravadas;
            } else {
                ++recusadas;
                std::fprintf(stderr, "operacao %d recusada\n", k);
            }
        } catch (const data::ErroDados &e) {
            ++recusadas;
            std::fprintf(stderr, "operacao %d (tipo %d): %s\n", k, static_cast<int>(o.Qual),
                         qPrintable(e.mensagem()));
        }
    }
    std::printf("gravadas %d recusadas %d\n", gravadas, recusadas);
    return recusadas == 0 ? 0 : 6;
}
