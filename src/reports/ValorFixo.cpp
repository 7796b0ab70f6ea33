#include "reports/ValorFixo.h"

#include <cfenv>
#include <cmath>

namespace relatorios {

ValorFixo ValorFixo::deDouble(double valor)
{
    // nearbyint follows the current rounding mode; pin it to nearest-even for this call.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double arredondado = std::nearbyint(valor * 10000.0);
    std::fesetround(modo);
    return deDecimos(static_cast<std::int64_t>(arredondado));
}

} // namespace relatorios
