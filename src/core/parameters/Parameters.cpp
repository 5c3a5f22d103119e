/*
 * Ties each ParamId to its live value, its JUCE parameter and its default, then converts and
 * writes values through that table. The constructor uses what it looks up at once, so the whole
 * layout must already be in the tree state.
 */
#include "core/parameters/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
Parameters::Parameters (juce::AudioProcessorValueTreeState& apvts)
{
    for (int index = 0; auto& entry : entries)
    {
        const auto& id = ParamId { index++ }.text();
        auto* parameter = apvts.getParameter (id);
        auto* value = apvts.getRawParameterValue (id);
        // The round trip snaps the default to the range: hp_q's 0.7071 becomes 0.71.
        entry = { value, parameter, parameter->convertFrom0to1 (parameter->getDefaultValue()) };

        // The framework snaps every value but the first, so a default would differ from the same value once loaded.
        value->store (entry.defaultValue);
    }
}

float Parameters::legalValue (ParamId id, float value) const
{
    if (! id.isValid())
        return value;

    const auto& parameter = (*this)[id];
    // Converting there and back clamps and snaps without touching the parameter.
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (value));
}

void Parameters::settleBetweenSteps()
{
    for (const auto& entry : entries)
    {
        if (auto& parameter = *entry.parameter; parameter.isDiscrete())
        {
            const auto shown = parameter.getValue();
            const auto step = parameter.convertTo0to1 (parameter.convertFrom0to1 (shown));

            // Parameters already on a step send the host no notification.
            if (shown != step)
                parameter.setValueNotifyingHost (step);
        }
    }
}

void Parameters::write (ParamId id, float value)
{
    if (! id.isValid() || ! std::isfinite (value))
        return;

    auto& parameter = (*this)[id];
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}
} // namespace brv
