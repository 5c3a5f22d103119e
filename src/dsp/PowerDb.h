#pragma once

#include <cmath>

namespace brv
{
/** A mean square, or a ratio of two, in dB. Silence gives -200. */
inline double powerToDb (double power)
{
    return 10.0 * std::log10 (power + 1.0e-20);
}
} // namespace brv
