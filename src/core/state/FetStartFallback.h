#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
class Parameters;

/** The FET model reads threshold and make-up as its input and output knobs, and is of no use with both at zero.
    Gives them starting values when that model is chosen or loaded, on the message thread. */
class FetStartFallback final : private juce::AudioProcessorValueTreeState::Listener, private juce::AsyncUpdater
{
public:
    FetStartFallback (juce::AudioProcessorValueTreeState&, Parameters&);
    ~FetStartFallback() override;

    /** Asks for a check on the message thread, if the FET model is the one chosen. Any thread. */
    void checkSoon();

private:
    void parameterChanged (const juce::String&, float) override;
    void handleAsyncUpdate() override;
    bool isFetChosen() const;

    juce::AudioProcessorValueTreeState& apvts;
    Parameters& parameters;
};
} // namespace brv
