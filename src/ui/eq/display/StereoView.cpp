/*
 * Paints a left/right scope and, where there is width for them, the correlation and side-to-mid
 * readings next to it. paint does the layout and reads the measurements, while drawDots plots the
 * latest sample pairs, scaled by a level that lives on between paints. The warning also outlasts
 * the paint that raises it: paint moves two deadlines forward and drawWarning compares one with
 * nowMs, so successive calls need times from the same clock.
 */
#include "ui/eq/display/StereoView.h"

#include "core/path/DisplayFeeds.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int numDots = 2048;
// The sine and cosine of 45 degrees.
constexpr float halfRootTwo = 0.70710677f;
constexpr float warnBelowCorrelation = -0.2f, monoUpToDb = -59.0f;
constexpr double warningMs = 2500.0, flashMs = 120.0;

void drawGraticule (juce::Graphics& g, juce::Rectangle<float> scope)
{
    const auto centre = scope.getCentre();
    // Both coordinates of the rim point at 45 degrees: a radius of 100 gives 70.7.
    const auto radius = 0.5f * scope.getWidth(), diagonal = halfRootTwo * radius;

    g.setColour (withAlpha (outline, 0x8C));
    g.drawEllipse (scope.reduced (1.0f), 1.0f);
    g.setColour (withAlpha (outline, 0x4C));

    // Each arm is drawn both ways from the centre, so four of them make eight spokes.
    for (const auto arm : { juce::Point (0.0f, radius), juce::Point (radius, 0.0f), juce::Point (diagonal, diagonal),
                            juce::Point (-diagonal, diagonal) })
        g.drawLine ({ centre - arm, centre + arm });

    const auto label = [&] (const char* text, float x, float y, float width)
    { drawTextLine (g, text, juce::Rectangle (x, y, width, 14.0f).toNearestInt(), plainFont (11.0f), textDim); };

    label ("M", centre.x - 12.0f, 2.0f, 24.0f);
    label ("L", centre.x - diagonal - 18.0f, centre.y - diagonal - 18.0f, 14.0f);
    label ("R", centre.x + diagonal + 4.0f, centre.y - diagonal - 18.0f, 14.0f);
}

/** Without a value, the reading is dashes. */
void drawReading (juce::Graphics& g, juce::Rectangle<int> row, const char* title, const juce::String& value)
{
    drawTextLine (g, title, row, plainFont (11.0f), textSecondary, juce::Justification::centredLeft);
    drawTextLine (g, value.isEmpty() ? "--" : value, row.withTop (row.getY() - 2), plainFont (13.0f),
                  value.isEmpty() ? textDim : textPrimary, juce::Justification::centredRight);
}

void drawCorrelationBar (juce::Graphics& g, juce::Rectangle<float> bar, std::optional<float> correlation)
{
    g.setColour (controlBackground);
    g.fillRect (bar);

    if (correlation)
    {
        // The bar grows from its middle. At -0.5 on a width of 200, reach is -50, so the fill
        // starts 50 pixels left of centre and is 50 wide. The minimum of 1 pixel keeps a
        // correlation of 0 visible.
        const auto reach = 0.5f * *correlation * bar.getWidth();
        g.setColour (withAlpha (*correlation < 0.0f ? alertRed : *correlation < 0.3f ? accentGold : activeGreen, 0xD9));
        g.fillRect (bar.getCentreX() + std::min (reach, 0.0f), bar.getY() + 2.0f, std::max (std::abs (reach), 1.0f),
                    12.0f);
    }

    g.setColour (outline);
    g.drawRect (bar);

    // Five labels a quarter of the width apart put -1 and +1 on the two ends, the same scale that
    // reach uses.
    for (auto x = bar.getX(); const auto* label : { "-1", "-0.5", "0", "+0.5", "+1" })
    {
        const auto tick = juce::Point (x, bar.getBottom()).roundToInt();
        fillRect (g, { tick.x, tick.y, 1, 4 }, outline);
        drawTextLine (g, label, { tick.x - 20, tick.y + 5, 40, 12 }, plainFont (10.0f), textDim);
        x += 0.25f * bar.getWidth();
    }
}

juce::String sideLevelText (float db)
{
    return db > monoUpToDb ? withOneDecimal (db) + " dB" : "mono";
}
} // namespace

