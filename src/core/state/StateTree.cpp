/*
 * Finds, reads, changes and adds parameter entries by ID, with one lookup among the root's direct
 * children behind all four operations.
 */
#include "core/state/StateTree.h"

namespace brv
{
namespace
{
juce::ValueTree findParam (const juce::ValueTree& tree, const juce::String& paramId)
{
    return tree.getChildWithProperty (keys::id, paramId);
}
} // namespace

bool hasStateTreeParam (const juce::ValueTree& tree, const juce::String& paramId)
{
    return findParam (tree, paramId).isValid();
}

float getStateTreeParamValue (const juce::ValueTree& tree, const juce::String& paramId, float fallback)
{
    // An entry that isn't found is an invalid tree without properties, so the fallback comes back.
    return findParam (tree, paramId).getProperty (keys::value, fallback);
}

void setStateTreeParamValue (juce::ValueTree& tree, const juce::String& paramId, float value)
{
    if (auto param = findParam (tree, paramId); param.isValid())
        param.setProperty (keys::value, value, nullptr);
}

void addStateTreeParamIfMissing (juce::ValueTree& tree, const juce::String& paramId, float value)
{
    // An entry already there keeps its value, so a second call adds no duplicate.
    if (tree.isValid() && ! hasStateTreeParam (tree, paramId))
        tree.appendChild ({ keys::param, { { keys::id, paramId }, { keys::value, value } } }, nullptr);
}
} // namespace brv
