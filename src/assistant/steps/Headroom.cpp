/*
 * Keeps the section under full scale by lowering the input gain and rendering again until the true
 * peak fits. The loop works on run.preMaster, so renderPreMaster must have run before
 * keepUnderFullScale, and it leaves there the render that goes with the last gain set.
 */
#include "assistant/Measurements.h"
#include "assistant/Wording.h"
#include "assistant/steps/FullScale.h"
#include "assistant/steps/InputGain.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
void refuseClipping (RunState& run, float truePeakDb)
{
    // The plus sign is part of the text, so the peak handed in has to be above 0 dBTP.
    run.fail ("The result would clip at +" + formatDb1 (truePeakDb) + " dBTP -- nothing was changed");
}

void renderPreMaster (RunState& run)
{
    run.preMaster = run.render ({}, MasterParams::none).audio;
}

void keepUnderFullScale (RunState& run)
{
    // A boost or a harmonics stage need not scale with the level it is given, so each step is measured again.
    constexpr int mostSteps = 4;
    constexpr float marginDb = 0.2f;

    const auto firstGainDb = paramOr (run.params, ids::input_gain, 0.0f);
    const auto firstPeakDb = measureBufferTruePeak (run.preMaster);
    auto peakDb = firstPeakDb;

    for (int step = 0; step < mostSteps && peakDb > fullScaleDb; ++step)
    {
        const auto gainDb = paramOr (run.params, ids::input_gain, 0.0f);
        // At a gain of 0 dB and a peak of +1.5 dBTP the next gain is 0 - 1.5 - 0.2 = -1.7 dB.
        const auto lowerDb = run.legalValue (ids::input_gain, gainDb - (peakDb - fullScaleDb) - marginDb);

        // The gain is at the end of its range, and another render would change nothing.
        if (lowerDb >= gainDb)
            break;

        run.params[ids::input_gain] = lowerDb;
        renderPreMaster (run);
        peakDb = measureBufferTruePeak (run.preMaster);
    }

    if (peakDb > fullScaleDb)
        refuseClipping (run, peakDb);
    else if (const auto gainDb = paramOr (run.params, ids::input_gain, 0.0f); gainDb < firstGainDb)
    {
        reportInputGain (run);
        run.report ("INPUT: down to " + formatDb1 (gainDb) + " dB so the result peaks at " + formatDb1 (peakDb)
                    + " dBTP, not +" + formatDb1 (firstPeakDb) + " -- the limiter makes up the level.");
    }
}
} // namespace brv::Assistant