void StereoView::paint (juce::Graphics& g, juce::Rectangle<int> bounds, const StereoDisplayFeed& feed, double nowMs)
{
    const auto area = bounds.toFloat();
    // Leaves 18 pixels above and below. In a low view the minimum of 60 wins, and the scope then
    // runs past the bottom.
    const auto diameter = std::max (area.getHeight() - 36.0f, 60.0f);
    const juce::Rectangle scope (std::max (0.3f * area.getWidth() - 0.5f * diameter, 18.0f), 18.0f, diameter, diameter);

    g.fillAll (windowBackground);
    drawGraticule (g, scope);
    drawDots (g, scope, feed);

    const auto left = juce::roundToInt (scope.getRight()) + 56;
    const auto width = std::min (bounds.getWidth() - left - 48, 460);

    // Returning here also skips the warning, so its deadlines do not move while the view is too
    // narrow.
    if (width < 120)
        return;

    const auto row = [&] (int belowCentre, int height)
    { return juce::Rectangle (left, juce::roundToInt (scope.getCentreY()) + belowCentre, width, height); };

    // Without a signal the correlation is not shown and cannot raise the warning. The readings
    // turn to dashes and the bar stays empty.
    const auto measured = ! feed.stereoNoSignal.load();
    const auto correlation = feed.stereoCorrelation.load();

    drawReading (g, row (-64, 14), "CORRELATION", measured ? juce::String (correlation, 2) : juce::String());
    drawCorrelationBar (g, row (-44, 16).toFloat(), measured ? std::optional (correlation) : std::nullopt);
    drawReading (g, row (14, 14), "SIDE / MID",
                 measured ? sideLevelText (feed.stereoSideToMidDb.load()) : juce::String());

    if (measured && correlation < warnBelowCorrelation)
    {
        // Each paint below the limit renews both deadlines. If the last one is at 10000 ms, the
        // lamp stays bright until 10120 and the text until 12500.
        warningUntilMs = nowMs + warningMs;
        flashUntilMs = nowMs + flashMs;
    }

    if (nowMs < warningUntilMs)
        drawWarning (g, row (40, 14), nowMs);
}

void StereoView::drawDots (juce::Graphics& g, juce::Rectangle<float> scope, const StereoDisplayFeed& feed)
{
    constexpr float lowestScale = 0.02f, fallShare = 0.05f, dotSize = 1.5f;

    // Read once, so that all ages in this paint count back from the same position.
    const auto writeIndex = feed.stereoDisplayWriteIndex.load();
    std::vector<juce::Point<float>> sideAndMid;
    auto peak = lowestScale;

    for (int age = 0; age < numDots; ++age)
    {
        const auto& pair = entryAged (feed.stereoDisplayHistory, writeIndex, age);
        const auto left = pair.left.load(), right = pair.right.load();
        // Side is right minus left, so a signal in the left channel alone runs along the diagonal
        // marked L. Mid is negated because y grows downwards.
        sideAndMid.emplace_back (right - left, -(left + right));
        peak = std::max (peak, std::hypot (left, right));
    }

    // A higher peak takes over at once, while a lower one closes 5% of the gap per paint: from 1.0
    // towards 0.2 the next scale is 0.96. As peak starts at lowestScale, silence cannot make the
    // division below one by zero.
    scopeScale = std::max (peak, std::lerp (scopeScale, peak, fallShare));
    // The side and mid sums make a point longer than its left/right pair by root two, which
    // halfRootTwo cancels. A pair at the level of scopeScale therefore lands at 92% of the radius,
    // in any direction.
    const auto pixelsPerUnit = 0.92f * halfRootTwo * 0.5f * scope.getWidth() / scopeScale;

    g.setColour (withAlpha (spectrumLine, 0x8C));

    for (const auto point : sideAndMid)
        g.fillRect (juce::Rectangle (dotSize, dotSize).withCentre (scope.getCentre() + point * pixelsPerUnit));
}

void StereoView::drawWarning (juce::Graphics& g, juce::Rectangle<int> row, double nowMs) const
{
    const auto lamp = juce::Rectangle (row.getX(), row.getY() + 1, 12, 12).toFloat();
    const auto flashing = nowMs < flashUntilMs;

    if (flashing)
    {
        g.setColour (withAlpha (alertRed, 0x40));
        g.fillEllipse (lamp.expanded (3.0f));
    }

    // Once the flash is over the lamp goes dim, but the text stays until paint finds the warning
    // expired.
    g.setColour (flashing ? alertRed : withAlpha (alertRed, 0x26));
    g.fillEllipse (lamp);
    g.setColour (withAlpha (alertRed, 0xCC));
    g.drawEllipse (lamp, 1.0f);

    drawTextLine (g, "Side louder than mid -- mono will sound smaller than this", row.withTrimmedLeft (18),
                  plainFont (11.0f), alertRed, juce::Justification::centredLeft);
}
} // namespace brv
