/*
 * Reads the selected band's gain on each tick, smooths it and paints the result as a number and a
 * bar. Changing the band restarts the smoothing, so the former band's level does not fade out in
 * the new one's colour.
 */
#include "ui/panels/BandGrMeter.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"

namespace brv
{
using namespace themeColours;

namespace
{
/** Below this neither the bar nor the number shows anything. */
constexpr float invisibleDb = 0.005f;
} // namespace

BandGrMeter::BandGrMeter (const BrimvaleAudioProcessor& p) : processor (p)
{
    setOpaque (true);
    startTimer (meterTickMs);
}

void BandGrMeter::setBand (int newBand)
{
    band = newBand;
    smoothedGr = {};
    repaint();
}

void BandGrMeter::timerCallback()
{
    if (! isVisible())
        return;

    const auto gainDb = juce::isPositiveAndBelow (band, maxBands)
                            ? processor.bandProcessors[static_cast<std::size_t> (band)].gainReductionDb.load()
                            : 0.0f;
    const auto previousDb = smoothedGr.db;
    // The sign is turned because a cut is a negative gain: -6 dB is shown as a reduction of 6.
    smoothedGr.advance (-gainDb);

    // The previous value counts too, so the step down to nothing is still painted. After that an
    // idle meter requests no more repaints.
    if (std::max (previousDb, smoothedGr.db) > invisibleDb)
        repaint();
}

void BandGrMeter::paint (juce::Graphics& g)
{
    g.fillAll (pageBackground);

    auto area = getLocalBounds();
    drawTextLine (g, "GR", area.removeFromTop (14), plainFont (10.0f), textSecondary);
    drawTextLine (g, withOneDecimal (smoothedGr.db), area.removeFromBottom (14), plainFont (11.0f), textPrimary);

    const auto scale = area.removeFromRight (18);
    const GainBar bar { area.reduced (4, 2) };
    bar.paint (g, smoothedGr.db, withAlpha (bandColour (band), 0xD9));
    bar.paintLabels (g, scale.getHorizontalRange(), 9.0f, juce::Justification::centredLeft);
}
} // namespace brv
