#pragma once

#include "core/parameters/ParameterIds.h"
#include "ui/eq/BandState.h"
#include "ui/eq/display/EqAxes.h"

namespace brv
{
/** The high-pass or the low-pass, as the display knows it. */
struct CutFilter
{
    ParamId enabledId, freqId;
    const char* label;
    juce::uint32 argb;
};

inline constexpr std::array cutFilters { CutFilter { ids::hp_enabled, ids::hp_freq, "HP", 0xFF3DDC84 },
                                         CutFilter { ids::lp_enabled, ids::lp_freq, "LP", 0xFFFFAA00 } };

/** What the curve, the paint and the mouse all work from: the axes and the bands on show. */
struct EqScene
{
    /** Takes the active bands that are switched on, of one zone or, with none given, of all three. */
    EqScene (const Parameters&, const EqAxes&, std::optional<Zone>);

    const Parameters& parameters;
    EqAxes axes;

    /** In the order of their indices. */
    std::vector<BandState> bands;

    /** The high-pass and low-pass count towards the main EQ's curve only. */
    bool sumsCutFilters;
};
} // namespace brv
