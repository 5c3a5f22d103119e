/*
 * Draws from the levels that setLevels() stored last; the timer, not the arrival of new levels,
 * asks for the regular repaints. A paint first moves the two peak holds, then converts the levels
 * to dB and places the bars, the scale and the correlation strip by one bar height, 70 percent of
 * the component's. Because painting changes the holds, a repaint for some other reason also counts
 * as a step of their time.
 */
#include "ui/panels/MeterBar.h"

#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/panels/MeterParts.h"

namespace brv
{
using namespace themeColours;

namespace
{
// The conversion's floor lies below the bottom of the scale, so silence lands under the lowest
// zone and draws neither a bar nor, once the hold has fallen, a line.
constexpr float floorDb = -80.0f, bottomDb = -60.0f, topDb = 6.0f, warningDb = -6.0f;
constexpr int holdPaints = 60;
constexpr float holdFallDbPerPaint = 0.5f;
constexpr float uncorrelatedWithin = 0.3f;

float toDb (float level)
{
    return juce::Decibels::gainToDecibels (level, floorDb);
}

// Measures down from the top of the bar, and values off the scale stop at its ends. With a bar 132
// high, 6 dB lies at 0, 0 dB at 12, -6 dB at 24 and -60 dB at 132.
float yOf (float db, int barHeight)
{
    return (1.0f - std::clamp ((db - bottomDb) / (topDb - bottomDb), 0.0f, 1.0f)) * static_cast<float> (barHeight);
}

/** The marks of the scale. 0 dB has the reference line of its own that each column draws last. */
constexpr std::array scaleMarksDb { 0, -12, -24, -48 };

// Cut to a whole pixel here for both the lines in the bars and the numbers between them, so that
// the two stay on the same row.
int markYOf (int db, int barHeight)
{
    return static_cast<int> (yOf (static_cast<float> (db), barHeight));
}

void paintChannelBar (juce::Graphics& g, juce::Rectangle<int> column, float levelDb, float holdDb)
{
    if (column.isEmpty())
        return;

    const auto height = column.getHeight();
    const auto bar = column.toFloat();
    const auto lineAt = [&] (int db) { return column.withY (markYOf (db, height)).withHeight (1); };

    // Fills the part of one zone that the level reaches, and nothing if the level does not pass
    // the zone's lower end. At -3 dB the green zone is filled up to -6 dB, the gold one from there
    // to -3 dB, and the red one stays empty.
    const auto fillZone = [&] (float fromDb, float upToDb, juce::Colour colour)
    {
        if (levelDb <= fromDb)
            return;

        g.setColour (colour);
        g.fillRect (bar.withTop (yOf (std::min (levelDb, upToDb), height)).withBottom (yOf (fromDb, height)));
    };

    fillZone (bottomDb, warningDb, withAlpha (activeGreen, 0xBF));
    fillZone (warningDb, 0.0f, withAlpha (accentGold, 0xCC));
    fillZone (0.0f, topDb, withAlpha (alertRed, 0xE6));

    // Faint enough that a bar shows through its marks.
    for (const auto db : scaleMarksDb)
        if (db != 0)
            fillRect (g, lineAt (db), withAlpha (outlineLight, 0x40));

    if (holdDb > bottomDb)
    {
        g.setColour (holdDb > 0.0f ? alertRed : holdDb > warningDb ? accentGold : activeGreen);
        g.fillRect (bar.withY (yOf (holdDb, height)).withHeight (2.0f));
    }

    fillRect (g, lineAt (0), withAlpha (outlineLight, 0x80));
}

/** There is no room beside the bars, so each number stands above its mark's line, beneath the bars: a bar that
    rises past it covers the number, and the line still shows where the mark lies. */
void paintScale (juce::Graphics& g, int meterWidth, int barHeight)
{
    constexpr int boxWidth = 13, boxHeight = 9;
    const auto font = plainFont (7.0f);

    for (const auto db : scaleMarksDb)
        drawTextLine (g, juce::String (db),
                      { (meterWidth - boxWidth) / 2, markYOf (db, barHeight) - boxHeight, boxWidth, boxHeight }, font,
                      textDim);
}
} // namespace

// A higher peak is taken at once and stands for 60 paints, about 2 s at the timer's rate; then the
// hold falls by 0.5 dB a paint. An equal peak does not renew the wait. The fall ends when the hold
// drops under the current peak, which it then takes over, so it is never more than 0.5 dB below
// it.
void MeterBar::PeakHold::advance (float peakDb)
{
    if (peakDb > db)
        *this = { peakDb, holdPaints };
    else if (paintsLeft > 0)
        --paintsLeft;
    else
        db -= holdFallDbPerPaint;
}

MeterBar::MeterBar()
{
    setOpaque (true);
    startTimer (meterTickMs);
}

void MeterBar::paint (juce::Graphics& g)
{
    holdLeft.advance (toDb (levels.peakLeft));
    holdRight.advance (toDb (levels.peakRight));

    // The whole rectangle, as an opaque component must: the window behind the round corners has the same colour.
    g.fillAll (windowBackground);
    outlineRounded (g, getLocalBounds().toFloat(), 4.0f, 0.5f, outline);

    const auto barHeight = static_cast<int> (getHeight() * 0.7);
    // A width of 30 gives two bars of 12, with 2 pixels at each side and between them. The lower
    // limit of 0 keeps a very narrow component from giving a negative width.
    const juce::Rectangle<int> left { 2, 0, std::max ((getWidth() - 6) / 2, 0), barHeight };
    const auto right = left.withX (left.getRight() + 2);

    // The columns lie on the background already filled above.
    paintScale (g, getWidth(), barHeight);
    paintChannelBar (g, left, toDb (levels.rmsLeft), holdLeft.db);
    paintChannelBar (g, right, toDb (levels.rmsRight), holdRight.db);

    const auto font = plainFont (8.0f);
    drawTextLine (g, "L", left.withY (barHeight + 1).withHeight (10), font, textDim);
    drawTextLine (g, "R", right.withY (barHeight + 1).withHeight (10), font, textDim);

    paintCorrelation (g, barHeight);
}

void MeterBar::paintCorrelation (juce::Graphics& g, int barHeight) const
{
    const juce::Rectangle<int> strip { 2, barHeight + 11, std::max (getWidth() - 4, 0),
                                       std::max (getHeight() - barHeight - 20, 8) };
    const auto area = strip.toFloat();
    fillRounded (g, area, 2.0f, outline);

    const auto correlation = std::clamp (levels.correlation, -1.0f, 1.0f);
    // The fill starts at the middle of the strip and runs right for a positive correlation, left
    // for a negative one. At -0.5 in a strip 40 wide the reach is -10: the fill begins 10 left of
    // the centre and is 10 wide.
    const auto reach = correlation * area.getWidth() / 2.0f;
    // Both limits are strict: exactly 0.3 is still gold, and exactly -0.3 is already red.
    const auto colour = correlation > uncorrelatedWithin    ? activeGreen
                        : correlation > -uncorrelatedWithin ? accentGold
                                                            : alertRed;
    fillRounded (g, area.withX (area.getCentreX() + std::min (reach, 0.0f)).withWidth (std::abs (reach)), 2.0f,
                 withAlpha (colour, 0xCC));

    const auto font = plainFont (7.5f);
    drawTextLine (g, "CORR", strip.withY (strip.getBottom() + 1).withHeight (9), font, textSecondary);
    drawTextLine (g, "-", { 2, barHeight + 10, 8, 8 }, font, textDim);
    drawTextLine (g, "+", { getWidth() - 10, barHeight + 10, 8, 8 }, font, textDim);
}
} // namespace brv
