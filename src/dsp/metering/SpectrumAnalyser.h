#pragma once

#include "dsp/PowerSpectrum.h"
#include "dsp/Published.h"
#include "dsp/filters/Biquad.h"
#include "dsp/metering/FrameFifo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace brv
{
/** Two spectra of the output: a quick stereo one for the screen, and a long-term average of the mono sum in which
    only loud frames count. Both are in dB, with even bins from 0 Hz to half the sample rate, and a full-scale sine
    reads 0. Only the constructor allocates, so they can be copied at any time. */
class SpectrumAnalyser
{
public:
    static constexpr size_t displayFrameSize = 4096, numDisplayBins = displayFrameSize / 2 + 1;
    static constexpr size_t longTermFrameSize = 16384, numLongTermBins = longTermFrameSize / 2 + 1;
    static constexpr float floorDb = -120.0f;

    SpectrumAnalyser();

    /** Call while audio is stopped. Empties both spectra. */
    void prepare (double hostSampleRate);

    /** Call while audio is stopped. Empties both spectra and forgets the audio of frames not yet complete. */
    void reset();

    /** Audio thread. */
    void pushBlock (const juce::AudioBuffer<float>&);

    /** Any thread, as is everything below. */
    void copyDisplaySpectrum (std::vector<float>& destination) const;
    void copyLongTermSpectrum (std::vector<float>& destination) const;

    /** The average starts again with the next loud frame. */
    void restartLongTerm() { restartRequested = true; }

    Published<double> sampleRate { 44100.0 };

    /** The span that the spectrum is drawn over, kept here for the display. */
    Published<float> displayRangeDb { 90.0f };

    /** The share of its fall that a display bin still has before it after one frame. Rises are instant. */
    Published<float> displayDecay { 0.85f };

private:
    using Levels = std::vector<Published<float>>;

    void analyseDisplayFrame();
    void analyseLongTermFrame();
    void clearLongTerm();

    FrameFifo displayFifoLeft { displayFrameSize }, displayFifoRight { displayFrameSize };
    PowerSpectrum displaySpectrum;
    std::array<Levels, 2> displayFrames { Levels (numDisplayBins), Levels (numDisplayBins) };
    std::atomic<size_t> displayFrontIndex { 0 };

    Biquad preFilter;
    FrameFifo longTermFifo { longTermFrameSize };
    PowerSpectrum longTermSpectrum;
    std::vector<float> longTermPower = std::vector<float> (numLongTermBins);
    Levels longTermDb = Levels (numLongTermBins);
    int longTermFrames = 0, silentFrames = 0;
    std::atomic<bool> restartRequested { false };
};
} // namespace brv
