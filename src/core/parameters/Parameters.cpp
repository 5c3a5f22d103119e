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
        entry = { apvts.getRawParameterValue (id), parameter,
                  parameter->convertFrom0to1 (parameter->getDefaultValue()) };
    }
}

float Parameters::legalValue (ParamId id, float value) const
{
    if (! id.isValid())
        return value;

    const auto& parameter = (*this)[id];
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (value));
}

void Parameters::write (ParamId id, float value)
{
    if (! id.isValid() || ! std::isfinite (value))
        return;

    auto& parameter = (*this)[id];
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}
} // namespace brv
