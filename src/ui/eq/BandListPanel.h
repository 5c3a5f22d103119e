#pragma once

#include "core/parameters/Choices.h"
#include "ui/eq/BandValueFields.h"
#include "ui/eq/StyleComboBox.h"
#include "ui/eq/rules/ZoneOrderKeeper.h"

namespace brv
{
/** The column that lists the bands of one zone. A row selects its band, switches it by its dot and takes a typed
    frequency or gain. In the pre-EQ and post-EQ zones, dragging a row changes the order of processing. */
class BandListPanel final : public juce::Component, private juce::Timer
{
public:
    explicit BandListPanel (BrimvaleAudioProcessor&);

    std::function<void (int band)> onBandSelected;

    /** Picks the style of all bands. The owner gives it a parent and a place. */
    StyleComboBox styleCombo;

    void setSelectedBand (int band);
    void setZone (Zone);

    /** Catches up with the parameters now, rather than at the next tick. */
    void refresh();

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    struct Row
    {
        int band;
        bool enabled;

        bool operator== (const Row&) const = default;
    };

    void timerCallback() override;
    void paintRow (juce::Graphics&, int row) const;
    void selectByUser (int band);
    void setHoverDotRow (std::optional<int>);
    void moveRow (int from, int to);

    int numRows() const { return static_cast<int> (rows.size()); }
    int bandInRow (int row) const { return rows[static_cast<std::size_t> (row)].band; }
    std::optional<int> rowAt (const juce::MouseEvent&) const;
    std::optional<int> dotRowAt (const juce::MouseEvent&) const;

    Parameters& parameters;
    Zone zone = Zone::mainEq;
    int selectedBand = 0;

    std::vector<Row> rows;
    bool showsAddHint = false;
    std::optional<int> hoverDotRow, dragSourceRow, dropTargetRow;

    juce::OwnedArray<BandValueFields> fields;
    std::optional<juce::ComboBoxParameterAttachment> styleAttachment;
    ZoneOrderKeeper zoneOrderKeeper;
};
} // namespace brv
