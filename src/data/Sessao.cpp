/*
 * Hands every caller the same process-wide TSessao, built on first call.
 */
#include "data/Sessao.h"

namespace data {

TSessao &Sessao()
{
    static TSessao sessao;
    return sessao;
}

} // namespace data
