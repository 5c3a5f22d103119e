/*
 * Switches one knob between two ways of editing the Q: attached to the parameter, or detached and
 * mapped by hand for a notch. The constructor binds neither, so showState must be called once
 * before the knob can write a Q.
 */
#include "ui/eq/strip/QKnobBinding.h"

#include "core/parameters/Parameters.h"
#include "dsp/filters/EqStyles.h"
#include "ui/eq/FineSlider.h"
#include "ui/eq/rules/StyleRules.h"

namespace brv
{
QKnobBinding::QKnobBinding (FineSlider& qKnob, Parameters& parametersToUse, int bandIndex)
    : knob (qKnob), parameters (parametersToUse), band (bandIndex)
{
    knob.onUserAdjust = [this] { takeOverQ (parameters, band); };
    knob.onDoubleClick = [this] { return handBackQ (parameters, band); };
}

QKnobBinding::~QKnobBinding()
{
    knob.onUserAdjust = nullptr;
    knob.onDoubleClick = nullptr;
    knob.onValueChange = nullptr;
}

void QKnobBinding::showState (const BandState& state)
{
    const auto notch = state.type == BandType::notch;

    // The host is told of a drag's start and end through the attachment, which must therefore last the drag out.
    if (showsNotchWidth && knob.getThumbBeingDragged() >= 0)
        return;

    // Empty at first, so the first call binds whichever kind it is.
    if (std::exchange (showsNotchWidth, notch) != notch)
        notch ? bindToNotchWidth() : bindToQ();

    // Silent, or a computed Q would be written over the stored one.
    knob.setValue (shownQ (state), juce::dontSendNotification);
}

void QKnobBinding::bindToQ()
{
    // Cleared first, or the value that attaching sets could be mapped as a notch width.
    knob.onValueChange = nullptr;
    knob.attachTo (parameters[bandQId (band)]);
}

void QKnobBinding::bindToNotchWidth()
{
    knob.detach();
    knob.setNormalisableRange ({ 10.0, 40.0, 0.1 });
    knob.setText ({});
    knob.onValueChange = [this]
    { parameters.set (bandQId (band), controlQForNotch (static_cast<float> (knob.getValue()))); };
}
} // namespace brv
