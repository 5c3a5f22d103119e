#include "core/state/StrictUtf8.h"
#include "core/state/XmlNesting.h"
#include "support/runner/Settings.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

#include <thread>

namespace brv::test
{
namespace
{
using Bytes = std::string;

Bytes bytesOf (const juce::MemoryBlock& block)
{
    return { static_cast<const char*> (block.getData()), block.getSize() };
}

Bytes wrapped (const Bytes& xml)
{
    juce::MemoryOutputStream out;
    out << "VC2!";
    out.writeInt (static_cast<int> (xml.size()));
    out.write (xml.data(), xml.size());
    out.writeByte (0);
    return bytesOf (out.getMemoryBlock());
}

/** Bytes above ASCII that decoders read in different ways when they are not strict UTF-8: valid sequences, lead bytes
    alone, sequences cut short, overlong forms, surrogates, codes above U+10FFFF and stray continuation bytes. */
const std::array nonAscii { "\xc3\xa9",
                            "\xe2\x82\xac",
                            "\xf0\x9f\x8e\xb5",
                            "\xc3",
                            "\xc9",
                            "\xe9",
                            "\xf0",
                            "\xe2\x82",
                            "\xf0\x9f\x8e",
                            "\xc0\xbc",
                            "\xe0\x80\xbc",
                            "\xed\xa0\x80",
                            "\xf4\x90\x80\x80",
                            "\xf8\x88\x80\x80",
                            "\x80",
                            "\xbf" };

/** Damages a chunk in the ways that a broken disk, a confused host or a crafted project would. The mutations of the
    text keep the header right, so that they reach the parser. */
class Mutator
{
public:
    Mutator (std::vector<Bytes> chunksToUse, int seed) : chunks (std::move (chunksToUse)), random (seed) {}

    Bytes next()
    {
        auto chunk = chunks[pick (chunks.size())];
        auto text = chunk.substr (8, chunk.size() - 9);

        switch (random.nextInt (8))
        {
            case 0:
                flipBits (chunk);
                return chunk;
            case 1:
                return chunk.substr (0, pick (chunk.size()));
            case 2:
                chunk.replace (4, 4, randomBytes (4));
                return chunk;
            case 3:
                splice (text);
                break;
            case 4:
                replaceNumbers (text);
                break;
            case 5:
                nest (text);
                break;
            case 6:
                insertNonAscii (text);
                break;
            default:
                flipBits (text);
                break;
        }

        return wrapped (text);
    }

private:
    std::size_t pick (std::size_t count)
    {
        return static_cast<std::size_t> (random.nextInt (static_cast<int> (count)));
    }

    Bytes randomBytes (int count)
    {
        Bytes bytes;

        for (int i = 0; i < count; ++i)
            bytes += static_cast<char> (random.nextInt (256));

        return bytes;
    }

    void flipBits (Bytes& bytes)
    {
        for (int flips = 1 + random.nextInt (8); --flips >= 0;)
            bytes[pick (bytes.size())] ^= static_cast<char> (1 << random.nextInt (8));
    }

    /** Moves a piece of one chunk's text into another's, where it may cut a tag or an attribute in two. */
    void splice (Bytes& text)
    {
        const auto& donor = chunks[pick (chunks.size())];
        const auto from = pick (donor.size());
        const auto piece = donor.substr (from, pick (std::min<std::size_t> (donor.size() - from, 4096) + 1));
        const auto at = pick (text.size());
        text.replace (at, random.nextBool() ? pick (text.size() - at) : 0, piece);
    }

    void replaceNumbers (Bytes& text)
    {
        static const std::array extremes { "nan",   "-nan",  "inf",     "-inf",  "1e39",
                                           "-1e39", "1e308", "-3.4e38", "1e-45", "99999999999999999999",
                                           "",      "0x7f",  "--1",     "1e",    "\xc3" };

        for (int replacements = 1 + random.nextInt (40); --replacements >= 0;)
        {
            const auto quote = text.find ("=\"", pick (text.size()));

            if (quote == text.npos)
                continue;

            const auto end = text.find ('"', quote + 2);
            text.replace (quote + 2, end == text.npos ? 0 : end - quote - 2, extremes[pick (extremes.size())]);
        }
    }

