/*
 * Paints one frame of the master display from a ring of records, one for each pixel column, with
 * the newest at the right edge. A `ClipPainter` lives for a single paint and loads the write index
 * once, so its passes agree on which record belongs in which column. The waveform goes down first,
 * and the clip marks, the reduction trace and the texts are laid over it.
 */
#include "ui/eq/display/ClipView.h"

#include "core/parameters/Parameters.h"
#include "core/path/DisplayFeeds.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"
#include "ui/eq/display/Trace.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr juce::uint32 clipYellow = 0xFFFFC21A;
constexpr float smallestReductionDb = 0.05f, reductionScaleDb = 24.0f;

class ClipPainter
{
public:
    ClipPainter (juce::Graphics& graphics, juce::Rectangle<int> bounds, const MasterDisplayFeed& feedToShow)
        : g (graphics), feed (feedToShow), width (bounds.getWidth()), height (static_cast<float> (bounds.getHeight()))
    {
    }

    void drawWaveform() const
    {
        fillRect (g, { 0, static_cast<int> (centreY), width, 1 }, withAlpha (outline, 0x59));
        g.setColour (withAlpha (spectrumLine, 0xD9));

        for (int age = 0; age < numColumns; ++age)
        {
            const auto top = sampleY (record (age).highest), bottom = sampleY (record (age).lowest);
            // Silence would give a column without height, so anything less than a pixel tall
            // becomes one pixel on the centre line.
            const auto flat = bottom - top < 1.0f;
            fillColumn (width - 1 - age, 1, flat ? centreY - 0.5f : top, flat ? centreY + 0.5f : bottom);
        }
    }

    void drawClipMarks() const
    {
        constexpr float shortestMark = 3.0f;
        g.setColour (juce::Colour (clipYellow));

        for (int age = 0; age < numColumns; ++age)
        {
            const auto& column = record (age);

            // Reductions this small count as none, here and in the colour of the readout.
            if (column.clipperReductionDb.load() <= smallestReductionDb)
                continue;

            const auto top = sampleY (column.highest), topBefore = sampleY (column.highestBeforeClipper);
            const auto bottom = sampleY (column.lowest), bottomBefore = sampleY (column.lowestBeforeClipper);

            // The mark covers what was cut off, from the clipped peak out to the peak before the
            // clipper, and is at least 3 pixels long. With the clipped top at y = 40 and the
            // earlier one at 39, it runs from 37 to 40. It is two pixels wide, taking in the
            // column to the left, so that a single clipped record can be seen.
            if (topBefore < top - 0.5f)
                fillColumn (width - 2 - age, 2, std::min (topBefore, top - shortestMark), top);

            if (bottomBefore > bottom + 0.5f)
                fillColumn (width - 2 - age, 2, bottom, std::max (bottomBefore, bottom + shortestMark));
        }
    }

    void drawLimiter (const Parameters& parameters) const
    {
        for (const auto db : { 6, 12, 18 })
        {
            const auto y = static_cast<int> (reductionY (static_cast<float> (db)));
            // The line stops short of its label, and the limit of 0 avoids a negative width in a
            // very narrow view.
            fillRect (g, { 0, y, std::max (width - 24, 0), 1 }, withAlpha (outline, 0x40));
            drawText (juce::String (-db), { width - 22, y - 6, 18, 12 }, textDim, juce::Justification::right);
        }

        // Index 0 is the oldest column, hence the reversed age. The offset `width - numColumns`
        // keeps the newest at the right edge when the history is shorter than the view is wide.
        const auto yAt = [&] (int i) { return reductionY (record (numColumns - 1 - i).limiterReductionDb.load()); };
        Trace (numColumns, yAt, width - numColumns).stroke (g, alertRed, juce::PathStrokeType (1.5f));

        drawText ("CEIL " + withOneDecimal (parameters.get (ids::mlim_ceiling)), { 4, 4, 90, 12 }, accentGold);
        drawText ("THR " + withOneDecimal (parameters.get (ids::mlim_thresh)), { 4, 16, 90, 12 }, textSecondary);
    }

