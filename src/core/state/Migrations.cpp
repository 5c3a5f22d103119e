/*
 * Rewrites old parameter trees in place, working out their age from which entries they hold.
 * Derived spectral controls are only added where missing, so values already stored win. A make-up
 * is moved rather than copied, so that step must not run on a tree that already has one.
 */
#include "core/state/Migrations.h"

#include "core/parameters/ParameterIds.h"
#include "core/state/StateTree.h"

namespace brv
{
namespace
{
/** Before "_spectarget" there was a switch between the first two targets. */
void targetFromReferenceSwitch (juce::ValueTree& tree, int band)
{
    const auto wasOn = getStateTreeParamValue (tree, "band" + juce::String (band) + "_specref", 0.0f) > 0.5f;
    addStateTreeParamIfMissing (tree, bandSpecTargetId (band), wasOn ? 1.0f : 0.0f);
}

void controlsFromThresholdAndDensity (juce::ValueTree& tree, int band)
{
    // A band whose spectral mode was off gets no entries.
    if (getStateTreeParamValue (tree, bandSpectralId (band), 0.0f) < 0.5f)
        return;

    const auto thresholdDb = getStateTreeParamValue (tree, bandSpecThreshId (band), 0.0f);
    const auto rangeDb = getStateTreeParamValue (tree, bandDynRangeId (band), 3.0f);
    const auto density = std::clamp (getStateTreeParamValue (tree, bandSpectDensId (band), 0.5f), 0.0f, 1.0f);
    const auto hadTonalTarget = getStateTreeParamValue (tree, ids::tonal_balance, 0.0f) > 0.5f;
    const auto wasIdle = thresholdDb >= -0.5f || rangeDb <= 0.0f;

    // A threshold of -0.5 dB or above gives a selectivity of 12, -6.25 gives 7, and -12 or below
    // gives 2. A range of 24 dB is cut to a depth of 18, and a density of 0.5 becomes a sharpness
    // of 7.5.
    const std::pair<IndexedParamId, float> controls[] = {
        { bandSpecDepthId, wasIdle ? 0.0f : std::min (18.0f, rangeDb) },
        { bandSpecSelId, 12.0f - 10.0f * std::clamp ((-0.5f - thresholdDb) / 11.5f, 0.0f, 1.0f) },
        { bandSpecAtkId, 2.0f },
        { bandSpecRelId, 80.0f },
        { bandSpecSharpId, 5.0f + 5.0f * density },
        { bandSpecTiltDbId, 0.0f },
        { bandSpecTargetId, density <= 0.1f && hadTonalTarget ? 1.0f : 0.0f },
    };

    for (const auto& [id, value] : controls)
        addStateTreeParamIfMissing (tree, id (band), value);
}
} // namespace

void migrateBandSpectralRef (juce::ValueTree& tree)
{
    // Band 0 speaks for the whole tree. This is read once, before the loop, because the loop
    // itself may add band 0's selectivity and would then treat the later bands as a newer tree.
    const auto hasSelectivity = hasStateTreeParam (tree, bandSpecSelId (0));

    if (hasSelectivity && hasStateTreeParam (tree, bandSpecTargetId (0)))
        return;

    for (int band = 0; band < maxBands; ++band)
    {
        if (hasSelectivity)
            targetFromReferenceSwitch (tree, band);
        else
            controlsFromThresholdAndDensity (tree, band);
    }
}

void migrateBandDynamics (juce::ValueTree& tree)
{
    // One make-up entry anywhere marks the tree as current. Going on would set the gain of its
    // Full bands to zero.
    for (int band = 0; band < maxBands; ++band)
        if (hasStateTreeParam (tree, bandDynMakeupId (band)))
            return;

    for (int band = 0; band < maxBands; ++band)
    {
        const auto type = std::trunc (getStateTreeParamValue (tree, bandTypeId (band), 0.0f));

        if (type != static_cast<float> (BandType::full) || ! hasStateTreeParam (tree, bandGainId (band)))
            continue;

        // The gain must be read before it is cleared: a gain of 4 becomes a make-up of 4 and a
        // gain of 0.
        addStateTreeParamIfMissing (tree, bandDynMakeupId (band),
                                    getStateTreeParamValue (tree, bandGainId (band), 0.0f));
        setStateTreeParamValue (tree, bandGainId (band), 0.0f);
    }
}

void migrate (juce::ValueTree& tree)
{
    // The two steps write different entries, and a second run over the same tree changes nothing
    // more.
    migrateBandSpectralRef (tree);
    migrateBandDynamics (tree);
}
} // namespace brv
