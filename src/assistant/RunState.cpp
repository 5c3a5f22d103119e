/*
 * Holds the working state of one run: the proposal so far, the renders made of it and the outcome.
 * Each measurement goes through candidate, which completes and legalises the values. These also
 * serve as cache keys, so repeated questions cost no new render.
 */
#include "assistant/RunState.h"

namespace brv::Assistant
{
namespace
{
/** A band is heard only if the count of active bands reaches it. */
int bandsNeededFor (const ParamValues& values)
{
    // Counts down to the highest spare band that has an entry, whatever its value, and never below
    // firstSpareBand.
    auto count = maxBands;

    while (count > firstSpareBand && ! values.contains (bandEnabledId (count - 1)))
        --count;

    return count;
}
} // namespace

RunState::RunState (OfflineRenderer& rendererToUse, const juce::AudioBuffer<float>& section,
                    const Settings& runSettings, const CancelFlag& cancelFlag)
    : renderer (rendererToUse), capture (section), settings (runSettings),
      cancel (cancelFlag), corridor { static_cast<float> (renderer.sampleRate), settings.target }
{
}

ParamValues RunState::candidate (const ParamValues& changes) const
{
    auto values = overlaid (settings.keep, overlaid (params, changes));
    // Unlike the assignment below, emplace leaves a value that is already present.
    values.emplace (ids::tonal_balance, static_cast<float> (settings.target));
    values[ids::active_bands] = static_cast<float> (bandsNeededFor (values));
    // Last, so that requests which round to the same legal values share one cached result.
    renderer.legaliseAll (values);
    return values;
}

Render RunState::render (const ParamValues& changes, MasterParams masterParams)
{
    return renderer.render (capture, candidate (changes), masterParams, cancel);
}

const Render& RunState::renderOfProposal()
{
    auto values = candidate ({});

    // Comparing values spares propose from having to invalidate the render. The returned reference
    // lasts only until the proposal's next new render.
    if (! proposalRender || proposalRender->first != values)
        proposalRender.emplace (values, renderer.render (capture, values, MasterParams::all, cancel));

    return proposalRender->second;
}

const Spectrum& RunState::spectrumWith (const ParamValues& changes)
{
    const auto [entry, isNew] = spectra.try_emplace (candidate (changes));

    if (isNew)
        entry->second = render (changes).spectrum;

    return entry->second;
}

CorridorDeviation RunState::envelopeWith (const ParamValues& changes)
{
    return corridor.deviationEnvelope (spectrumWith (changes));
}

std::vector<CorridorRegion> RunState::regionsOn (Side side)
{
    return findRegions (envelopeWith ({}), side);
}

void RunState::propose (const ParamValues& changes)
{
    params = overlaid (params, changes);
}

void RunState::report (const juce::String& line)
{
    // A cancelled render is empty, so conclusions drawn after cancelling are dropped.
    if (! cancel)
        outcome.reportLines.add (line);
}

void RunState::restate (const juce::String& opening, const juce::String& line)
{
    auto& lines = outcome.reportLines;
    const auto stated =
        std::ranges::find_if (lines, [&] (const juce::String& each) { return each.startsWith (opening); });

    // Replacing in place keeps the decision's position in the report.
    if (stated == lines.end())
        report (line);
    else if (! cancel)
        *stated = line;
}

void RunState::fail (const juce::String& line)
{
    // Leaves the text empty on cancelling, which is how the outcome tells that apart from a
    // failure.
    if (! cancel)
        outcome.failText = line;
}
} // namespace brv::Assistant
