#include "stock/Movimento.h"

#include "app/Mascara.h"
#include "app/Utilidades.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "stock/RegrasEstoque.h"

namespace estoque {

QStringList PostarMovimento(data::TLogon &logon, const DadosMovimento &dados,
                            const std::vector<LinhaMovimento> &linhas)
{
    QStringList avisos;
    data::Consulta log(QStringLiteral("LogMovimento"));
    data::Consulta gravacao(QStringLiteral("Movimento"));
    data::ExecutarEmTransacao(logon, [&] {
        for (const LinhaMovimento &l : linhas) {
            const double centro = NumeroDigitado(dados.CentroCusto);
            double pedido = 0;
            if (dados.Entrada) {
                pedido = NumeroDigitado(dados.Fornecedor);
            } else {
                const QString aviso = AvisoEstoqueMinimo(l.Minimo, l.Saldo, l.Quantidade);
                if (!aviso.isEmpty())
                    avisos << aviso;
            }
            logon.RegistrarLogMovEst(
                &log,
                (dados.Entrada ? QStringLiteral("Movimentou Produto Entrada Qt ")
                               : QStringLiteral("Movimentou Produto Saida Qt ")) +
                    app::FormatarMascara(l.Quantidade, QStringLiteral("0.000")) + QLatin1Char(' ') +
                    l.Nome,
                data::Sessao().UsuarioLogado);
            logon.InserirEstFicMovEst(&gravacao, dados.Pagamento, dados.Aplicacao, l.Codigo,
                                      dados.Lote, dados.Data.startOfDay(), dados.ClienteNF,
                                      dados.Historico, dados.Entrada ? l.Quantidade : 0.0,
                                      dados.Entrada ? 0.0 : l.Quantidade, centro, l.Custo,
                                      NumeroDigitado(dados.ClienteNF), pedido);
            if (!dados.Entrada)
                continue;
            if (app::NumeroValido(dados.CustoDigitado) == QLatin1String("S")) {
                if (const auto medio = NovoCustoMedio(l.Saldo, l.Medio, l.Quantidade, l.Custo)) {
                    logon.AtualizarProdutoMedioMovEst(&gravacao, l.Codigo, *medio);
                    logon.AtualizarProdutoCustoMovEst(&gravacao, l.Codigo, l.Custo);
                }
            }
            bool fornecedorValido = false;
            const int fornecedor = dados.Fornecedor.trimmed().toInt(&fornecedorValido);
            if (fornecedorValido)
                logon.AtualizarProdutoFornecedorMovEst(&gravacao, l.Codigo, fornecedor);
        }
    });
    return avisos;
}

} // namespace estoque
