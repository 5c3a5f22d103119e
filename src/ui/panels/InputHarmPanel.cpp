/*
 * Shows one column of controls for each input stage, beside a narrow strip with the switch and the
 * delta button they share. The columns have no switch of their own: they read the panel's through
 * a reference to colour their tint and title. That is why toggling it repaints the whole panel.
 */
#include "ui/panels/InputHarmPanel.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/ChoiceBox.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/Knob.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
using namespace themeColours;

namespace
{
// Holds the 40 pixel buttons with 6 pixels on either side.
constexpr int switchColumnWidth = 52;
} // namespace

class InputHarmPanel::StageColumn final : public juce::Component
{
public:
    // The stage counts from 0 and indexes the table unchecked, so it must be below the number of
    // stages.
    StageColumn (Parameters& parameters, int stage, const juce::Button& harmonicsSwitch)
        : enableButton (harmonicsSwitch), routeBox (parameters[ihMsId (stage)])
    {
        setTitle (tables::stages[static_cast<std::size_t> (stage)].label);
        freqKnob.attachTo (parameters[ihFreqId (stage)]);
        freqKnob.setUnit (TypedUnit::hertz);
        driveKnob.attachTo (parameters[ihDriveId (stage)]);
        mixKnob.attachTo (parameters[ihMixId (stage)]);
        addAllVisible (*this, { &freqKnob, &driveKnob, &mixKnob, &routeBox });
    }

    void paint (juce::Graphics& g) override
    {
        const auto on = enableButton.getToggleState();

        if (on)
            g.fillAll (withAlpha (accentGold, 0x0D));

        drawDivider (g, 0, getHeight());
        drawTextLine (g, getTitle(), { 0, 4, getWidth(), 12 }, plainFont (12.0f), sectionTitleColour (accentGold, on));

        const auto captionY = freqKnob.getBottom() + 2;
        const auto font = plainFont (11.0f);
        drawCaption (g, "FREQ", freqKnob, captionY, font);
        drawCaption (g, "DRIVE", driveKnob, captionY, font);
        drawCaption (g, "MIX", mixKnob, captionY, font);
    }

    void resized() override
    {
        constexpr int gap = 16, boxWidth = 90;
        // Four gaps are set aside, two between the knobs and one at either edge. A column 200 wide
        // allows (200 - 64) / 3 = 45 per knob, unless the panel's height asks for less, and the
        // first then starts at (200 - 135 - 32) / 2 = 16.
        const auto size = std::min ((getWidth() - 4 * gap) / 3, panelKnobSize (getHeight()).width);
        auto x = (getWidth() - 3 * size - 2 * gap) / 2;

        for (auto* knob : { &freqKnob, &driveKnob, &mixKnob })
        {
            knob->setBounds (x, 20, size, size + 16);
            x += size + gap;
        }

        routeBox.setBounds ((getWidth() - boxWidth) / 2, getHeight() - 24, boxWidth, 20);
    }

private:
    // Belongs to the panel and must outlive the column.
    const juce::Button& enableButton;
    Knob freqKnob { 56, 13 }, driveKnob { 56, 13 }, mixKnob { 56, 13 };
    ChoiceBox routeBox;
};

InputHarmPanel::InputHarmPanel (BrimvaleAudioProcessor& processor)
    : enableButton (processor.parameters[ids::ih_on], withAlpha (accentGold, 0x40), juce::Colours::white),
      deltaButton (processor.parameters, ids::ih_delta, ids::ih_on, {})
{
    enableButton.onToggled = [this] { repaint(); };
    // The callback hangs on the click, while repainting hangs on the toggling. It may be left
    // empty, as the invocation checks for that.
    enableButton.onClick = [this]
    {
        if (! enableButton.getToggleState())
            juce::NullCheckedInvocation::invoke (onSwitchedOff);
    };

    setOpaque (true);
    addAllVisible (*this, { &enableButton, &deltaButton });

    for (int stage = 0; stage < numInputStages; ++stage)
        addAndMakeVisible (stages.add (std::make_unique<StageColumn> (processor.parameters, stage, enableButton)));
}

// Defined here, where StageColumn is complete, because destroying the array deletes its columns.
InputHarmPanel::~InputHarmPanel() = default;

void InputHarmPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackground);
}

// Drawn last because the columns reach the top edge and would tint the line.
void InputHarmPanel::paintOverChildren (juce::Graphics& g)
{
    fillRect (g, getLocalBounds().withHeight (1), textSecondary);
}

void InputHarmPanel::resized()
{
    enableButton.setBounds (6, getHeight() / 2 - 24, 40, panelButtonHeight);
    deltaButton.setBounds (6, getHeight() / 2 + 2, 40, panelButtonHeight);

    auto columns = getLocalBounds().withTrimmedLeft (switchColumnWidth);
    // Whole-number division can leave a few pixels at the right, fewer than there are stages,
    // where the background shows.
    const auto columnWidth = columns.getWidth() / numInputStages;

    for (auto* stage : stages)
        stage->setBounds (columns.removeFromLeft (columnWidth));
}
} // namespace brv
