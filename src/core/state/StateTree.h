#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The form that the live state, the A/B slots, the presets and the chunk share: a root "Parameters" with a "PARAM"
    child for each parameter, whose "value" is in the parameter's own units. */
namespace brv
{
namespace keys
{
inline const juce::Identifier root { "Parameters" }, param { "PARAM" }, id { "id" }, value { "value" };
inline const juce::Identifier abSlotIndex { "abSlotIndex" }, currentABSlot { "currentABSlot" };
inline const juce::Identifier autoGainDb { "autoGainDb" };
inline const juce::Identifier drumsLearnDb { "drumsLearnDb" }, drumsNoteHz { "drumsNoteHz" };
inline const juce::Identifier drumsPeakDb { "drumsPeakDb" }, drumsInitialized { "drumsInitialized" };

/** A foreign element's text, kept as a child of this type with the text as its property of the same name. No
    element can have this name. */
inline const juce::Identifier text { "#text" };
} // namespace keys

bool hasStateTreeParam (const juce::ValueTree&, const juce::String& paramId);
float getStateTreeParamValue (const juce::ValueTree&, const juce::String& paramId, float fallback);

/** Does nothing if the tree has no entry with that ID. */
void setStateTreeParamValue (juce::ValueTree&, const juce::String& paramId, float value);

void addStateTreeParamIfMissing (juce::ValueTree&, const juce::String& paramId, float value);
} // namespace brv
