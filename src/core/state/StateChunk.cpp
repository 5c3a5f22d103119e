#include "core/state/StateChunk.h"

#include "core/parameters/Parameters.h"
#include "core/state/StateTree.h"
#include "core/state/UiState.h"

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

/** The XML parser recurses, once for each level of nesting, so a chunk nested too deeply would overflow the stack.
    Measures the depth without recursing: a start tag goes a level down unless it closes itself, an end tag a level
    up; attribute values, comments, character data and processing instructions hold no tags. A document type could
    multiply elements through its entities. */
bool isSafeToParse (std::string_view text)
{
    constexpr int maxDepth = 128;
    int depth = 0;

    const auto skipPast = [&] (std::size_t& i, std::string_view end)
    {
        const auto found = text.find (end, i);
        i = found == text.npos ? text.size() : found + end.size() - 1;
    };

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '<')
            continue;

        const auto rest = text.substr (i);

        if (rest.starts_with ("<!--"))
        {
            skipPast (i, "-->");
        }
        else if (rest.starts_with ("<![CDATA["))
        {
            skipPast (i, "]]>");
        }
        else if (rest.starts_with ("<?"))
        {
            skipPast (i, "?>");
        }
        else if (rest.starts_with ("<!"))
        {
            return false;
        }
        else if (rest.starts_with ("</"))
        {
            --depth;
            skipPast (i, ">");
        }
        else
        {
            // Finds the end of the start tag, passing over a '>' inside a quoted attribute value.
            char quote = 0;

            while (++i < text.size() && (quote != 0 || text[i] != '>'))
                if (text[i] == '"' || text[i] == '\'')
                    quote = quote == 0 ? text[i] : (quote == text[i] ? 0 : quote);

            if (i < text.size() && text[i - 1] != '/' && ++depth > maxDepth)
                return false;
        }
    }

    return juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (text.size()));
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

    return toTree (*xml, parameters);
}
} // namespace brv
