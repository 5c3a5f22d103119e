#pragma once

#include "core/parameters/ParameterTables.h"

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

/** The stages of the parameter table, in its order. */
inline constexpr auto harmonicStages = []
{
    std::array<HarmonicStage, tables::stages.size()> rows {};

    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& stage = tables::stages[i];
        rows[i] = { stage.label, static_cast<int> (i), stage.freqRange.start, stage.freqRange.end };
    }

    return rows;
}();
} // namespace brv::Assistant
