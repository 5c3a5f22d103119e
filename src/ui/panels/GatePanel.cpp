/*
 * Binds the gate's controls to their parameters and gives two knobs a read-out of another kind:
 * hysteresis appears as the level at which the gate closes, bleed time as a position from 1 to
 * 1000. While the user moves the threshold, the hysteresis is rewritten so that the close level
 * stays put. The DRUMS switch reveals three more controls and therefore runs the layout again. The
 * timer picks up what changes elsewhere, such as an automated threshold or the state of the drum
 * learning.
 */
#include "ui/panels/GatePanel.h"

#include "core/BrimvaleAudioProcessor.h"
#include "core/state/StateTree.h"
#include "ui/common/Colours.h"
#include "ui/common/Drawing.h"
#include "ui/common/NumberFormats.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
using namespace themeColours;

namespace
{
constexpr int tickMs = 50;
constexpr int bleedThresholdDragPixels = 900;
constexpr float startingBleedTimeMs = 250.0f;
// Positions 1 to 1000 have 999 steps between them.
constexpr double bleedTimeSteps = 999.0;
} // namespace

GatePanel::GatePanel (BrimvaleAudioProcessor& p)
    : processor (p), enableButton (p.parameters[ids::mgate_on], withAlpha (activeGreen, 0x40), activeGreen)
{
    const struct
    {
        Knob& knob;
        ParamId id;
        const char *caption, *suffix;
    } bindings[] = {
        { thresholdKnob, ids::mgate_thresh, "OPEN", " dB" },
        { hysteresisKnob, ids::mgate_hysteresis, "CLOSE", " dB" },
        { ratioKnob, ids::mgate_ratio, "RATIO", " :1" },
        { attackKnob, ids::mgate_attack, "ATTACK", " ms" },
        { holdKnob, ids::mgate_hold, "HOLD", " ms" },
        { releaseKnob, ids::mgate_release, "RELEASE", " ms" },
        { rangeKnob, ids::mgate_range, "RANGE", " dB" },
        { bleedThresholdKnob, ids::mgate_db_thresh, "THRESH", " dB" },
        { bleedTimeKnob, ids::mgate_db_atk, "TIME", " " },
    };

    for (const auto& [knob, id, caption, suffix] : bindings)
    {
        knob.setTitle (caption);
        knob.setTextValueSuffix (suffix);
        knob.attachTo (processor.parameters[id]);
        addAndMakeVisible (knob);
    }

    bleedThresholdKnob.setMouseDragSensitivity (bleedThresholdDragPixels);
    showHysteresisAsCloseLevel();
    showBleedTimeAsPosition();
    keepCloseLevelWhileThresholdMoves();

    for (auto* button : { &drumsButton, &findButton })
        button->setOnColours (withAlpha (accentGold, 0x40), accentGold);

    drumsButton.attachTo (processor.parameters[ids::mgate_db_on]);
    drumsButton.onClick = [this] { drumsClicked(); };
    drumsButton.onToggled = [this] { drumsToggled(); };
    findButton.onClick = [this] { processor.setDrumLearnActive (findButton.getToggleState()); };
    enableButton.onToggled = [this] { repaint(); };
    addAllVisible (*this, { &enableButton, &drumsButton, &findButton });

    setOpaque (true);
    startTimer (tickMs);
}

void GatePanel::showHysteresisAsCloseLevel()
{
    // One subtraction serves both directions. With the threshold at -30, a hysteresis of 6 reads
    // -36.0, and typing -40 gives -30 - (-40) = 10.
    const auto below = [this] (double db) { return processor.parameters.get (ids::mgate_thresh) - db; };

    hysteresisKnob.setText ({ [below] (double hysteresisDb) { return withOneDecimal (below (hysteresisDb)); },
                              [below] (const juce::String& text) { return below (text.getDoubleValue()); } });
}

void GatePanel::showBleedTimeAsPosition()
{
    // Follows the knob's travel and not its raw value, so a skewed range still counts evenly. A
    // fifth of the way round gives 0.2 * 999 = 199.8, rounded to 200, and reads 201.
    const auto toText = [this] (double value)
    { return juce::String (juce::roundToInt (bleedTimeKnob.valueToProportionOfLength (value) * bleedTimeSteps) + 1); };

    const auto toValue = [this] (const juce::String& text)
    {
        // Text that is not a number parses as 0, which the clamp turns into the lowest position;
        // anything above 1000 becomes the highest.
        const auto proportion = (text.getDoubleValue() - 1.0) / bleedTimeSteps;
        return bleedTimeKnob.proportionOfLengthToValue (std::clamp (proportion, 0.0, 1.0));
    };

    bleedTimeKnob.setText ({ toText, toValue });
}

