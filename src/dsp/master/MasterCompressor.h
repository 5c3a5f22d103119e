#pragma once

#include "dsp/filters/Biquad.h"
#include "dsp/master/CompressorDetector.h"
#include "dsp/master/CompressorStatistics.h"
#include "dsp/master/DualDynamics.h"

namespace brv
{
/** The master chain's bus compressor, with five models. It gives the first two channels one gain and never allocates.
    One thread at a time; any thread may use the public fields. */
class MasterCompressor
{
public:
    using Settings = CompressorSettings;

    /** In samples at any rate, while on. */
    static constexpr int latency = 64;

    /** Leaves the statistics running. */
    void prepare (double newSampleRate);
    void setParameters (const Settings& newSettings);
    void process (juce::AudioBuffer<float>& buffer);

    /** The rate at which the statistics count their samples. */
    Published<double> sampleRate { 44100.0 };

    /** The last block's deepest reduction (0 or below) and the Dual model's highest lift (0 or above). */
    Published<float> gainReductionDb, liftDb;

    /** Both run whether the compressor is on or off. */
    ProgramLevelMeter levels;
    MakeupMeter makeup;

private:
    struct Extremes
    {
        double reductionDb = 0.0, liftDb = 0.0;
    };

    Extremes processCore (const StereoBlock& block);
    Extremes processDual (const StereoBlock& block);
    Extremes processModels (const StereoBlock& block);
    StereoPair delay (StereoPair input);

    Settings settings;
    DualDynamics dual;
    CompressorDetector detector;

    /** Linear. `fetColour` is the gain into the FET model's saturation, or 0 when that is left out. */
    double outputGain = 1.0, makeupGain = 1.0, mix = 1.0, fetDrive = 1.0, fetColour = 0.0;

    Biquad sidechainFilter;
    StereoBiquad feedbackFilter;
    double fetFeedbackLevel = 0.0;

    bool wasEnabled = false;
    CompressorModel lastModel = CompressorModel::dual;

    std::array<StereoPair, latency> delayLine;
    std::size_t delayPosition = 0;
};
} // namespace brv
