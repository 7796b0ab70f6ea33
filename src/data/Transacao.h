#pragma once

#include "data/ConexaoFirebird.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"

#include <chrono>

namespace data {

// The transaction rule as a unit of work: starts a transaction only when none is active,
// commits only what it started, and on leaving without commit rolls back only what it started.
//
//     TransacaoSegura t(logon);
//     ... statements ...
//     t.confirmar();
class TransacaoSegura
{
public:
    explicit TransacaoSegura(TLogon &logon) : FLogon(logon), FIniciou(!logon.EmTransacao())
    {
        if (FIniciou)
            FLogon.IniciarTransacao();
    }
    ~TransacaoSegura()
    {
        if (FIniciou && !FConfirmada && FLogon.EmTransacao()) {
            try {
                FLogon.DesfazerTransacao();
            } catch (...) {
                // The original error is the one worth reporting.
            }
        }
    }
    TransacaoSegura(const TransacaoSegura &) = delete;
    TransacaoSegura &operator=(const TransacaoSegura &) = delete;

    void confirmar()
    {
        if (FIniciou && !FConfirmada)
            FLogon.ConfirmarTransacao();
        FConfirmada = true;
    }
    bool iniciou() const { return FIniciou; }

private:
    TLogon &FLogon;
    bool FIniciou;
    bool FConfirmada = false;
};

// Runs `trabalho` under the transaction rule and returns its result.
template <typename F> auto ExecutarEmTransacao(TLogon &logon, F &&trabalho)
{
    TransacaoSegura t(logon);
    if constexpr (std::is_void_v<decltype(trabalho())>) {
        trabalho();
        t.confirmar();
    } else {
        auto resultado = trabalho();
        t.confirmar();
        return resultado;
    }
}

// Runs `passo` again, inside the same transaction, while it fails because another workstation
// committed a change to the row while this one waited for it; a row held longer than the lock
// wait ends it with the error (ErroDados::Tipo::Bloqueio). This is
// how a row is locked before what a write is computed from is read:
//
//     RepetirEmConflito([&] { logon.Executar(QStringLiteral("UPDATE EMPRESA SET SCL5 = ...")); });
//     ... read what the write is computed from, compute, write ...
//
// (A read-committed transaction that waited for a row and saw it committed by another gets one
// update conflict; asked again it takes the lock on the committed row.)
template <typename F> void RepetirEmConflito(F &&passo)
{
    const auto limite = std::chrono::steady_clock::now() +
                        std::chrono::seconds(2 * ConexaoFirebird::esperaBloqueio());
    for (;;) {
        try {
            passo();
            return;
        } catch (const ErroDados &e) {
            if (!e.repetivel() || std::chrono::steady_clock::now() >= limite)
                throw;
        }
    }
}

// Runs a stock operation under the transaction rule; when it started the transaction and the
// operation still meets another workstation's lock (held past the lock wait, or changed under
// it), everything it wrote is rolled back and it runs again from the start, at most
// `tentativas` times in all; the last conflict's message (Portuguese, "nothing was written") is
// then raised. Inside a caller's transaction it runs once: only whoever started a transaction
// may roll it back.
template <typename F>
auto ExecutarRepetindoEmConflito(TLogon &logon, F &&trabalho, int tentativas = 3)
{
    for (int tentativa = 1;; ++tentativa) {
        const bool repetivel = !logon.EmTransacao();
        try {
            return ExecutarEmTransacao(logon, trabalho);
        } catch (const ErroDados &e) {
            if (!e.conflito() || !repetivel || tentativa >= tentativas)
                throw;
        }
    }
}

} // namespace data
