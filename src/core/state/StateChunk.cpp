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
/** The framework's binary form of XML starts with this number, "VC2!" in little-endian order; the text's length, the
    UTF-8 text and a 0 follow. */
constexpr juce::uint32 magic = 0x21324356;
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
        if (! child.hasType (keys::text) && ! (isRoot && child.hasProperty (keys::abSlotIndex)))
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
        tree.appendChild (child->isTextElement() ? juce::ValueTree (keys::text, { { keys::text, child->getText() } })
                                                 : toTree (*child, parameters),
                          nullptr);

    return tree;
}

/** Writes text as the framework's XML writer does: the characters that it leaves alone as they are, the others as
    entities. Line breaks stay as they are in text and become references in attribute values. */
void writeEscaped (juce::OutputStream& out, const juce::String& text, bool inAttribute)
{
    static constexpr std::string_view plain = " .,;:-()_+=?!$#@[]/|*%~{}'\\";

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || (c < 128 && plain.find (static_cast<char> (c)) != plain.npos))
            out << static_cast<char> (c);
        else if (c == '&')
            out << "&amp;";
        else if (c == '"')
            out << "&quot;";
        else if (c == '>')
            out << "&gt;";
        else if (c == '<')
            out << "&lt;";
        else if ((c == '\n' || c == '\r') && ! inAttribute)
            out << static_cast<char> (c);
        else
            out << "&#" << static_cast<int> (c) << ';';
    }
}

/** The framework's single-line form of an element. Its own writer breaks on an element that follows text, since it
    writes that one as if on a line of its own, with line breaks that single-line output has none of. */
void writeElement (juce::OutputStream& out, const juce::ValueTree& tree)
{
    if (tree.hasType (keys::text))
    {
        writeEscaped (out, tree[keys::text], false);
        return;
    }

    out << '<' << tree.getType().toString();

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        out << ' ' << name.toString() << "=\"";
        writeEscaped (out, tree[name], true);
        out << '"';
    }

    if (tree.getNumChildren() == 0)
    {
        out << "/>";
        return;
    }

    out << '>';

    for (const auto& child : tree)
        writeElement (out, child);

    out << "</" << tree.getType().toString() << '>';
}
} // namespace

void writeChunk (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    writeElement (text, tree);

    juce::MemoryOutputStream out (destination, false);
    out.writeInt (static_cast<int> (magic));
    out.writeInt (static_cast<int> (text.getDataSize()));
    out.write (text.getData(), text.getDataSize());
    out.writeByte (0);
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
