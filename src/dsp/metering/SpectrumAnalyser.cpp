/*
 * Gathers audio into frames and turns each full one into a spectrum in dB. pushBlock feeds two
 * independent paths: left and right fill short frames for the display, while a high-passed mono
 * sum fills a longer one for the average. The display alternates between two sets of levels, of
 * which displayFrontIndex names the one to read. A restart of the average is a flag that the next
 * pushBlock acts on.
 */
#include "dsp/metering/SpectrumAnalyser.h"

#include "dsp/PowerDb.h"
#include "dsp/RightChannel.h"

#include <juce_dsp/juce_dsp.h>

namespace brv
{
namespace
{
constexpr double fallbackSampleRate = 44100.0;
constexpr double preFilterHz = 20.0, preFilterQ = 0.7071;

/** A frame is loud if its bins' amplitudes add up to more than this, which is -60 dB. */
constexpr float loudFrameAmplitude = 0.001f;
constexpr double averagingSeconds = 30.0, forgetAfterQuietSeconds = 10.0;
// Keeps the counter from growing without end. At 44.1 kHz the averaging time takes over after 80
// frames, long before this cap.
constexpr int maxCountedFrames = 1500;
constexpr float displayPowerFloor = 1.0e-12f, longTermPowerFloor = 1.0e-24f;

/** Scaled so that a sine's bin reads the sine's amplitude. */
std::vector<float> blackmanHarrisWindow (size_t size)
{
    using Window = juce::dsp::WindowingFunction<float>;
    std::vector<float> window (size);
    Window::fillWindowingTables (window.data(), size, Window::blackmanHarris, true);

    // The normalised table averages 1, so it now sums to 2, which makes up for a sine splitting
    // its amplitude between positive and negative frequencies.
    for (auto& value : window)
        value *= 2.0f / static_cast<float> (size);

    return window;
}

void fillWithFloor (std::span<Published<float>> levels)
{
    for (auto& level : levels)
        level.store (SpectrumAnalyser::floorDb);
}

void copyLevels (std::span<const Published<float>> levels, std::vector<float>& destination)
{
    destination.resize (levels.size());
    std::ranges::transform (levels, destination.begin(), &Published<float>::load);
}

void append (FrameFifo& fifo, const float* samples, size_t count)
{
    const auto places = fifo.extend (count);
    std::copy_n (samples, places.size(), places.begin());
}
} // namespace

SpectrumAnalyser::SpectrumAnalyser()
    : displaySpectrum (blackmanHarrisWindow (displayFrameSize)),
      longTermSpectrum (blackmanHarrisWindow (longTermFrameSize))
{
    // Sets both spectra to their floor, so that they can be read before the host's sample rate is
    // known.
    prepare (fallbackSampleRate);
}

void SpectrumAnalyser::prepare (double hostSampleRate)
{
    sampleRate.store (hostSampleRate > 0.0 ? hostSampleRate : fallbackSampleRate);
    preFilter = { BiquadSection::highPass (sampleRate.load(), preFilterHz, preFilterQ) };
    reset();
}

void SpectrumAnalyser::reset()
{
    preFilter.reset();

    for (auto* fifo : { &displayFifoLeft, &displayFifoRight, &longTermFifo })
        fifo->clear();

    for (auto& frame : displayFrames)
        fillWithFloor (frame);

    clearLongTerm();
}

void SpectrumAnalyser::pushBlock (const juce::AudioBuffer<float>& block)
{
    // The request stands until the bins are cleared, so that a reader never sees the old average again.
    if (restartRequested)
    {
        clearLongTerm();
        restartRequested = false;
    }

    if (block.getNumChannels() == 0)
        return;

    const auto count = static_cast<size_t> (block.getNumSamples());
    const auto* left = block.getReadPointer (0);
    const auto* right = block.getReadPointer (rightChannelOf (block));

    append (displayFifoLeft, left, count);
    append (displayFifoRight, right, count);

    const auto mono = longTermFifo.extend (count);

    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<float> (preFilter.process (0.5 * left[i] + 0.5 * right[i]));

    // One test is enough, as less than a frame stays behind after each pop. At most 8191 samples
    // fit, so a block of 10000 into an empty fifo loses 1809, yields one frame and leaves 4095.
    // The right fifo is always filled to the same point as the left.
    if (displayFifoLeft.hasFrame())
    {
        analyseDisplayFrame();
        displayFifoLeft.popFrame();
        displayFifoRight.popFrame();
    }

    if (longTermFifo.hasFrame())
    {
        analyseLongTermFrame();
        longTermFifo.popFrame();
    }
}

void SpectrumAnalyser::copyDisplaySpectrum (std::vector<float>& destination) const
{
    copyLevels (displayFrames[displayFrontIndex], destination);
}

void SpectrumAnalyser::copyLongTermSpectrum (std::vector<float>& destination) const
{
    if (restartRequested)
        destination.assign (numLongTermBins, floorDb);
    else
        copyLevels (longTermDb, destination);
}

void SpectrumAnalyser::analyseDisplayFrame()
{
    const auto power = displaySpectrum.measure (displayFifoLeft.frame(), displayFifoRight.frame());
    const auto decay = displayDecay.load();
    const auto front = displayFrontIndex.load();

    for (size_t bin = 0; bin < numDisplayBins; ++bin)
    {
        const auto db = powerToDb (power[bin], displayPowerFloor);
        // With a decay of 0.85, a bin at -20 whose new level is -60 goes to -60 + 0.85 * 40 = -26.
        // A louder level makes the difference 0 and is taken at once.
        displayFrames[1 - front][bin].store (db + decay * std::max (displayFrames[front][bin].load() - db, 0.0f));
    }

    // Switches only after the whole back frame is written, so that readers are not sent to a
    // half-filled one.
    displayFrontIndex = 1 - front;
}

void SpectrumAnalyser::analyseLongTermFrame()
{
    const auto power = longTermSpectrum.measure (longTermFifo.frame(), longTermFifo.frame());
    const auto frameSeconds = longTermFrameSize / sampleRate.load();
    float amplitudeSum = 0.0f;

    for (const auto binPower : power)
        amplitudeSum += std::sqrt (binPower);

    if (amplitudeSum <= loudFrameAmplitude)
    {
        // At 44.1 kHz a frame lasts 0.37 s, so the 27th quiet frame in a row clears the average;
        // until then it stands still.
        if (++silentFrames * frameSeconds > forgetAfterQuietSeconds)
            clearLongTerm();

        return;
    }

    silentFrames = 0;
    longTermFrames = std::min (longTermFrames + 1, maxCountedFrames);

    // A plain mean at first, and an exponential average once that would move more slowly.
    const auto weight = static_cast<float> (std::max (frameSeconds / averagingSeconds, 1.0 / longTermFrames));

    for (size_t bin = 0; bin < numLongTermBins; ++bin)
    {
        // The first frame has a weight of 1 and so replaces the 0. The mean is taken of power, not
        // of dB.
        longTermPower[bin] += (power[bin] - longTermPower[bin]) * weight;
        longTermDb[bin].store (powerToDb (longTermPower[bin], longTermPowerFloor));
    }
}

// Leaves longTermFifo alone: analyseLongTermFrame may call this before pushBlock pops the frame,
// and popFrame needs a full frame to take away.
void SpectrumAnalyser::clearLongTerm()
{
    fillWithFloor (longTermDb);
    std::ranges::fill (longTermPower, 0.0f);
    longTermFrames = silentFrames = 0;
}
} // namespace brv
