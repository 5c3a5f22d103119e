/*
 * Draws the gate's history and thresholds, and turns mouse positions back into parameter values.
 * One decibel scale serves both directions: yOf places the lines, tags and history, and
 * dragThreshold inverts it. The close threshold has no parameter of its own but is the open
 * threshold less the hysteresis, so reading and dragging it both go through that difference.
 * Painting and hit testing share tagOf and shownThresholds, so the tags that are drawn are the
 * ones that can be grabbed.
 */
#include "ui/eq/display/GateView.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"
#include "ui/eq/display/Trace.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr float bottomDb = -48.0f;
constexpr float tagWidth = 104.0f, tagHeight = 24.0f, tagCorner = 5.0f;
constexpr float tagGrabMargin = 4.0f, lineGrabDistance = 8.0f;
} // namespace

// The height is at least 1 because yOf's inverse in dragThreshold divides by it.
GateView::GateView (BrimvaleAudioProcessor& owner, juce::Rectangle<int> bounds)
    : processor (owner), width (bounds.getWidth()), height (std::max (bounds.getHeight(), 1)),
      drumMode (owner.parameters.isOn (ids::mgate_db_on))
{
}

float GateView::yOf (float db) const
{
    // The scale is linear: -12 dB lies a quarter of the way down, and levels above 0 dB stay at
    // the top. The comparison is written so that NaN and minus infinity also go to the bottom.
    return static_cast<float> (height) * (db > bottomDb ? std::min (db, 0.0f) / bottomDb : 1.0f);
}

float GateView::levelDbOf (GateThreshold threshold) const
{
    const auto openDb = processor.parameters.get (drumMode ? ids::mgate_db_thresh : ids::mgate_thresh);
    // With the open threshold at -20 dB and a hysteresis of 6, the close threshold is -26 dB.
    return threshold == GateThreshold::open ? openDb : openDb - processor.parameters.get (ids::mgate_hysteresis);
}

juce::Rectangle<float> GateView::tagOf (GateThreshold threshold) const
{
    const auto centreX = 0.5f * static_cast<float> (width);
    // Centres the tag on its line, but stops it 2 pixels short of either edge. The upper limit is
    // applied last, so it wins when the view is too low for both.
    const auto top = std::min (yOf (levelDbOf (threshold)) - 0.5f * tagHeight, static_cast<float> (height - 26));

    // The tags sit on either side of the centre, 10 pixels apart. Grown by tagGrabMargin they
    // still do not meet, so equal thresholds can be told apart.
    return { threshold == GateThreshold::open ? centreX - 5.0f - tagWidth : centreX + 5.0f, std::max (top, 2.0f),
             tagWidth, tagHeight };
}

std::vector<GateThreshold> GateView::shownThresholds() const
{
    return drumMode ? std::vector { GateThreshold::open } : std::vector { GateThreshold::open, GateThreshold::close };
}

std::optional<GateThreshold> GateView::thresholdAt (juce::Point<float> point) const
{
    // Tags are tried before lines, so a tag wins over a line that passes close to it.
    for (const auto threshold : shownThresholds())
        if (tagOf (threshold).expanded (tagGrabMargin).contains (point))
            return threshold;

    // The two lines may lie on one another, so each answers in the half that has its tag.
    const auto inLeftHalf = point.x < 0.5f * static_cast<float> (width);
    const auto line = drumMode || inLeftHalf ? GateThreshold::open : GateThreshold::close;
    return std::abs (point.y - yOf (levelDbOf (line))) < lineGrabDistance ? std::optional (line) : std::nullopt;
}

void GateView::dragThreshold (GateThreshold threshold, float y) const
{
    auto& parameters = processor.parameters;
    // The inverse of yOf: a quarter of the way down gives -12 dB. A drag beyond the view stops at
    // the end of the scale.
    const auto db = std::clamp (bottomDb * y / static_cast<float> (height), bottomDb, 0.0f);

    if (threshold == GateThreshold::close)
    {
        // The open threshold stays put. With it at -20 dB, dragging the close line to -26 stores a
        // hysteresis of 6.
        parameters.set (ids::mgate_hysteresis, parameters.get (ids::mgate_thresh) - db);
    }
    else if (drumMode)
    {
        parameters.set (ids::mgate_db_thresh, db);
    }
    else
    {
        // The close threshold stays put for as far as the range of the hysteresis allows.
        const auto closeDb = levelDbOf (GateThreshold::close);
        // closeDb has to be taken before this call, since levelDbOf derives it from the value that
        // changes here. With close at -26 dB, dragging open from -20 to -15 asks for a hysteresis
        // of 11.
        parameters.set (ids::mgate_thresh, db);
        // Reads the threshold back, so that the difference is taken from the value the parameter
        // now holds.
        parameters.set (ids::mgate_hysteresis, parameters.get (ids::mgate_thresh) - closeDb);
    }
}

