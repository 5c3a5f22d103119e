#pragma once

#include "core/parameters/Choices.h"

#include <optional>

/** What the view switches and the band buttons do to the bands of a zone. */
namespace brv
{
class Parameters;

/** The band with the lowest index. */
std::optional<int> firstBandIn (const Parameters&, Zone);

/** What "- Band" takes: the main EQ's band with the highest index, or the band that runs last in another zone.
    Nothing while only one band is left. */
std::optional<int> bandToRemove (const Parameters&, Zone);

void clearBandSolos (Parameters&);
void clearDeltaListens (Parameters&);
} // namespace brv
