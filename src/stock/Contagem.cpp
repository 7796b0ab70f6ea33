/*
 * Computes count differences and posts a count as ledger adjustments. AjustarEstoqueContagem runs
 * inside one retried transaction in this order: save the count, mark it adjusted, lock every
 * product involved, read the balances, then insert one ledger row per nonzero difference and log
 * the result. DiferencaContagem and ValorDiferenca give each line's figures.
 */
#include "stock/Contagem.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "platform/Relogio.h"

#include <set>

namespace estoque {

double DiferencaContagem(double saldo, double contado)
{
    // Example: balance 10, counted 8.5 gives -1.5. Rounding each side first keeps float residue
    // out of the zero test the caller makes.
    return data::QuantidadeExata(data::QuantidadeExata(contado) - data::QuantidadeExata(saldo));
}

double ValorDiferenca(double diferenca, double medio)
{
    // Example: -1.5 at an average cost of 2.4 is -3.6.
    return data::ArredondarEscala(diferenca * medio, data::EscalaValor);
}

ResultadoAjuste AjustarEstoqueContagem(data::TLogon &logon, CabecalhoContagem &cabecalho,
                                       const QuantidadesContadas &contados, bool zerarNaoContados)
{
    ResultadoAjuste r;
    // A retry runs the whole lambda again. The header is restored from this copy, and the result
    // is reset, so an attempt rolled back by a conflict leaves nothing behind, such as a new Id or
    // half-filled lines.
    const CabecalhoContagem original = cabecalho;
    data::Consulta log(QStringLiteral("LogContagem"));
    data::Consulta gravacao(QStringLiteral("AjusteContagem"));
    data::ExecutarRepetindoEmConflito(logon, [&] {
        r = ResultadoAjuste();
        cabecalho = original;
        // The count row first: its figures as adjusted, and the mark that keeps a second
        // workstation (or a second press) from posting it again.
        SalvarContagem(logon, cabecalho, contados);
        // The AJUSTADA IS NULL condition makes the mark succeed once. Any count other than 1
        // (already marked, or the row gone) stops the transaction with an error.
        if (logon.Executar(QStringLiteral("UPDATE CONTAGEM SET AJUSTADA = :AGORA "
                                          "WHERE ID = :ID AND AJUSTADA IS NULL"),
                           {{QStringLiteral("AGORA"), platform::Relogio::agora()},
                            {QStringLiteral("ID"), cabecalho.Id}}) != 1)
            throw data::ErroDados(
                QStringLiteral("A contagem %1 já foi ajustada.").arg(cabecalho.Id));
        r.Contagem = cabecalho.Id;

        // The set removes repeated codes and orders them. With `zerarNaoContados`, every product
        // of the count's selection joins the counted ones.
        std::set<QString> codigos;
        for (const auto &[codigo, quantidade] : contados)
            codigos.insert(codigo.trimmed());
        if (zerarNaoContados)
            for (const ProdutoContagem &p : ProdutosDaContagem(logon, cabecalho.Opcoes))
                codigos.insert(p.Codigo);
        auto bloqueados = data::BloquearProdutosMovEst(
            logon, std::vector<QString>(codigos.begin(), codigos.end()));

        // Balances only now, after every lock is held.
        std::map<QString, ProdutoContagem> saldos;
        for (ProdutoContagem &p : ProdutosDaContagem(logon, cabecalho.Opcoes))
            saldos.emplace(p.Codigo, std::move(p));
        const QDate dia = cabecalho.Opcoes.Data;
        // Walks the locked products, so Linhas comes out by code. Codes the lock returned nothing
        // for get no line.
        for (const auto &[codigo, bloqueado] : bloqueados) {
            auto s = saldos.find(codigo);
            if (s == saldos.end()) {
                // Counted, but moved out of the count's groups since: its own balance.
                const auto p = ProdutoParaContagem(logon, codigo, dia);
                // A code that matches no product is skipped.
                if (!p)
                    continue;
                s = saldos.emplace(codigo, *p).first;
            }
            const auto contado = contados.find(codigo);
            LinhaAjuste l;
            l.Codigo = codigo;
            l.Nome = bloqueado.Nome;
            l.Unidade = s->second.Unidade;
            l.Saldo = s->second.Saldo;
            l.Contada = contado != contados.end();
            // An uncounted product counts as 0, so its difference is minus its whole balance.
            l.Contado = l.Contada ? data::QuantidadeExata(contado->second) : 0.0;
            l.Diferenca = DiferencaContagem(l.Saldo, l.Contado);
            l.Medio = data::CustoExato(bloqueado.Medio);
            l.Valor = ValorDiferenca(l.Diferenca, l.Medio);
            if (l.Diferenca != 0) {
                // Example: a difference of -1.5 becomes an exit of 1.5, and +2 becomes an entry of
                // 2. Both are dated the start of the count day and valued at the average cost.
                data::InserirEstFicMovEst(logon, &gravacao, QString(), QString(), codigo,
                                          QStringLiteral("0"), dia.startOfDay(), 0,
                                          HistoricoAjusteContagem,
                                          l.Diferenca > 0 ? l.Diferenca : 0.0,
                                          l.Diferenca < 0 ? -l.Diferenca : 0.0, 0, l.Medio, 0, 0);
                ++r.LinhasGravadas;
            }
            // Every line adds to the total, even a zero difference. The sum is rounded once, at
            // the end.
            r.TotalValor += l.Valor;
            r.Linhas.push_back(std::move(l));
        }
        r.TotalValor = data::ArredondarEscala(r.TotalValor, data::EscalaValor);
        logon.RegistrarLogMovEst(&log,
                                 QStringLiteral("Ajustou estoque pela contagem %1: %2 lancamentos")
                                     .arg(cabecalho.Id)
                                     .arg(r.LinhasGravadas),
                                 data::Sessao().UsuarioLogado);
    });
    return r;
}

} // namespace estoque
