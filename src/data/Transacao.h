#pragma once

#include "data/Logon.h"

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

} // namespace data