void GateView::paint (juce::Graphics& g, std::optional<GateThreshold> grabbed) const
{
    g.fillAll (windowBackground);
    drawGrid (g);
    drawHistory (g);

    for (const auto threshold : shownThresholds())
        fillRect (g, { 0, static_cast<int> (yOf (levelDbOf (threshold))), width, 1 },
                  withAlpha (textPrimary, threshold == GateThreshold::open ? 0x4C : 0x2E));

    for (const auto threshold : shownThresholds())
        drawGateTag (g, threshold, threshold == grabbed);

    drawReadouts (g);
}

void GateView::drawGrid (juce::Graphics& g) const
{
    for (const auto db : { -6, -12, -18, -24, -36, -48 })
    {
        const auto y = static_cast<int> (yOf (static_cast<float> (db)));
        fillRect (g, { 0, y, width, 1 }, withAlpha (outline, 0x33));
        drawTextLine (g, juce::String (db), { 4, y - 12, 30, 12 }, plainFont (10.0f), withAlpha (textSecondary, 0x80),
                      juce::Justification::left);
    }
}

void GateView::drawHistory (juce::Graphics& g) const
{
    const auto& history = processor.gate.history;
    const auto numColumns = std::min (width, GateHistory::numEntries - 1);
    // Ties the newest column to the right edge. A view wider than the history leaves the columns
    // on the left empty.
    const auto firstX = width - numColumns;
    const auto oldest = history.historyWritePos() - numColumns;

    g.setColour (withAlpha (textSecondary, 0x8C));

    for (int i = 0; i < numColumns; ++i)
    {
        const auto entry = history.entryAt (oldest + i);
        // Takes the larger swing of either polarity. Silence comes out of gainToDecibels as -100
        // dB, which yOf puts at the bottom, so its bar has no height.
        const auto level = std::max (std::abs (entry.minOut), std::abs (entry.maxOut));
        const auto y = yOf (juce::Decibels::gainToDecibels (level));
        g.fillRect (static_cast<float> (firstX + i), y, 1.0f, static_cast<float> (height) - y);
    }

    const Trace gain (
        numColumns, [&] (int i) { return yOf (history.entryAt (oldest + i).meanGainDb); }, firstX);
    // Fills up to the 0 dB edge at the top, so the shaded area is the gain taken away.
    gain.fillTo (g, Trace::level (0.0f, static_cast<float> (firstX), static_cast<float> (width - 1)),
                 withAlpha (accentGold, 0x1F));
    gain.stroke (g, accentGold, juce::PathStrokeType (1.8f));
}

void GateView::drawGateTag (juce::Graphics& g, GateThreshold threshold, bool active) const
{
    const auto open = threshold == GateThreshold::open;
    const auto colour = open ? accentGold : textSecondary;
    const auto db = levelDbOf (threshold);
    const auto tag = tagOf (threshold);

    // Joins the tag to its line where tagOf had to shift it. It is drawn first so that the tag's
    // body covers the rest.
    g.setColour (colour.withAlpha (0.5f));
    g.drawLine ({ tag.getCentre(), tag.getCentre().withY (yOf (db)) });

    fillRounded (g, tag, tagCorner, controlBackground);
    g.setColour (active ? colour : withAlpha (colour, 0xD9));
    g.drawRoundedRectangle (tag, tagCorner, active ? 2.0f : 1.3f);
    drawTextLine (g, (open ? "Open  " : "Close  ") + withOneDecimal (db), tag.toNearestInt(), plainFont (13.0f),
                  textPrimary);
}

void GateView::drawReadouts (juce::Graphics& g) const
{
    auto hint = processor.drumLearning.drumLearnStatus();

    // A status from the learning takes precedence. The advice appears only in drum mode while no
    // positive trigger gain has been learned.
    if (hint.isEmpty() && drumMode && processor.learnedDrum.drumTriggerGain <= 0.0f)
        hint = "Press FIND and loop one hit of this drum";

    drawTextLine (g, hint, { 0, 10, width, 20 }, boldFont (15.0f), accentGold);

    // With neither gate on, the readout is 0.0 whatever gainReductionDb still holds.
    const auto gating = drumMode || processor.parameters.isOn (ids::mgate_on);
    drawTextLine (g, "GR " + withOneDecimal (gating ? processor.gate.gainReductionDb.load() : 0.0f) + " dB",
                  { width - 92, 4, 86, 14 }, plainFont (11.0f), withAlpha (accentGold, 0xE6),
                  juce::Justification::right);
}
} // namespace brv
