/*
 * Lifts the low end before the EQ, with tape in the analog style and with warmth otherwise. Both
 * ways search for the largest amount that still fits, judged by comparing the envelope with the
 * lift against the same base envelope, taken before any lift. Warmth is then brought back to the
 * smallest amount that closes the bottom, while tape keeps the largest. An amount too small to
 * matter is left off, and the report says so.
 */
#include "assistant/Wording.h"
#include "assistant/steps/StaticBand.h"
#include "assistant/steps/Steps.h"

namespace brv::Assistant
{
namespace
{
float bottomOf (const CorridorDeviation& deviation)
{
    // The lowest point between 30 and 100 Hz stands for the whole bottom, so a single dip there
    // makes it short.
    return lowestExcessIn (deviation, 30.0f, 100.0f);
}

bool isBottomShort (const CorridorDeviation& deviation)
{
    return bottomOf (deviation) < -edgeToleranceDb;
}

juce::String describeBottom (const CorridorDeviation& base)
{
    return isBottomShort (base) ? "bottom sat " + formatDb1 (-bottomOf (base)) + " dB under the zone; "
                                : "bottom in the zone; ";
}

/** A lift fits if it takes no point out of the corridor, and those already outside hardly further.
    Up to `strictUpToHz`, no point may be over at all. */
bool fits (const CorridorDeviation& base, const CorridorDeviation& lifted, float strictUpToHz)
{
    constexpr float mostRiseDb = 0.1f, mostFallDb = 0.5f;

    // The points are compared one by one, so two lines of different length cannot be judged and
    // count as no fit.
    if (lifted.excessDb.size() != base.excessDb.size())
        return false;

    for (std::size_t i = 0; i < base.excessDb.size(); ++i)
    {
        // A point already 2.0 dB over may rise to 2.1 dB, but at or below strictUpToHz it may not
        // be over the tolerance, even if the base was.
        const auto highest = base.freqHz[i] <= strictUpToHz ? edgeToleranceDb
                                                            : std::max (base.excessDb[i] + mostRiseDb, edgeToleranceDb);
        // A point at -3.0 dB may fall to -3.5 dB, since a lift can also lower parts of the
        // envelope.
        const auto lowest = std::min (base.excessDb[i] - mostFallDb, -edgeToleranceDb);

        if (lifted.excessDb[i] > highest || lifted.excessDb[i] < lowest)
            return false;
    }

    return true;
}

ParamValues tapeAt (float depthPercent)
{
    return { { ids::tape_on, 1.0f },    { ids::tape_drive, 0.0f }, { ids::tape_speed, 0.0f },
             { ids::tape_mix, 100.0f }, { ids::tape_auto, 1.0f },  { ids::tape_depth, depthPercent } };
}

ParamValues warmthAt (float warmth)
{
    return {
        { ids::mharm_on, 1.0f }, { ids::mharm_edge, 0.0f }, { ids::mharm_mix, 1.0f }, { ids::mharm_warmth, warmth }
    };
}

void liftWithTape (RunState& run, const CorridorDeviation& base)
{
    constexpr int steps = 5;
    constexpr float leastDepth = 10.0f, nearlyFull = 0.5f;

    // Only a bottom that is short may get more than 100% depth.
    const auto maxDepth = isBottomShort (base) ? 200.0f : 100.0f;
    // A strict limit of 0 Hz leaves no point under the strict rule, so an excess that was there
    // before does not rule tape out.
    const auto tapeFits = [&] (float percent) { return fits (base, run.envelopeWith (tapeAt (percent)), 0.0f); };
    const auto depth = run.legalValue (ids::tape_depth, largestPassing (maxDepth, steps, tapeFits));

    if (depth < leastDepth)
    {
        run.report ("ANALOG: TAPE left off -- even a little of its low lift pushes the tone outside the zone.");
        return;
    }

    run.propose (tapeAt (depth));
    run.report ("ANALOG: TAPE 15 ips, drive 0 dB, AUTO, DEPTH " + formatRounded (depth) + "% -- "
                + describeBottom (base)
                + (depth >= maxDepth - nearlyFull ? "full DEPTH fits; EQ and harmonics work from here."
                                                  : "more would push the tone outside the zone."));
}

void liftWithWarmth (RunState& run, const CorridorDeviation& base)
{
    constexpr int steps = 4;
    constexpr float mostWarmth = 0.05f, leastWarmth = 0.01f;

    // Unlike tape, warmth must leave no point over the corridor in the low end, up to 300 Hz.
    const auto warmthFits = [&] (float amount)
    { return fits (base, run.envelopeWith (warmthAt (amount)), lowEndBelowHz); };
    const auto closes = [&] (float amount) { return ! isBottomShort (run.envelopeWith (warmthAt (amount))); };

    auto warmth = largestPassing (mostWarmth, steps, warmthFits);

    // If even the largest warmth that fits leaves the bottom short, it is kept as it is and the EQ
    // has the rest to do.
    if (warmth > 0.0f && closes (warmth))
        warmth = bisect (warmth, 0.0f, steps, closes);

    // Made legal after the search, so that the limit below and the report see the value that is
    // proposed.
    warmth = run.legalValue (ids::mharm_warmth, warmth);

    if (warmth < leastWarmth)
    {
        run.report ("WARMTH left off -- even a little of its low lift would push the low end over your curve.");
        return;
    }

    run.propose (warmthAt (warmth));
    run.report ("WARMTH (low lift): master harmonics WARMTH " + juce::String (warmth, 2)
                + " -- 120 Hz shelf + even harmonics; " + describeBottom (base)
                + "EQ boosts only what is still short.");
}
} // namespace

void liftLowEnd (RunState& run)
{
    const auto base = run.envelopeWith ({});

    // The analog style tries tape even when the bottom is in the zone, for its character; warmth
    // is used only for a bottom that is short.
    if (run.settings.style == AssistStyle::analog)
        liftWithTape (run, base);
    else if (isBottomShort (base))
        liftWithWarmth (run, base);
}
} // namespace brv::Assistant