/** A slider brackets typing, wheel steps and double-clicks as drags too, but not what automation does to it. */
void GatePanel::keepCloseLevelWhileThresholdMoves()
{
    auto& parameters = processor.parameters;

    // With the threshold at -30 and a hysteresis of 6, the level kept is -36.
    thresholdKnob.onDragStart = [this, &parameters]
    { closeLevelAtDragStart = parameters.get (ids::mgate_thresh) - parameters.get (ids::mgate_hysteresis); };

    thresholdKnob.onValueChange = [this, &parameters]
    {
        // Moving that threshold to -24 sets the hysteresis to -24 - (-36) = 12. Each step starts
        // from the kept level, not from the previous step, so rounding does not pile up. While the
        // parameters are being rewritten nothing is set, so that the incoming hysteresis is not
        // overwritten.
        if (closeLevelAtDragStart && ! parameters.isBeingRewritten())
            parameters.set (ids::mgate_hysteresis, thresholdKnob.getValue() - *closeLevelAtDragStart);
    };

    // Without the reset, later automation of the threshold would go on changing the hysteresis.
    thresholdKnob.onDragEnd = [this] { closeLevelAtDragStart.reset(); };
}

void GatePanel::drumsClicked()
{
    // The starting time is given once, at the first click that switches DRUMS on. The flag lives
    // in the processor's state, so a new panel does not overwrite a time the user has chosen
    // since.
    if (! drumsButton.getToggleState() || processor.state.getProperty (keys::drumsInitialized))
        return;

    processor.parameters.set (ids::mgate_db_atk, startingBleedTimeMs);
    processor.state.setProperty (keys::drumsInitialized, true);
}

void GatePanel::drumsToggled()
{
    // FIND is hidden along with the other de-bleed controls, so learning must not run on without
    // its switch.
    if (! drumsButton.getToggleState())
        processor.setDrumLearnActive (false);

    // Called directly because the panel's size has not changed, so JUCE would not call it.
    resized();
    repaint();
}

void GatePanel::timerCallback()
{
    const auto thresholdDb = processor.parameters.get (ids::mgate_thresh);

    // The close level's text depends on the threshold, but the hysteresis knob's own value may not
    // have changed, so its text has to be refreshed from here.
    if (! juce::exactlyEqual (std::exchange (shownThresholdDb, thresholdDb), thresholdDb))
        hysteresisKnob.updateText();

    processor.updateDrumLearn();
    // Read after the update, so the light shows this tick's result. Without notification it does
    // not call onClick, which would set the learning again.
    findButton.setToggleState (processor.drumLearning.drumLearnActive(), juce::dontSendNotification);
}

void GatePanel::paint (juce::Graphics& g)
{
    const auto on = enableButton.getToggleState();
    g.fillAll (panelBackground);

    if (on)
        g.fillAll (withAlpha (activeGreen, 0x0A));

    fillRect (g, getLocalBounds().withHeight (1), outline);
    drawTextLine (g, "GATE", { 0, 4, getWidth(), 12 }, plainFont (11.0f), sectionTitleColour (activeGreen, on));

    const auto font = boldFont (11.5f);

    // Knobs are found by type, so a new one gets its caption from its title alone.
    for (const auto* child : getChildren())
        if (child->isVisible() && dynamic_cast<const Knob*> (child) != nullptr)
            drawCaption (g, child->getTitle(), *child, getHeight() - 14, font);
}

void GatePanel::resized()
{
    const auto drums = drumsButton.getToggleState();
    const auto knob = panelKnobSize (getHeight());
    // The extra 52 pixels are FIND's 40 and three gaps of 4. Hidden controls are still placed
    // below but not counted here, so the visible row stays centred.
    const auto rowWidth = 7 * knob.width + 122 + (drums ? 2 * knob.width + 52 : 0);

    ControlRow row { .x = (getWidth() - rowWidth) / 2, .panelHeight = getHeight(), .gap = 4 };
    row.place (thresholdKnob, knob);
    row.place (hysteresisKnob, knob);
    row.place (enableButton, { 32, panelButtonHeight });

    for (auto* next : { &ratioKnob, &attackKnob, &holdKnob, &releaseKnob, &rangeKnob })
        row.place (*next, knob);

    row.place (drumsButton, { 50, panelButtonHeight });
    row.place (findButton, { 40, panelButtonHeight });
    row.place (bleedThresholdKnob, knob);
    row.place (bleedTimeKnob, knob);

    findButton.setVisible (drums);
    bleedThresholdKnob.setVisible (drums);
    bleedTimeKnob.setVisible (drums);
}
} // namespace brv
