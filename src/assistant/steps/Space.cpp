/*
 * Checks the stereo image of run.preMaster, which must be rendered before. A low end with negative
 * correlation is made mono, then the level of the side against the mid decides whether the width
 * is narrowed, widened or left alone. WidthModel foretells the level at a given width from four
 * energies summed once, so the search for a wider setting needs no further renders.
 */
#include "assistant/Butterworth.h"
#include "assistant/Measurements.h"
#include "assistant/Searches.h"
#include "assistant/Wording.h"
#include "assistant/steps/Steps.h"
#include "dsp/OnePole.h"
#include "dsp/PowerDb.h"

#include <numeric>

namespace brv::Assistant
{
namespace
{
using Signal = std::vector<double>;

/** The side against the mid: where finished masters end, and what a mix beyond that is moved towards. */
constexpr double tooWideDb = -4.0, wideReferenceDb = -5.5;
// Between -8.5 and -4.0 dB nothing is done. The references lie inside that range, so a mix is
// moved past the limit that set off the change.
constexpr double tooNarrowDb = -8.5, narrowReferenceDb = -8.0;

constexpr double narrowestPercent = 80.0, unchangedPercent = 100.0, widestPercent = 160.0;
constexpr float widenBelowHz = 2000.0f, monoBelowHz = 120.0f, noMonoHz = 19.0f;
// Keeps the divisions below defined when a channel or the mid is silent.
constexpr double smallestEnergy = 1.0e-20;

double sumProducts (const Signal& a, const Signal& b)
{
    return std::inner_product (a.begin(), a.end(), b.begin(), 0.0);
}

double sumSquares (const Signal& signal)
{
    return sumProducts (signal, signal);
}

double lowEndCorrelation (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    const auto lowEndOf = [&] (int channel)
    {
        constexpr int order = 4;
        constexpr double cornerHz = 150.0;

        Signal signal (audio.getReadPointer (channel), audio.getReadPointer (channel) + audio.getNumSamples());
        auto lowPass = designButterworth (order, false, cornerHz, 0.0, sampleRate);
        applyBiquadSections (lowPass, signal);
        return signal;
    };

    const auto left = lowEndOf (0), right = lowEndOf (1);
    // Equal channels give 1, and a channel against its own inverse gives -1. Silence gives 0,
    // which does not count as out of phase.
    return sumProducts (left, right) / std::max (std::sqrt (sumSquares (left) * sumSquares (right)), smallestEnergy);
}

/** Foretells the level of the side against the mid at a width that acts only on the side's lows and mids. */
class WidthModel
{
public:
    WidthModel (const juce::AudioBuffer<float>& audio, double sampleRate)
        : midEnergy (
            sumSquares (combineChannels (audio, [] (double left, double right) { return (left + right) / 2.0; })))
    {
        // The one-pole low-pass moves this share of the way to its input at each sample, which
        // splits off the part of the side that the width acts on.
        const auto step = 1.0 - onePoleRetainAt (widenBelowHz, sampleRate);
        double low = 0.0;

        for (const auto side : combineChannels (audio, [] (double left, double right) { return (left - right) / 2.0; }))
        {
            low += (side - low) * step;
            sideEnergy += side * side;
            sharedEnergy += side * low;
            lowEnergy += low * low;
        }
    }

    double sideToMidDb (double widthPercent) const
    {
        // The new side is side + added * low, and its energy is the square of that, summed. At
        // 160% added is 0.6, so the energy is side + 1.2 * shared + 0.36 * low; at 100% it is the
        // side as measured.
        const auto added = widthPercent / unchangedPercent - 1.0;
        return powerToDb ((sideEnergy + 2.0 * added * sharedEnergy + added * added * lowEnergy)
                          / std::max (midEnergy, smallestEnergy));
    }

private:
    double midEnergy, sideEnergy = 0.0, sharedEnergy = 0.0, lowEnergy = 0.0;
};

/** Returns the middle of the report's line. */
juce::String proposeWidth (RunState& run, double sideDb, double widthPercent)
{
    const auto width = run.legalValue (ids::space_width, static_cast<float> (widthPercent));
    run.propose ({ { ids::space_on, 1.0f }, { ids::space_width, width } });
    // Only filled in if no mono frequency is there yet, so the 120 Hz set for a low end out of
    // phase survives. That is why setStereoSpace checks the phase before the width.
    run.params.try_emplace (ids::space_mono_hz, noMonoHz);

    return " than your masters (side " + formatDb1 (sideDb) + " dB vs mid) -- width " + formatRounded (width) + "%";
}

void narrow (RunState& run, double sideDb)
{
    // A side at -3.9 dB needs -1.6 dB, a width of about 83%. At -3.0 dB it would be 75%, which is
    // raised to 80%.
    const auto width =
        std::max (narrowestPercent, unchangedPercent * juce::Decibels::decibelsToGain (wideReferenceDb - sideDb));
    run.report ("SPACE: wider" + proposeWidth (run, sideDb, width) + " toward " + formatDb1 (wideReferenceDb) + " dB.");
}

void widen (RunState& run, const WidthModel& model)
{
    constexpr int steps = 8;
    // Looks for the smallest width from 100% to 160% at which the model reaches -8.0 dB.
    const auto width = bisect (widestPercent, unchangedPercent, steps,
                               [&] (double percent) { return model.sideToMidDb (percent) >= narrowReferenceDb; });

    // Must agree with the corner that WidthModel uses, or the foretold level would not fit the
    // width.
    run.params[ids::space_width_hz] = widenBelowHz;
    run.report ("SPACE: narrower" + proposeWidth (run, model.sideToMidDb (unchangedPercent), width) + " up to "
                + formatHz (widenBelowHz) + " (lows and mids wider, top left alone) toward "
                + formatDb1 (narrowReferenceDb) + " dB.");
}
} // namespace

void setStereoSpace (RunState& run)
{
    if (const auto correlation = lowEndCorrelation (run.preMaster, run.renderer.sampleRate); correlation < 0.0)
    {
        run.propose ({ { ids::space_on, 1.0f }, { ids::space_mono_hz, monoBelowHz } });
        run.report ("SPACE: the low end is out of phase (correlation " + juce::String (correlation, 2)
                    + " under 150 Hz) -- mono below 120 Hz.");
    }

    const WidthModel model (run.preMaster, run.renderer.sampleRate);

    if (const auto sideDb = model.sideToMidDb (unchangedPercent); sideDb > tooWideDb)
        narrow (run, sideDb);
    else if (sideDb < tooNarrowDb)
        widen (run, model);
}
} // namespace brv::Assistant
