#pragma once

#include "assistant/Cancel.h"
#include "assistant/Corridor.h"
#include "core/parameters/ParamValues.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
class BrimvaleAudioProcessor;
}

namespace brv::Assistant
{
/** Each band's dynamic gain over one block, in dB: negative while it cuts. */
using BandGrFrame = std::array<float, maxBands>;

struct Render
{
    /** Two channels, aligned with the input. */
    juce::AudioBuffer<float> audio;

    /** The average over the loud frames of the mono sum. Empty if there were none. */
    Spectrum spectrum;

    /** A frame for each block, those that only flush the latency included. */
    std::vector<BandGrFrame> bandGr;
};

/** Which of the master chain's parameters a render hands to the shadow. */
enum class MasterParams
{
    none,
    tapeAndHarmonics,
    all
};

/** Plays a section through candidate settings without touching the live processor: through the live path of a second
    processor, the shadow, or through master modules of its own. No render depends on an earlier one, and a cancelled
    one comes back empty.

    The shadow's parameter state runs a timer, so create and destroy this on the message thread. One other thread may
    render: that touches only the parameters' atomic values, which the timer merely copies into the state tree. */
class OfflineRenderer
{
public:
    explicit OfflineRenderer (double sampleRate);
    ~OfflineRenderer();

    /** The nearest value that the parameter can hold. Any thread. */
    float legalValue (ParamId, float value) const;
    void legaliseAll (ParamValues&) const;

    /** Two channels through the live path, with `params` laid over the default state. Throws std::invalid_argument for
        an input of any other number of channels, as the master chain does. */
    Render render (const juce::AudioBuffer<float>& input, const ParamValues& params, MasterParams,
                   const CancelFlag& = neverCancelled);

    /** Two channels through the master chain, aligned with the input. The end is silent for as long as the latency. */
    juce::AudioBuffer<float> renderMasterChain (const juce::AudioBuffer<float>& input, const ParamValues& params,
                                                const CancelFlag& = neverCancelled);

    /** The loudness of `input` through the limiter alone, in LUFS. */
    float limitedLoudness (const juce::AudioBuffer<float>& input, float ceilingDb, float thresholdDb,
                           const CancelFlag&);

    /** How many renders of either kind have been started. */
    int getRenderCount() const { return renderCount; }

    const double sampleRate;

private:
    void setShadowParameters (const ParamValues&, MasterParams);

    std::unique_ptr<BrimvaleAudioProcessor> shadow;
    std::array<float, numParameters> shadowDefaults {};
    int renderCount = 0;
};
} // namespace brv::Assistant
