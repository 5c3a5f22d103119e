#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>

namespace brv
{
/** A mean square, or a ratio of two, in dB, in the precision of its argument. Silence gives -200. */
template <std::floating_point Power>
Power powerToDb (Power power)
{
    return Power (10) * std::log10 (power + Power (1.0e-20));
}

/** The same for a power held at `floor` or above, so that silence reads as the floor's level. */
template <std::floating_point Power>
Power powerToDb (Power power, Power floor)
{
    return Power (10) * std::log10 (std::max (power, floor));
}
} // namespace brv
