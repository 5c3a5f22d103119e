#pragma once

#include "core/parameters/Choices.h"
#include "core/parameters/ParamValues.h"
#include "dsp/bands/TonalBalanceTargets.h"

namespace brv::Assistant
{
/** What one run of the assistant aims at. */
struct Settings
{
    TonalTarget target = TonalTarget::rock;

    /** The integrated loudness at which the whole song should land. */
    float targetLufs = -10.0f;

    /** The limiter's ceiling, in dBTP. */
    float ceilingDb = -0.5f;

    /** The input gain brings the section to this loudness at most. */
    float sectionLufs = -14.0f;

    AssistStyle style = AssistStyle::clean;

    /** Settings of the user's that every render must use. */
    ParamValues keep;

    /** The captured section is the song's loudest, so it is driven this much higher than the song. */
    static constexpr float sectionOverSongLu = 1.0f;
    float workingTargetLufs() const { return targetLufs + sectionOverSongLu; }
};
} // namespace brv::Assistant