    void drawClipperReadouts (const Parameters& parameters) const
    {
        const juce::Colour yellow (clipYellow);
        // These rows lie below the limiter's two at 4 and 16, so both sets of texts can be shown
        // together.
        drawText ("CLIP " + withOneDecimal (parameters.get (ids::mclip_ceiling)), { 4, 28, 90, 12 }, yellow);
        drawText ("SOFT " + juce::String (parameters.getInt (ids::mclip_soft)) + " %", { 4, 40, 100, 12 },
                  textSecondary);

        // Taking the largest of the last 8 records keeps a short peak readable for longer than one
        // record.
        const auto db = largestRecent (&Record::clipperReductionDb, 8);
        drawReduction ("CLIP ", db, 16, db > smallestReductionDb ? yellow : textSecondary);
    }

    void drawLimiterReadout() const
    {
        drawReduction ("GR ", largestRecent (&Record::limiterReductionDb, 12), 4, textSecondary);
    }

private:
    using Record = MasterDisplayFeed::Record;

    const Record& record (int age) const { return entryAged (feed.masterDisplayHistory, writeIndex, age); }

    // The member pointer chooses which reduction is searched. The search starts from 0, so that is
    // the result when there are no columns.
    float largestRecent (Published<float> Record::*value, int numRecords) const
    {
        auto largest = 0.0f;

        for (int age = 0; age < std::min (numRecords, numColumns); ++age)
            largest = std::max (largest, (record (age).*value).load());

        return largest;
    }

    float sampleY (const Published<float>& sample) const
    {
        // Full scale lands a little inside the limits: at a height of 200 the centre is 102, and a
        // sample of 1.0 is drawn at 27.9. The clamp takes effect above about 1.05.
        return centreY - 0.39f * height * std::clamp (0.95f * sample.load(), -1.0f, 1.0f);
    }

    float reductionY (float db) const
    {
        // Reduction hangs down from the top with a margin of 2 pixels at both ends: at a height of
        // 200, 0 dB is at 2, 12 dB at 100, and 24 dB or more at 198.
        return 2.0f + (height - 4.0f) * std::clamp (db / reductionScaleDb, 0.0f, 1.0f);
    }

    void fillColumn (int x, int columnWidth, float top, float bottom) const
    {
        g.fillRect (static_cast<float> (x), top, static_cast<float> (columnWidth), bottom - top);
    }

    void drawText (const juce::String& text, juce::Rectangle<int> area, juce::Colour colour,
                   juce::Justification justification = juce::Justification::left) const
    {
        drawTextLine (g, text, area, plainFont (10.0f), colour, justification);
    }

    void drawReduction (const char* label, float db, int y, juce::Colour colour) const
    {
        drawText (label + withOneDecimal (-db), { width - 74, y, 68, 12 }, colour, juce::Justification::right);
    }

    juce::Graphics& g;
    const MasterDisplayFeed& feed;
    const int width;
    // Members are initialised in the order they are declared, so `height`, `width` and `feed` have
    // to stay above the values worked out from them.
    const float height, centreY = 0.51f * height;
    const int writeIndex = feed.masterDisplayWriteIndex.load();
    // Ages stop at the history's size less 2, so one entry of the ring is left out even in a wide
    // view.
    const int numColumns = std::min (width, static_cast<int> (feed.masterDisplayHistory.size()) - 1);
};
} // namespace

// Everything but the border is laid out from 0, 0, so `bounds` has to start there, as a
// component's local bounds do.
void drawClipView (juce::Graphics& g, juce::Rectangle<int> bounds, const MasterDisplayFeed& feed,
                   const Parameters& parameters)
{
    const ClipPainter painter (g, bounds, feed);
    const auto clipperOn = parameters.isOn (ids::mclip_on);

    g.fillAll (windowBackground);
    painter.drawWaveform();

    if (clipperOn)
        painter.drawClipMarks();

    if (parameters.isOn (ids::mlim_on))
        painter.drawLimiter (parameters);

    if (clipperOn)
        painter.drawClipperReadouts (parameters);

    // Drawn whether or not the limiter is on.
    painter.drawLimiterReadout();
    g.setColour (outline);
    g.drawRect (bounds);
}
} // namespace brv
