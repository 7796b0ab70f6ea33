#pragma once

#include <optional>

namespace platform {

// State of the lock keys, as far as the platform tells it (nullopt: unknown).
struct EstadoTravas
{
    std::optional<bool> Caps;
    std::optional<bool> Num;
    std::optional<bool> Scroll;
};

EstadoTravas LerTravas();

} // namespace platform
