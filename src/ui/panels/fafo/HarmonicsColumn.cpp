/*
 * Binds the harmonics controls to their parameters and lays them out as two button and box rows
 * above a row of six knobs. WOW is the exception: its state lives in the UI state, so a click goes
 * through setWow() and refreshWowButton() copies the state back to the button. The owner has to
 * call that refresh again whenever the state may have changed elsewhere.
 */
#include "ui/panels/fafo/HarmonicsColumn.h"

#include "core/parameters/Parameters.h"
#include "core/state/UiState.h"
#include "ui/panels/MeterParts.h"
#include "ui/panels/PanelLayout.h"
#include "ui/panels/fafo/Wow.h"

namespace brv
{
HarmonicsColumn::HarmonicsColumn (Parameters& parameters, UiState& uiState)
    : FafoSection ("HARMONICS", Separator::left), ui (uiState), onButton (parameters[ids::mharm_on]),
      deltaButton (parameters, ids::mh_delta, ids::mharm_on, { .tickMs = meterTickMs }),
      warmthFilterCombo (parameters[ids::mharm_warmth_filter]), warmthStereoCombo (parameters[ids::mharm_warmth_ms]),
      edgeFilterCombo (parameters[ids::mharm_edge_filter]), edgeStereoCombo (parameters[ids::mharm_edge_ms]),
      warmthKnob (parameters[ids::mharm_warmth], "WARMTH"), warmthThdKnob (parameters[ids::mharm_warmth_thd], "W THD"),
      balanceKnob (parameters[ids::mharm_balance], "BALANCE"), edgeThdKnob (parameters[ids::mharm_edge_thd], "E THD"),
      edgeKnob (parameters[ids::mharm_edge], "EDGE"),
      mixKnob (parameters[ids::mharm_mix], "MIX", "Harmonics Mix -- dry/wet blend (parallel processing)")
{
    // Runs after the button has taken its new state, so an unlit button here means the click
    // switched the harmonics off.
    onButton.onClick = [this]
    {
        if (! onButton.getToggleState())
            juce::NullCheckedInvocation::invoke (onSwitchedOff);
    };

    for (auto* button : { &wowButton, &hardSoftButton })
        button->setOnColours (juce::Colour (0xFF884400), juce::Colours::white);

    hardSoftButton.setStateTexts ("SOFT", "HARD");
    hardSoftButton.attachTo (parameters[ids::mharm_hardclip]);

    // The lambda keeps references to the parameters and the UI state, so both must outlive this
    // column.
    wowButton.onClick = [this, &parameters] { setWow (wowButton.getToggleState(), parameters, ui); };
    refreshWowButton();

    addAllVisible (*this, { &onButton, &deltaButton, &wowButton, &hardSoftButton, &warmthFilterCombo,
                            &warmthStereoCombo, &edgeFilterCombo, &edgeStereoCombo, &warmthKnob, &warmthThdKnob,
                            &balanceKnob, &edgeThdKnob, &edgeKnob, &mixKnob });
}

void HarmonicsColumn::refreshWowButton()
{
    // Without a notification, onClick stays silent, and showing the state does not run setWow()
    // again.
    wowButton.setToggleState (ui.wowActive, juce::dontSendNotification);
}

void HarmonicsColumn::resized()
{
    // Buttons are cut from both ends, so the clip button is outermost on the right with WOW beside
    // it, and spare width collects in the middle.
    auto buttons = rowAt (12, 18).reduced (columnPadding, 0);
    onButton.setBounds (buttons.removeFromLeft (44).reduced (2, 0));
    deltaButton.setBounds (buttons.removeFromLeft (36).reduced (2, 0));
    hardSoftButton.setBounds (buttons.removeFromRight (48).reduced (2, 0));
    wowButton.setBounds (buttons.removeFromRight (44).reduced (2, 0));

    // The knobs are placed before the boxes, which take their positions and width from them.
    spread (knobRow().reduced (columnPadding, 0),
            { &warmthKnob, &warmthThdKnob, &balanceKnob, &edgeThdKnob, &edgeKnob, &mixKnob });

    // Each voice's two boxes share the width of three knobs.
    const auto combo = rowAt (32, 20).withWidth (std::max ((3 * warmthKnob.getWidth() - 4) / 2, 0));
    // With knobs 50 wide, a box is (150 - 4) / 2 = 73 wide, and two boxes with their gap of 4 fill
    // 150. The edge pair starts at the fourth knob, E THD.
    warmthFilterCombo.setBounds (combo.withX (warmthKnob.getX()));
    warmthStereoCombo.setBounds (combo.withX (warmthFilterCombo.getRight() + 4));
    edgeFilterCombo.setBounds (combo.withX (edgeThdKnob.getX()));
    edgeStereoCombo.setBounds (combo.withX (edgeFilterCombo.getRight() + 4));
}
} // namespace brv
