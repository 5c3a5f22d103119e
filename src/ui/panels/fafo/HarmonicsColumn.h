#pragma once

#include "ui/common/ChoiceBox.h"
#include "ui/common/DeltaButton.h"
#include "ui/panels/fafo/FafoSection.h"

namespace brv
{
class UiState;

/** The master harmonics' controls: warmth and edge with their filters and routes, WOW and the hard or soft clip.
    Message thread. */
class HarmonicsColumn final : public FafoSection
{
public:
    HarmonicsColumn (Parameters&, UiState&);

    /** A loaded state or a preset may have switched WOW on or off. */
    void refreshWowButton();

    void resized() override;

    /** Called when the user's click switches the harmonics off. */
    std::function<void()> onSwitchedOff;

private:
    UiState& ui;

    FafoSwitch onButton;
    DeltaButton deltaButton;
    Toggle wowButton { "WOW" }, hardSoftButton;
    ChoiceBox warmthFilterCombo, warmthStereoCombo, edgeFilterCombo, edgeStereoCombo;
    FafoKnob warmthKnob, warmthThdKnob, balanceKnob, edgeThdKnob, edgeKnob, mixKnob;
};
} // namespace brv
