#include "core/state/StateChunk.h"

#include "core/parameters/Parameters.h"
#include "core/state/StateTree.h"
#include "core/state/StrictUtf8.h"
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
    stored, so it may nest one level less than a chunk, or a project could be saved that no longer loads. A slot sits
    at that level already. */
constexpr int deepestChunk = 128, deepestTree = deepestChunk - 1;

bool isSafeToParse (std::string_view text)
{
    if (text.size() > largestChunkBytes || ! isStrictUtf8 (text))
        return false;

    const auto depth = xmlNestingDepth (text);
    return depth.has_value() && *depth <= deepestChunk;
}

bool isSlot (const juce::ValueTree& child)
{
    return child.hasProperty (keys::abSlotIndex);
}

/** Levels of elements, the tree's own included, leaving out the slots at the root if asked to. */
int depthOf (const juce::ValueTree& tree, bool withSlots, bool isRoot = true)
{
    int deepestChild = 0;

    for (const auto& child : tree)
        if (! child.hasType (keys::text) && (withSlots || ! isRoot || ! isSlot (child)))
            deepestChild = std::max (deepestChild, depthOf (child, withSlots, false));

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

    // Text in pieces, from character data say, is written as one run, which the parser leaves out if it is only
    // white space. Taken so here, the text saves again as it loads.
    juce::String run;

    const auto endRun = [&]
    {
        if (run.containsNonWhitespaceChars())
            tree.appendChild (juce::ValueTree (keys::text, { { keys::text, run } }), nullptr);

        run.clear();
    };

    for (const auto* child : xml.getChildIterator())
    {
        if (child->isTextElement())
        {
            run += child->getText();
            continue;
        }

        endRun();
        tree.appendChild (toTree (*child, parameters), nullptr);
    }

    endRun();
    return tree;
}

/** Writes text as the framework's XML writer does: the characters that it leaves alone as they are, the others as
    entities. A line feed stays as it is in text and becomes a reference in attribute values; a carriage return is
    always a reference, since the parser reads one in text as a line feed. */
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
        else if (c == '\n' && ! inAttribute)
            out << static_cast<char> (c);
        else
            out << "&#" << static_cast<int> (c) << ';';
    }
}

/** The framework's single-line form of an element, with the slots at its root or without them. Its own writer breaks
    on an element that follows text, since it writes that one as if on a line of its own, with line breaks that
    single-line output has none of. */
void writeElement (juce::OutputStream& out, const juce::ValueTree& tree, bool withRootSlots = true)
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
        if (withRootSlots || ! isSlot (child))
            writeElement (out, child);

    out << "</" << tree.getType().toString() << '>';
}

/** Counts what a writer writes, to measure a tree without keeping its text. */
class ByteCounter final : public juce::OutputStream
{
public:
    void flush() override {}
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return bytes; }

    bool write (const void*, std::size_t count) override
    {
        bytes += static_cast<juce::int64> (count);
        return true;
    }

private:
    juce::int64 bytes = 0;
};

/** A float widened to double is written in at most 23 characters, "-1.4012984643248171e-45" say. */
constexpr juce::int64 longestNumberBytes = 24;

/** What a tree may come to hold besides what it was loaded with: an entry for each parameter that it lacks, and the
    keys that the processor sets on its root. */
juce::int64 addedEntriesBytes()
{
    static const auto bytes = []
    {
        int longestId = 0;

        for (ParamId id { 0 }; id.index < numParameters; ++id.index)
            longestId = std::max (longestId, id.text().length());

        const auto entryBytes = std::string_view (R"(<PARAM id="" value=""/>)").size() + longestId + longestNumberBytes;
        constexpr juce::int64 rootKeysBytes = 1024;
        return numParameters * static_cast<juce::int64> (entryBytes) + rootKeysBytes;
    }();

    return bytes;
}

/** The most that the tree can take in a later save, whatever values the parameters come to have: each entry of a
    parameter at its longest, and the entries and keys that it may gain. */
juce::int64 savedBytesAtMost (const juce::ValueTree& tree, bool withRootSlots)
{
    ByteCounter counter;
    writeElement (counter, tree, withRootSlots);
    auto bytes = counter.getPosition() + addedEntriesBytes();

    for (const auto& child : tree)
        if ((withRootSlots || ! isSlot (child)) && ParamId::fromText (child[keys::id]).isValid())
            bytes += longestNumberBytes;

    return bytes;
}

/** A save holds the live tree and both slots, each of which may since have been stored from the live tree or copied
    from the other slot. So that every save loads again, neither the live tree nor a slot may nest more deeply than
    a slot can, or take more than a quarter of the largest chunk. */
constexpr juce::int64 largestTreeBytes = static_cast<juce::int64> (largestChunkBytes / 4);

bool fitsEveryLaterSave (const juce::ValueTree& root)
{
    const auto fits = [] (const juce::ValueTree& tree, bool isLiveTree) {
        return depthOf (tree, ! isLiveTree) <= deepestTree && savedBytesAtMost (tree, ! isLiveTree) <= largestTreeBytes;
    };

    return fits (root, true)
           && std::all_of (root.begin(), root.end(),
                           [&] (const auto& child) { return ! isSlot (child) || fits (child, false); });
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
    return fitsEveryLaterSave (tree) ? tree : juce::ValueTree {};
}
} // namespace brv
