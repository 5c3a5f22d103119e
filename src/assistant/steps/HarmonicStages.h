#pragma once

#include <array>

namespace brv::Assistant
{
/** An input-harmonics stage, as the report names it, and the range that it can fill. */
struct HarmonicStage
{
    const char* name;
    int stage;
    float lowestHz, highestHz;
};

constexpr std::array<HarmonicStage, 4> harmonicStages { { { "LOW WARMTH", 0, 60.0f, 800.0f },
                                                          { "MID WARMTH", 1, 200.0f, 3000.0f },
                                                          { "HIGH EDGE", 2, 1000.0f, 10000.0f },
                                                          { "PRESENCE EDGE", 3, 3000.0f, 16000.0f } } };
} // namespace brv::Assistant
