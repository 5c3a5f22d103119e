/*
 * Lists the bands of a zone as rows and turns mouse actions into parameter changes. refresh()
 * rebuilds `rows` from the parameters, on the timer and straight after the panel's own edits, and
 * moves each band's value fields to its row. Painting and hit testing both work from `rows` and
 * rowTop()'s geometry, so a row number means something only until the next rebuild. A drag passes
 * from mouseDown(), which notes the source, through mouseDrag(), which sets the target, to
 * mouseUp(), which writes the new order.
 */
#include "ui/eq/BandListPanel.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/eq/rules/StyleRules.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int tickMs = 50;
constexpr int headerHeight = 24, rowHeight = 36;
constexpr int dragThresholdPixels = 5;

constexpr int rowTop (int row)
{
    return headerHeight + rowHeight * row;
}

/** Negative above the first row. */
int rowIndexAt (float y)
{
    // A cast alone would round towards zero and take the header's lower part for row 0. At y = 10,
    // (10 - 24) / 36 is about -0.39, which floors to -1.
    return static_cast<int> (std::floor ((std::trunc (y) - headerHeight) / rowHeight));
}

juce::Rectangle<float> dotBounds (int row)
{
    // Centred in the row's height: (36 - 14) / 2 = 11.
    return juce::Rectangle (8, rowTop (row) + 11, 14, 14).toFloat();
}
} // namespace

BandListPanel::BandListPanel (BrimvaleAudioProcessor& processor)
    : parameters (processor.parameters), zoneOrderKeeper (processor)
{
    setOpaque (true);

    for (int band = 0; band < maxBands; ++band)
    {
        // `fields` is indexed by band, not by row, so the fields must be added in band order.
        auto& bandFields = *fields.add (std::make_unique<BandValueFields> (parameters, band));
        // Added hidden; refresh() shows the fields of the listed bands.
        addChildComponent (bandFields);

        bandFields.onTouched = [this, band]
        {
            if (band != selectedBand)
                selectByUser (band);
        };
    }

    auto& globalStyle = parameters[ids::global_eq_style];
    styleCombo.addItemList (globalStyle.getAllValueStrings(), 1);
    styleCombo.setTooltip (utf8 ("Global EQ character style — affects all bands"));
    styleCombo.onItemChosen = [this] { applyGlobalStyle (parameters, EqStyle { styleCombo.getSelectedId() - 1 }); };
    // The items must be in place first, because the attachment selects the parameter's present
    // value as it is built.
    styleAttachment.emplace (globalStyle, styleCombo);

    refresh();
    startTimer (tickMs);
}

void BandListPanel::setSelectedBand (int band)
{
    // Tells nobody, so an owner can pass a selection down without being called back.
    // selectByUser() adds the callback.
    if (std::exchange (selectedBand, band) != band)
        repaint();
}

void BandListPanel::setZone (Zone newZone)
{
    zone = newZone;
    refresh();
}

void BandListPanel::timerCallback()
{
    // Rows must not move under the text being typed or the row being dragged.
    if (! dropTargetRow && std::ranges::none_of (fields, &BandValueFields::isBeingEdited))
        refresh();
}

void BandListPanel::refresh()
{
    std::vector<Row> newRows;

    for (const auto band : listedBands (parameters, zone))
    {
        newRows.push_back ({ band, parameters.isOn (bandEnabledId (band)) });
        // Done before the early return below, because a value can change while the rows stay the
        // same.
        fields[band]->showValues();
    }

    const auto hasRoom = zone == Zone::mainEq && parameters.activeBands() < maxBands;

    if (newRows == rows && hasRoom == showsAddHint)
        return;

    rows = std::move (newRows);
    showsAddHint = hasRoom;

    for (int band = 0; band < maxBands; ++band)
    {
        // For a band that is not listed, find() gives the end, so `row` equals numRows() and the
        // field is hidden.
        const auto row = static_cast<int> (std::ranges::find (rows, band, &Row::band) - rows.begin());
        fields[band]->setTopLeftPosition (60, rowTop (row) + 2);
        fields[band]->setVisible (row < numRows());
    }

    repaint();
}

void BandListPanel::paint (juce::Graphics& g)
{
    const auto width = getWidth();

    g.fillAll (panelBackground);
    fillRect (g, { width - 1, 0, 1, getHeight() }, outline);
    fillRect (g, { width, headerHeight }, controlBackground);
    fillRect (g, { 0, headerHeight - 1, width, 1 }, outline);
    drawTextLine (g, "BANDS", { width, headerHeight }, plainFont (12.0f), textSecondary);

    for (int row = 0; row < numRows(); ++row)
        paintRow (g, row);

    if (showsAddHint)
        drawTextLine (g, "+ add band", { 0, rowTop (numRows()), width, rowHeight }, plainFont (11.0f),
                      textDim.withAlpha (0.5f));

    // Three pixels centred on the target row's top edge.
    if (dropTargetRow)
        fillRect (g, { 0, rowTop (*dropTargetRow) - 1, width, 3 }, accentGold);
}