    /** Mostly just before a character that means something to the parser, where a lead byte may hide it. */
    void insertNonAscii (Bytes& text)
    {
        for (int insertions = 1 + random.nextInt (4); --insertions >= 0;)
        {
            auto at = pick (text.size());
            at = random.nextInt (4) == 0 ? at : std::min (text.find_first_of ("<>\"'=&;]-?/", at), text.size());
            text.insert (at, nonAscii[pick (nonAscii.size())]);
        }
    }

    void nest (Bytes& text)
    {
        const auto levels = 1 << random.nextInt (17);
        const auto at = text.find ('>', text.find ("<Parameters"));
        const auto opening = juce::String::repeatedString ("<Parameters>", levels).toStdString();
        const auto closing =
            random.nextBool() ? juce::String::repeatedString ("</Parameters>", levels).toStdString() : Bytes {};
        text.insert (std::min (at + 1, text.size()), opening + closing);
    }

    std::vector<Bytes> chunks;
    juce::Random random;
};

/** A small chunk with every key that a load reads, and both slots. */
Bytes smallChunk()
{
    return wrapped (R"(<?xml version="1.0" encoding="UTF-8"?> <Parameters currentABSlot="1" autoGainDb="-2.5" )"
                    R"(lastView="3" lastFafoTab="1" wowActive="1" wowSaved_warmth="0.25" wowSaved_wFilt="2" )"
                    R"(wowSaved_on="1" drumsLearnDb="-12" drumsNoteHz="180" drumsPeakDb="-3" drumsInitialized="1">)"
                    R"(<PARAM id="auto_gain" value="1"/><PARAM id="output_gain" value="-4.5"/>)"
                    R"(<PARAM id="band1_spectral" value="1"/><PARAM id="band1_specthresh" value="-6"/>)"
                    R"(<PARAM id="band3_type" value="4"/><PARAM id="band3_gain" value="2.5"/>)"
                    R"(<Parameters abSlotIndex="0"><PARAM id="band2_freq" value="440"/></Parameters>)"
                    R"(<Parameters abSlotIndex="1"><PARAM id="mcomp_model" value="1"/></Parameters></Parameters>)");
}

/** Most of what a load may change, quicker to take than a saved chunk: the parameters, the live tree and its root's
    keys, the editor's state and what was handed to the audio thread. */
struct Glance
{
    explicit Glance (const BrimvaleAudioProcessor& processor) : liveTree (processor.apvts.state)
    {
        for (ParamId id { 0 }; id.index < numParameters; ++id.index)
            values.push_back (processor.parameters[id].getValue());

        const auto& root = processor.apvts.state;

        for (int i = 0; i < root.getNumProperties(); ++i)
            rootKeys.set (root.getPropertyName (i), root[root.getPropertyName (i)]);

        const auto& state = processor.state;
        fields = { static_cast<float> (state.currentABSlot.load()),
                   static_cast<float> (state.ui.lastView.load()),
                   static_cast<float> (state.ui.lastFafoTab.load()),
                   static_cast<float> (state.ui.wowActive.load()),
                   state.autoGain.autoGainRestoreDb,
                   static_cast<float> (state.autoGain.autoGainRestorePending),
                   processor.learnedDrum.drumNoteHz,
                   processor.learnedDrum.drumPeakDb };
        wow = state.ui.getWowSaved();
    }

    bool operator== (const Glance& other) const
    {
        // The same tree object, so a load that replaced it shows even when the values came out equal.
        return liveTree == other.liveTree && rootKeys == other.rootKeys && values == other.values
               && fields == other.fields && wow == other.wow;
    }

