/*
 * Draws the EQ plot from back to front: backdrop, live spectrum, summed curve, then the activity
 * of the dynamic bands and of the spectral ones. The work is done per pixel column, and paint
 * first brings columnHz up to date because the later steps index or walk it. Live levels are read
 * from the processor at each paint. The smoothing of the spectral bands carries over between
 * paints, so its speed follows the repaint rate.
 */
#include "ui/eq/display/EqView.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/eq/display/BandActivity.h"
#include "ui/eq/display/Trace.h"

#include <numeric>

namespace brv
{
using namespace themeColours;

namespace
{
/** Reads values that lie at even steps from 0 Hz to half the sample rate. Beyond that, the last one holds. */
float valueAt (const std::vector<float>& values, float hz, double sampleRate)
{
    // The values must not be empty, or this subtraction wraps round to a huge index.
    const auto last = values.size() - 1;
    // With five values at 48 kHz the steps are 6000 Hz wide, so 9000 Hz gives position 1.5,
    // halfway between values 1 and 2. At the top, below equals last, and the min in the return
    // keeps the upper neighbour in range.
    const auto position = std::min (hz / static_cast<float> (0.5 * sampleRate), 1.0f) * static_cast<float> (last);
    const auto below = static_cast<std::size_t> (position);
    return std::lerp (values[below], values[std::min (below + 1, last)], position - static_cast<float> (below));
}
} // namespace

float liveGainChangeDb (const BrimvaleAudioProcessor& processor, int band)
{
    constexpr float largestDb = 120.0f;
    const auto db = processor.bandProcessors[static_cast<std::size_t> (band)].gainReductionDb.load();
    // NaN needs its own test because clamp would pass it through. Infinities end up at 120 dB of
    // either sign.
    return std::isnan (db) ? 0.0f : std::clamp (db, -largestDb, largestDb);
}

void EqView::paint (juce::Graphics& g, const EqScene& scene)
{
    const auto& axes = scene.axes;

    // Only the width is compared, so this relies on xToFreq giving the same frequencies for as
    // long as the width is the same.
    if (std::ssize (columnHz) != axes.width)
    {
        columnHz.clear();

        for (int x = 0; x < axes.width; ++x)
            columnHz.push_back (axes.xToFreq (static_cast<float> (x)));
    }

    backdrop.paint (g, axes, scene.parameters.getChoice<TonalTarget> (ids::tonal_balance) == TonalTarget::off);
    drawSpectrum (g, axes);
    drawCurve (g, scene);

    const auto block = BlockSettings::read (scene.parameters);
    const auto bandRate = processor.currentSampleRate.load() * block.oversamplingFactor;

    // A band that is both dynamic and spectral is left to the next loop, so it gets one kind of
    // drawing.
    for (const auto& band : scene.bands)
        if (band.dynamic && ! band.spectral)
            drawDynamicActivity (g, axes, block.bands[static_cast<std::size_t> (band.index)], bandRate);

    for (const auto& band : scene.bands)
        if (band.spectral)
            drawSpectralResponse (g, axes, band.index);
}

void EqView::drawSpectrum (juce::Graphics& g, const EqAxes& axes)
{
    const auto& analyser = processor.spectrumAnalyser;
    analyser.copyDisplaySpectrum (spectrum);

    const auto sampleRate = analyser.sampleRate.load();
    const auto rangeDb = analyser.displayRangeDb.load();
    const auto bottom = axes.plotHeight();

    // Puts 0 dB at the top and -rangeDb at the bottom. With a range of 90, -45 dB lands halfway
    // down.
    const Trace line (
        axes.width,
        [&] (int x) { return bottom * std::clamp (-valueAt (spectrum, hzAt (x), sampleRate) / rangeDb, 0.0f, 1.0f); });

    line.fillTo (g, Trace::level (bottom, 0.0f, axes.right()), spectrumFill);
    line.stroke (g, withAlpha (spectrumLine, 0xD9), juce::PathStrokeType (1.2f));
}

void EqView::drawCurve (juce::Graphics& g, const EqScene& scene)
{
    // Must come before the trace, whose yAt reads one curveDb value per column.
    curve.recomputeCurve (scene, processor.currentSampleRate);

    const auto& axes = scene.axes;
    const auto yAt = [&] (int x)
    { return std::clamp (axes.dbToY (curve.curveDb()[static_cast<std::size_t> (x)]), 0.0f, axes.plotHeight()); };

    const Trace line (axes.width, yAt);
    line.fillTo (g, Trace::level (axes.dbToY (0.0f), 0.0f, axes.right() - 1.0f), spectrumPaleFill);
    line.stroke (g, withAlpha (spectrumPaleLine, 0xD9), roundedStroke (1.8f));
}

void EqView::drawDynamicActivity (juce::Graphics& g, const EqAxes& axes, const BandSettings& band,
                                  double bandRate) const
{
    constexpr float smallestShownDb = 0.05f;
    const auto changeDb = liveGainChangeDb (processor, static_cast<int> (band.index));

    if (std::abs (changeDb) < smallestShownDb)
        return;

    const BandActivity activity (band, changeDb, columnHz, bandRate);
    const auto traceOf = [&] (const std::vector<float>& db)
    { return Trace (axes.width, [&] (int x) { return axes.dbToY (db[static_cast<std::size_t> (x)]); }); };

    const auto moved = traceOf (activity.movedDb);
    const auto cuts = changeDb < 0.0f;
    const auto colour = cuts ? bandColour (static_cast<int> (band.index)) : activeGreen;

    // Fills the area between the band at rest and the band as moved, in the band's own colour for
    // a cut and in green for a boost.
    traceOf (activity.restingDb).fillTo (g, moved, withAlpha (colour, cuts ? 0x40 : 0x33));
    moved.stroke (g, withAlpha (colour, 0xD9), roundedStroke (1.5f));
}

void EqView::drawSpectralResponse (juce::Graphics& g, const EqAxes& axes, int band)
{
    constexpr float deepenShare = 0.5f, recoverShare = 0.08f;
    constexpr int smoothingColumns = 4;

    const auto& response = processor.bandEngines[static_cast<std::size_t> (band)].displayCurve;
    auto& smoothed = spectralCurves[static_cast<std::size_t> (band)];
    // Keeps the smoothed values of the last paint. Entries that are new start from 0 dB.
    smoothed.resize (response.size());

    for (std::size_t k = 0; k < response.size(); ++k)
    {
        const auto stepDb = response[k].load() - smoothed[k];
        // Cuts deepen fast and recover slowly. Towards a target of -12, a value goes 0, -6, -9; if
        // the target then returns to 0, the next step only reaches -8.28.
        smoothed[k] += stepDb * (stepDb < 0.0f ? deepenShare : recoverShare);
    }

    const auto sampleRate = processor.currentSampleRate.load();
    std::vector<float> columnsDb;

    // Columns from half the sample rate upwards are left out, so the trace stops there. As the
    // frequencies rise with x, the index into columnsDb is still the pixel column.
    for (const auto hz : columnHz)
        if (hz < 0.5 * sampleRate)
            columnsDb.push_back (valueAt (smoothed, hz, sampleRate));

    const auto numColumns = static_cast<int> (columnsDb.size());

    const auto yAt = [&] (int x)
    {
        // Averages up to nine columns. The window shrinks at the ends: column 0 averages columns 0
        // to 4 and divides by 5.
        const auto first = std::max (x - smoothingColumns, 0), end = std::min (x + smoothingColumns + 1, numColumns);
        const auto sumDb = std::accumulate (columnsDb.begin() + first, columnsDb.begin() + end, 0.0f);
        return axes.dbToY (sumDb / static_cast<float> (end - first));
    };

    const Trace line (numColumns, yAt);
    line.fillTo (g, Trace::level (axes.dbToY (0.0f), 0.0f, axes.right()), withAlpha (bandColour (band), 0x99));
    line.stroke (g, withAlpha (bandColour (band), 0xE6), juce::PathStrokeType (1.5f));
}
} // namespace brv
