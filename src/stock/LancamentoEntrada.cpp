#include "stock/LancamentoEntrada.h"

#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/Transacao.h"
#include "purchasing/DadosRecebimento.h"

namespace estoque {

std::map<QString, double> QuantidadesPorProduto(const std::vector<LinhaNota> &linhas)
{
    std::map<QString, double> r;
    for (const LinhaNota &l : linhas)
        if (!l.Codigo.trimmed().isEmpty())
            r[l.Codigo.trimmed()] += data::QuantidadeExata(l.Quantidade);
    return r;
}

void LancarNFEntrada(data::TLogon &logon, const CabecalhoNFEntrada &cabecalho,
                     const std::vector<LinhaNota> &linhas)
{
    data::ExecutarRepetindoEmConflito(logon, [&] {
        ConfirmarNFEntrada(logon, cabecalho, linhas);
        if (!cabecalho.Pedidos.empty())
            compras::RegistrarRecebimentoNota(logon, cabecalho.Pedidos,
                                              QuantidadesPorProduto(linhas), cabecalho.NotaFiscal,
                                              cabecalho.Fornecedor, cabecalho.Data);
    });
}

} // namespace estoque