    juce::ValueTree liveTree;
    juce::NamedValueSet rootKeys;
    std::vector<float> values, fields;
    WowSavedSettings wow;
};

/** What a load could have left impossible: every parameter in its range and the editor's state on a reachable page. */
void expectSound (const BrimvaleAudioProcessor& processor)
{
    for (ParamId id { 0 }; id.index < numParameters; ++id.index)
    {
        const auto value = processor.parameters[id].getValue();
        ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << id.text() << " = " << value;
    }

    const auto& state = processor.state;
    const auto restoredDb = state.autoGain.autoGainRestoreDb.load();
    EXPECT_TRUE (restoredDb >= -24.0f && restoredDb <= 12.0f) << restoredDb;
    EXPECT_TRUE (state.currentABSlot == ABSlot::a || state.currentABSlot == ABSlot::b);
    EXPECT_TRUE (state.ui.lastFafoTab == FafoTab::pre || state.ui.lastFafoTab == FafoTab::post);

    const auto wow = state.ui.getWowSaved();
    EXPECT_TRUE (std::isfinite (wow.warmth + wow.edge + wow.wThd + wow.eThd + wow.balance));

    const auto& drum = processor.learnedDrum;
    EXPECT_TRUE (std::isfinite (drum.drumTriggerGain + drum.drumNoteHz + drum.drumPeakDb));
}
} // namespace

TEST (StateChunk, ADamagedOneLoadsSoundlyOrChangesNothing)
{
    BrimvaleAudioProcessor source, processor;
    randomiseSettings (source, 11);
    source.storeABSlot (ABSlot::a);
    randomiseSettings (source, 12);
    source.storeABSlot (ABSlot::b);
    source.state.autoGain.autoGainValid = true;

    // The small chunk loads far faster, so most rounds start from it.
    std::vector<Bytes> originals (8, smallChunk());
    originals.front() = bytesOf (saveChunk (source));
    Mutator mutator (originals, 2026);
    processor.prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    int loaded = 0, refused = 0;

    for (int round = 0; round < 2500; ++round)
    {
        const auto chunk = mutator.next();
        const auto counter = processor.state.stateChangeCounter.load();

        // Saving the whole state takes longer than most loads, so only some rounds compare all of it, slots included.
        const auto wholeCheck = round % 25 == 0;
        const auto before = Glance (processor);
        const auto savedBefore = wholeCheck ? saveChunk (processor) : juce::MemoryBlock {};

        processor.setStateInformation (chunk.data(), static_cast<int> (chunk.size()));

        if (processor.state.stateChangeCounter == counter)
        {
            ++refused;
            ASSERT_TRUE (Glance (processor) == before) << "round " << round;
            ASSERT_TRUE (! wholeCheck || saveChunk (processor) == savedBefore) << "round " << round;
            continue;
        }

        ++loaded;
        ASSERT_NO_FATAL_FAILURE (expectSound (processor)) << "round " << round;

        // Now and then the loaded settings play, as a host would play them.
        if (loaded % 25 == 0)
        {
            auto block = noise (0.5, 256);
            processor.processBlock (block, midi);
            ASSERT_TRUE (isFinite (block)) << "round " << round;
        }
    }

    // Both outcomes must have been tried often for the test to mean anything.
    EXPECT_GT (loaded, 300);
    EXPECT_GT (refused, 300);
}

TEST (StateChunk, TheSaveOfADamagedOneThatLoadsLoadsAlikeAndSavesTheSameBytes)
{
    BrimvaleAudioProcessor source, processor, reloaded;
    randomiseSettings (source, 14);
    source.storeABSlot (ABSlot::a);
    source.storeABSlot (ABSlot::b);

    std::vector<Bytes> originals (8, smallChunk());
    originals.front() = bytesOf (saveChunk (source));
    Mutator mutator (originals, 2027);
    int loaded = 0;

    for (int round = 0; round < 2000; ++round)
    {
        const auto chunk = mutator.next();
        const auto counter = processor.state.stateChangeCounter.load();
        processor.setStateInformation (chunk.data(), static_cast<int> (chunk.size()));

        if (processor.state.stateChangeCounter == counter)
            continue;

        ++loaded;
        const auto saved = saveChunk (processor);
        const auto reloadedCounter = reloaded.state.stateChangeCounter.load();
        loadChunk (reloaded, saved);
        ASSERT_EQ (reloaded.state.stateChangeCounter, reloadedCounter + 1) << "round " << round;
        ASSERT_EQ (settingsOf (reloaded), settingsOf (processor)) << "round " << round;
        ASSERT_TRUE (saveChunk (reloaded) == saved) << "round " << round;
    }

    EXPECT_GT (loaded, 300);
}

TEST (StateChunk, TheNestingReadBeforeParsingIsTheParsersOwn)
{
    // Pieces of markup that change how what follows them is read, dropped into a text that uses them all.
    static const std::array markup { "&",     ";",  "&#x", "&#1", "&amp;",     "&Lt;", "&#233;", "<!--", "-->",
                                     "<!-->", "<?", "?>",  "<?>", "<![CDATA[", "]]>",  "'",      "\"",   "=",
                                     " ",     "<",  ">",   "/>",  "<a>",       "</a>", "<b c='", "</" };
    std::vector<const char*> pieces (markup.begin(), markup.end());
    pieces.insert (pieces.end(), nonAscii.begin(), nonAscii.end());
    const std::string base =
        "<?xml version=\"1.0\"?> <!-- c --> <Parameters x=\"1 &amp; &#x41;\" y='>'><PARAM id=\"a\" "
        "value=\"1\"/><Fx>t &lt; <![CDATA[<a>]]><!-- <a> --><e/>u</Fx><a><a/></a></Parameters>";

    const auto repeated = [] (const char* piece, int times)
    { return juce::String::repeatedString (piece, times).toStdString(); };

    const auto depthOf = [] (const juce::XmlElement& xml, const auto& self) -> int
    {
        int deepest = 0;

        for (const auto* child : xml.getChildIterator())
            if (! child->isTextElement())
                deepest = std::max (deepest, self (*child, self));

        return 1 + deepest;
    };

    juce::Random random (77);
    int measured = 0;

    for (int round = 0; round < 20'000; ++round)
    {
        auto text = base;
        const auto levels = random.nextInt (200);
        text.insert (text.find ("</Parameters>"), repeated ("</a>", levels));
        text.insert (text.find ("<Fx>"), repeated ("<a>", levels));

        for (int n = 1 + random.nextInt (4); --n >= 0;)
            text.insert (static_cast<std::size_t> (random.nextInt (static_cast<int> (text.size()))),
                         pieces[static_cast<std::size_t> (random.nextInt (static_cast<int> (pieces.size())))]);

        // A depth of 200 or so is parsed safely, so the parser can tell whether the reading came out too shallow.
        // What is not strict UTF-8 is refused before it is read.
        if (! isStrictUtf8 (text))
            continue;

        if (const auto depth = xmlNestingDepth (text))
        {
            const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
            ASSERT_NE (xml, nullptr) << text;
            ASSERT_EQ (depthOf (*xml, depthOf), *depth) << text;
            ++measured;
        }
    }

    EXPECT_GT (measured, 2'000);
}

TEST (PluginState, AHostThreadMaySaveAndLoadWhileTheEditorSwitchesSlots)
{
    BrimvaleAudioProcessor processor, reloaded;
    randomiseSettings (processor, 13);
    processor.prepareToPlay (48000.0, 512);
    const auto project = saveChunk (processor);

    std::atomic<bool> hostDone { false };
    std::thread host (
        [&]
        {
            for (int round = 0; round < 40; ++round)
            {
                loadChunk (processor, project);
                saveChunk (processor);
            }

            hostDone = true;
        });

    for (int round = 0; ! hostDone; ++round)
    {
        const auto slot = ABSlot { round % 2 };
        processor.storeABSlot (slot);
        processor.copyABSlot (slot, otherSlot (slot));
        processor.recallABSlot (otherSlot (slot));
        processor.state.ui.lastView = View { round % 5 };
        processor.state.ui.setWowSaved ({ .warmth = static_cast<float> (round) });
    }

    host.join();

    // Whatever interleaving took place, the project still saves and loads whole.
    loadChunk (reloaded, saveChunk (processor));
    EXPECT_EQ (reloaded.state.stateChangeCounter, 1);
    EXPECT_EQ (settingsOf (reloaded), settingsOf (processor));

    for (const auto slot : { ABSlot::a, ABSlot::b })
        EXPECT_TRUE (reloaded.state.getSlot (slot).isEquivalentTo (processor.state.getSlot (slot)));
}
} // namespace brv::test
