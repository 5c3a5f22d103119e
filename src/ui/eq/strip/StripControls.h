#pragma once

#include "core/parameters/ParameterIds.h"
#include "ui/common/Toggle.h"
#include "ui/eq/FineSlider.h"
#include "ui/eq/StyleComboBox.h"
#include "ui/eq/strip/StripLayout.h"

#include <list>

namespace brv
{
class Parameters;
struct BandState;

/** The band strip's controls: their texts, places, colours and parameters, and when each is of use.
    Some are bound but have no place, so that only the host reaches their parameters. */
class StripControls
{
public:
    explicit StripControls (juce::Component& strip);

    void layOut (const StripLayout&);

    /** Binds everything but the Q knob, whose binding depends on the band's type. */
    void bindTo (Parameters&, int band);

    /** Enables, dims and lights the controls. */
    void showState (const Parameters&, const BandState&);

    void drawCaptions (juce::Graphics&, const StripLayout&, const BandState&) const;

    Toggle enableButton, soloButton { "S" }, sidechainButton { "SC" };
    StyleComboBox typeCombo, styleCombo;
    juce::ComboBox msModeCombo, zoneCombo;
    FineSlider freqKnob, gainKnob, qKnob;

    Toggle specButton { "SPEC" }, tiltButton { "TILT" };
    Toggle mixTargetButton { "MIX TARGET" }, vocalTargetButton { "VOCAL TARGET" };
    FineSlider specDepthKnob, specSharpKnob, specSelKnob, specAtkKnob, specRelKnob, spectDensKnob, specTiltDbKnob;

    Toggle dynButton { "DYN" }, compButton { "COMP" }, boostButton { "BOOST" };
    juce::ComboBox compModelCombo;
    FineSlider threshKnob, ratioKnob, attackKnob, releaseKnob, dynRangeKnob, dynMakeupKnob, lookaheadKnob;

private:
    void setUpBoxes (juce::Component& strip);
    void showEqState (const BandState&);
    void showSpecTarget (const Parameters&, int band);

    std::list<juce::ComboBoxParameterAttachment> boxAttachments;
};
} // namespace brv
