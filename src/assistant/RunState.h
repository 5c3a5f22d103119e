#pragma once

#include "assistant/BandSlots.h"
#include "assistant/OfflineRenderer.h"
#include "assistant/PlainSummary.h"
#include "assistant/Settings.h"

#include <optional>

namespace brv::Assistant
{
/** What the rule steps of one run share: the proposal as it grows, and the means of trying a change on the capture. */
class RunState
{
public:
    RunState (OfflineRenderer&, const juce::AudioBuffer<float>& capture, const Settings&, const CancelFlag&);

    /** The capture through the proposal with `changes` laid over it. Every band that they switch on is active. */
    Render render (const ParamValues& changes = {}, MasterParams = MasterParams::tapeAndHarmonics);

    /** The capture through the proposal as it stands, every setting included: what the plug-in plays, through the live
        path alone, since the master settings act only in `renderMasterChain`. Rendered again only once the proposal
        has changed; the reference lasts until the next call. */
    const Render& renderOfProposal();

    /** The spectrum of such a render. The searches come back to the same settings, which are rendered only once. */
    const Spectrum& spectrumWith (const ParamValues& changes);

    CorridorDeviation envelopeWith (const ParamValues& changes);

    /** Where the proposal as it stands lies outside the corridor. */
    std::vector<CorridorRegion> regionsOn (Side);

    float legalValue (ParamId id, float value) const { return renderer.legalValue (id, value); }

    /** Makes the changes part of the proposal. */
    void propose (const ParamValues& changes);

    /** Once cancelled, renders are empty and what a step concludes from them is not reported. */
    void report (const juce::String& line);

    /** Puts `line` in place of the first line that begins with `opening`, or adds it if there is none: for a decision
        that a later step changes. */
    void restate (const juce::String& opening, const juce::String& line);

    /** Ends the run with a line that says why. Once cancelled, the cancel is the reason. */
    void fail (const juce::String& line);

    bool hasStopped() const { return cancel || outcome.failText.isNotEmpty(); }

    OfflineRenderer& renderer;
    const juce::AudioBuffer<float>& capture;
    const Settings settings;
    const CancelFlag& cancel;
    const Corridor corridor;

    /** The proposal. */
    ParamValues params;

    BandSlots bands;
    std::set<int> usedStages;
    std::vector<float> hitFreqs, cutFreqs;
    std::vector<CorridorRegion> thinRegions;
    std::vector<IssueRecord> issues;

    /** The capture with its tone settled, as the master chain receives it. */
    juce::AudioBuffer<float> preMaster;

    /** Where the limiter lands the section: through the whole proposal and its master chain, in LUFS. */
    float masteredLufs = 0.0f;

    Outcome outcome;

private:
    ParamValues candidate (const ParamValues& changes) const;

    std::map<ParamValues, Spectrum> spectra;
    std::optional<std::pair<ParamValues, Render>> proposalRender;
};
} // namespace brv::Assistant
