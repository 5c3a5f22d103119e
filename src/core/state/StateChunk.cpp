#include "core/state/StateChunk.h"

#include "core/parameters/Parameters.h"
#include "core/state/StateTree.h"
#include "core/state/UiState.h"
#include "core/state/XmlNesting.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
namespace
{
constexpr int headerBytes = 8;

/** The text that the framework would parse: as long as the header says, cut to the data and to its first 0 byte. */
std::string_view textOf (const char* chunk, int sizeInBytes)
{
    const auto stated = static_cast<int> (juce::ByteOrder::littleEndianInt (chunk + 4));
    const auto length = std::clamp (stated, 0, sizeInBytes - headerBytes);
    const std::string_view text (chunk + headerBytes, static_cast<std::size_t> (length));
    return text.substr (0, text.find ('\0'));
}

/** The parser recurses once for each level of nesting, and so does everything that copies or frees the tree, so a
    chunk nested more deeply could overflow the stack. The live tree goes into a slot a level down whenever it is
    stored, so it may nest one level less than a chunk, or a project could be saved that no longer loads. */
constexpr int deepestChunk = 128, deepestLiveTree = deepestChunk - 1;

bool isSafeToParse (std::string_view text)
{
    const auto depth = xmlNestingDepth (text);
    return depth.has_value() && *depth <= deepestChunk
           && juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (text.size()));
}

/** Levels of elements, the tree's own included, leaving out the slots at the root. */
int depthOf (const juce::ValueTree& tree, bool isRoot = true)
{
    int deepestChild = 0;

    for (const auto& child : tree)
        if (! (isRoot && child.hasProperty (keys::abSlotIndex)))
            deepestChild = std::max (deepestChild, depthOf (child, false));

    return 1 + deepestChild;
}

/** The attributes that loading reads as numbers: a parameter's value and the root's own keys. Only these are judged;
    any other attribute is kept as it stands, whatever its text. */
bool isReadAsNumber (const juce::Identifier& name, bool namesAParameter)
{
    if (name == keys::value)
        return namesAParameter;

    for (const auto& key : { keys::abSlotIndex, keys::currentABSlot, keys::autoGainDb, keys::drumsLearnDb,
                             keys::drumsNoteHz, keys::drumsPeakDb, keys::drumsInitialized })
        if (name == key)
            return true;

    return UiState::isOwnKey (name);
}

/** Unlike ValueTree::fromXml this decodes no binary attribute, which could claim any size. */
juce::ValueTree toTree (const juce::XmlElement& xml, const Parameters& parameters)
{
    juce::ValueTree tree (xml.getTagName());
    const auto id = ParamId::fromText (xml.getStringAttribute (keys::id));

    // A number that is not finite is left out, and so reads as its default.
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        if (const juce::Identifier name (xml.getAttributeName (i));
            ! isReadAsNumber (name, id.isValid()) || std::isfinite (xml.getAttributeValue (i).getFloatValue()))
            tree.setProperty (name, xml.getAttributeValue (i), nullptr);

    if (id.isValid() && ! tree.hasProperty (keys::value))
        tree.setProperty (keys::value, parameters.defaultValue (id), nullptr);

    for (const auto* child : xml.getChildIterator())
        if (! child->isTextElement())
            tree.appendChild (toTree (*child, parameters), nullptr);

    return tree;
}
} // namespace

void writeChunk (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), destination);
}

juce::ValueTree readChunk (const void* data, int sizeInBytes, const Parameters& parameters)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return {};

    if (! isSafeToParse (textOf (static_cast<const char*> (data), sizeInBytes)))
        return {};

    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || xml->getTagName() != keys::root.toString())
        return {};

    auto tree = toTree (*xml, parameters);
    return depthOf (tree) <= deepestLiveTree ? tree : juce::ValueTree {};
}
} // namespace brv
