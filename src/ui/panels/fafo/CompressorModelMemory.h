#pragma once

#include "dsp/master/CompressorSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
class Parameters;

/** Makes the master compressor's models, which share one set of parameters, behave like separate devices: each keeps
    its ratio, times, knee, make-up and mix. FET keeps its own threshold too, and the others share one.
    The Dual model has parameters of its own, and so no record. Nothing is saved with the project. Message thread. */
class CompressorModelMemory final : private juce::AudioProcessorValueTreeState::Listener
{
public:
    /** In the parameters' units. */
    struct Record
    {
        float threshold, ratio, attack, release, knee, makeup, mix;
    };

    CompressorModelMemory (juce::AudioProcessorValueTreeState&, Parameters&);
    ~CompressorModelMemory() override;

    /** If another model has been chosen since the last call, puts its settings in place. A model that came with
        loaded settings, like the one found by the first call, keeps those. */
    void followModel();

    /** Starts as the model's defaults. */
    Record& recordOf (CompressorModel);

    void saveCompModel (CompressorModel);

    /** Writes all but the threshold. */
    void restoreCompModel (CompressorModel);

private:
    void parameterChanged (const juce::String&, float) override;
    Record readParameters() const;
    void keep (CompressorModel, const Record&);
    void switchModel (CompressorModel from, CompressorModel to);

    juce::AudioProcessorValueTreeState& apvts;
    Parameters& parameters;

    std::array<std::optional<Record>, 5> records;
    float lastNonFetThreshold = 0.0f;
    std::optional<CompressorModel> lastCompModel;
    int lastRewriteCount = 0;

    /** Taken at the moment of the change, on its thread, because the processor may give a newly chosen FET model its
        starting values before followModel() runs. The flag hands the record over. */
    Record settingsAtChange {};
    std::atomic<bool> modelChanged { false };
};
} // namespace brv