void BandListPanel::paintRow (juce::Graphics& g, int row) const
{
    const auto [band, enabled] = rows[static_cast<std::size_t> (row)];
    const auto colour = bandColour (band);
    const auto top = rowTop (row);

    if (band == selectedBand)
    {
        fillRect (g, { 0, top, getWidth() - 1, rowHeight }, controlBackground.withAlpha (0.9f));
        fillRect (g, { 0, top, 3, rowHeight }, colour);
    }

    g.setColour (colour.withAlpha (enabled ? 1.0f : 0.3f));
    g.fillEllipse (dotBounds (row));

    if (row == hoverDotRow)
    {
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        g.drawEllipse (dotBounds (row).expanded (1.0f), 1.5f);
        g.setColour (colour.brighter (0.5f).withAlpha (enabled ? 1.0f : 0.5f));
        g.fillEllipse (dotBounds (row));
    }

    // The number is the place in the list, not the band's index, so it changes when the rows are
    // reordered.
    drawTextLine (g, juce::String (row + 1), { 24, top, 12, rowHeight }, plainFont (13.0f),
                  enabled ? textPrimary : textDim, juce::Justification::centredLeft);
    fillRect (g, { 4, top + rowHeight - 1, std::max (getWidth() - 8, 0), 1 }, outline.withAlpha (0.4f));
}

std::optional<int> BandListPanel::rowAt (const juce::MouseEvent& event) const
{
    const auto row = rowIndexAt (event.position.y);
    return juce::isPositiveAndBelow (row, numRows()) ? std::optional (row) : std::nullopt;
}

std::optional<int> BandListPanel::dotRowAt (const juce::MouseEvent& event) const
{
    const auto row = rowAt (event);
    // The square around the dot counts, corners included.
    return row && dotBounds (*row).contains (event.position) ? row : std::nullopt;
}

void BandListPanel::selectByUser (int band)
{
    setSelectedBand (band);
    juce::NullCheckedInvocation::invoke (onBandSelected, band);
}

void BandListPanel::setHoverDotRow (std::optional<int> row)
{
    if (std::exchange (hoverDotRow, row) == row)
        return;

    setMouseCursor (row ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void BandListPanel::mouseMove (const juce::MouseEvent& event)
{
    setHoverDotRow (dotRowAt (event));
}

void BandListPanel::mouseExit (const juce::MouseEvent&)
{
    setHoverDotRow (std::nullopt);
}

void BandListPanel::mouseDown (const juce::MouseEvent& event)
{
    // The dot lies inside its row, so it is tested first. A press on it switches the band without
    // selecting it or preparing a drag.
    if (const auto dotRow = dotRowAt (event))
    {
        const auto id = bandEnabledId (bandInRow (*dotRow));
        parameters.set (id, ! parameters.isOn (id));
        refresh();
    }
    else if (const auto row = rowAt (event))
    {
        // The main EQ is listed by frequency, so its rows have no order to drag.
        dragSourceRow = zone == Zone::mainEq ? std::nullopt : row;
        selectByUser (bandInRow (*row));
    }
}

void BandListPanel::mouseDrag (const juce::MouseEvent& event)
{
    // Five pixels up or down start the drag. Once there is a target, coming back within that
    // distance does not end it.
    if (dragSourceRow && (dropTargetRow || std::abs (event.getDistanceFromDragStartY()) >= dragThresholdPixels))
    {
        // Above the list the target is the first row, below it the last. The outer limit gives 0
        // even if the list has become empty.
        dropTargetRow = std::max (std::min (rowIndexAt (event.position.y), numRows() - 1), 0);
        repaint();
    }
}

void BandListPanel::mouseUp (const juce::MouseEvent&)
{
    // Both are cleared before the early return, so a plain click leaves no source behind and the
    // timer may refresh again after a drag.
    const auto from = std::exchange (dragSourceRow, std::nullopt);
    const auto to = std::exchange (dropTargetRow, std::nullopt);

    if (! from || ! to)
        return;

    // A load may have changed the list during the drag.
    if (zone != Zone::mainEq && *from != *to && std::max (*from, *to) < numRows())
        moveRow (*from, *to);

    repaint();
}

void BandListPanel::moveRow (int from, int to)
{
    // `to` is the row's final index, so it needs no correction after the removal. Moving row 0 of
    // A B C D to 2 leaves B C D, then gives B C A D.
    auto order = rows;
    order.erase (order.begin() + from);
    order.insert (order.begin() + to, rows[static_cast<std::size_t> (from)]);

    // Places are written from 0 for the whole list, not just for the moved band, so no two listed
    // bands share one.
    for (int place = 0; const auto& row : order)
        parameters.set (bandZoneOrderId (row.band), place++);

    refresh();
}
} // namespace brv
