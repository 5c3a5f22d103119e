#pragma once

#include <algorithm>

namespace brv
{
/** How far a level stands above a threshold, with the corner at the threshold rounded off over `kneeDb`. */
template <typename Db>
Db excessThroughKnee (Db overDb, Db kneeDb)
{
    const auto intoKneeDb = overDb + kneeDb / 2;
    return intoKneeDb > 0 && intoKneeDb < kneeDb ? intoKneeDb * intoKneeDb / (2 * kneeDb) : std::max (overDb, Db {});
}
} // namespace brv
