#include "core/state/StateChunk.h"

#include "core/parameters/Parameters.h"
#include "core/state/StateTree.h"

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

/** The XML parser recurses, so deep nesting would overflow the stack. It goes a level down only at a '>' with no '/'
    before it, of which a real chunk has seven. A document type could multiply them through its entities. */
bool isSafeToParse (std::string_view text)
{
    constexpr int maxTagsWithContent = 128;
    int tagsWithContent = 0;

    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == '>' && text[i - 1] != '/')
            ++tagsWithContent;

    return tagsWithContent <= maxTagsWithContent && text.find ("<!DOCTYPE") == text.npos
           && juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (text.size()));
}

bool isFinite (const juce::String& number)
{
    return std::isfinite (number.getFloatValue());
}

/** Unlike ValueTree::fromXml this decodes no binary attribute, which could claim any size. */
juce::ValueTree toTree (const juce::XmlElement& xml, const Parameters& parameters)
{
    juce::ValueTree tree (xml.getTagName());

    // A property that is left out reads as its default.
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        if (isFinite (xml.getAttributeValue (i)))
            tree.setProperty (xml.getAttributeName (i), xml.getAttributeValue (i), nullptr);

    if (const auto id = ParamId::fromText (tree[keys::id]); id.isValid() && ! tree.hasProperty (keys::value))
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

    return toTree (*xml, parameters);
}
} // namespace brv
