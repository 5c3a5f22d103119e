/*
 * Holds the scale, the smoothing and the bar drawing for gain meters. A bar's fill, mark lines and
 * numbers all get their position from GainBar::yOf(), so a change to the scale moves them
 * together.
 */
#include "ui/panels/MeterParts.h"

#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"

namespace brv
{
using namespace themeColours;

// Three straight pieces that meet at 3 and 6 dB, so the bar does not jump there: 1.5 dB gives
// 0.275, 4.5 dB 0.675 and 9 dB 0.9. Values outside 0 to 12 stop at the ends.
float grMeterScale (float db)
{
    if (db <= 3.0f)
        return juce::jmap (std::max (db, 0.0f), 0.0f, 3.0f, 0.0f, 0.55f);

    if (db <= 6.0f)
        return juce::jmap (db, 3.0f, 6.0f, 0.55f, 0.8f);

    return juce::jmap (std::min (db, 12.0f), 6.0f, 12.0f, 0.8f, 1.0f);
}

void SmoothedGainDb::advance (float targetDb)
{
    // Shares of the remaining distance, so the speed depends on how often this is called. From 0
    // towards 10 the reading goes to 4.2, then 6.64; from 10 towards 0 it goes to 8.76.
    constexpr float risePerTick = 0.42f, fallPerTick = 0.124f;

    const auto distance = std::max (0.0f, targetDb) - db;
    db += distance * (distance > 0.0f ? risePerTick : fallPerTick);
}

int GainBar::yOf (float db) const
{
    const auto length = juce::roundToInt (grMeterScale (db) * static_cast<float> (area.getHeight()));
    return growsUpwards ? area.getBottom() - length : area.getY() + length;
}

void GainBar::paint (juce::Graphics& g, float db, juce::Colour colour) const
{
    if (area.isEmpty())
        return;

    fillRect (g, area, controlBackground);
    fillRect (g, growsUpwards ? area.withTop (yOf (db)) : area.withBottom (yOf (db)), colour);

    g.setColour (outline);
    g.drawRect (area);

    for (const auto mark : marksDb)
        g.fillRect (area.withY (yOf (static_cast<float> (mark))).withHeight (1));
}

// The sign changes the printed number only; the position comes from the unsigned mark.
void GainBar::paintLabels (juce::Graphics& g, juce::Range<int> columns, float fontHeight,
                           juce::Justification justification, int sign) const
{
    const auto font = plainFont (fontHeight);

    for (const auto mark : marksDb)
        drawTextLine (g, juce::String (sign * mark),
                      { columns.getStart(), yOf (static_cast<float> (mark)) - 6, columns.getLength(), 12 }, font,
                      textSecondary, justification);
}
} // namespace brv
