/*
 * Saves plug-in instances to binary chunks, loads chunks into others, and compares settings,
 * slots, view state and saved bytes. Tests with hand-made input build XML text, wrap it with
 * chunkOf, load it, and then read either the parameters or the XML that savedXml takes from a new
 * save. stateChangeCounter tells whether a load was taken: on a new processor it stays 0 after a
 * refused chunk and reads 1 after one accepted chunk. The live tree and the slots share one chunk,
 * so the order of storing, changing, loading and recalling is what tells them apart.
 */
#include "core/state/StateChunk.h"
#include "core/state/StateTree.h"
#include "support/runner/Deadline.h"
#include "support/runner/Settings.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
// The chunk is four bytes of magic, a little-endian length, the text and a closing zero.
// "<Other/>", with 8 characters, makes 17 bytes and states a length of 8, which leaves the zero
// out. statedLength replaces only that number and not the bytes after it, so a test can make the
// two disagree.
juce::MemoryBlock chunkOf (const std::string& xml, std::optional<int> statedLength = {}, const char* magic = "VC2!")
{
    juce::MemoryOutputStream out;
    out << magic;
    out.writeInt (statedLength.value_or (static_cast<int> (xml.size())));
    out.write (xml.c_str(), xml.size() + 1);
    return out.getMemoryBlock();
}

// IDs and values go in unescaped, so neither may hold an apostrophe, '<' or '&'. The map holds
// each ID once and hands the entries out sorted by ID, whatever order the caller lists them in.
std::string entries (const std::map<std::string, std::string>& values)
{
    std::string xml;

    for (const auto& [id, value] : values)
        xml += "<PARAM id='" + id + "' value='" + value + "'/>";

    return xml;
}

std::string repeated (const char* text, int times)
{
    return juce::String::repeatedString (text, times).toStdString();
}

// Makes a new save on each call, so the result shows what would be written now and not what was
// loaded before. The 8 bytes skipped are the magic and the length, and the zero at the chunk's end
// closes the string.
std::unique_ptr<juce::XmlElement> savedXml (BrimvaleAudioProcessor& processor)
{
    const auto chunk = saveChunk (processor);
    return juce::parseXML (juce::String::fromUTF8 (chunk.begin() + 8));
}
} // namespace

TEST (StateChunk, CarriesEverythingIntoASecondInstance)
{
    BrimvaleAudioProcessor source, target;
    const WowSavedSettings wow { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1, 4, 2, 1, true, true };

    randomiseSettings (source, 1);
    const auto slotA = settingsOf (source);
    source.storeABSlot (ABSlot::a);
    randomiseSettings (source, 2);
    const auto slotB = settingsOf (source);
    source.storeABSlot (ABSlot::b);
    source.recallABSlot (ABSlot::b);
    // A third set of live settings, made after the recall of slot B, keeps the live state and the
    // two slots all different. A load that mixed up two of them would fail one of the comparisons
    // below.
    randomiseSettings (source, 3);
    source.state.ui.lastView = View::fafo;
    source.state.ui.lastFafoTab = FafoTab::post;
    source.state.ui.wowActive = true;
    source.state.ui.setWowSaved (wow);

    // Markup characters, both kinds of quote, a tab, a line break and a two-byte character force
    // the writer to escape and encode. A slip there shows up against the framework's bytes or in
    // the second save.
    source.state.setProperty ("note", juce::String::fromUTF8 ("<a & \"b\">\t\xc3\xa9\r\n'c'"));

    // The same bytes as the framework's own binary XML form.
    const auto chunk = saveChunk (source);
    juce::MemoryBlock framework;
    juce::AudioProcessor::copyXmlToBinary (*savedXml (source), framework);
    EXPECT_EQ (chunk, framework);
    EXPECT_TRUE (chunk.toString().startsWith ("VC2!"));
    // The 9 bytes that the stated length leaves out are 4 of magic, 4 of length and the closing
    // zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (chunk.begin() + 4), chunk.getSize() - 9);

    loadChunk (target, chunk);
    EXPECT_EQ (settingsOf (target), settingsOf (source));
    EXPECT_EQ (target.state.currentABSlot, ABSlot::b);
    EXPECT_EQ (target.state.ui.lastView, View::fafo);
    EXPECT_EQ (target.state.ui.lastFafoTab, FafoTab::post);
    EXPECT_TRUE (target.state.ui.wowActive);
    EXPECT_EQ (target.state.ui.getWowSaved(), wow);
    EXPECT_EQ (target.state.stateChangeCounter, 1);
    EXPECT_EQ (saveChunk (target), chunk);

    // The recalls come last because each one overwrites the live settings, which had to be
    // compared with the source first.
    target.recallABSlot (ABSlot::a);
    EXPECT_EQ (settingsOf (target), slotA);
    target.recallABSlot (ABSlot::b);
    EXPECT_EQ (settingsOf (target), slotB);
}

// A refusal has to be complete. A chunk that was applied in part before the fault was found would
// change the next save or the counter, and both are checked after every case.
TEST (StateChunk, ABrokenOneChangesNothing)
{
    const auto valid = "<Parameters lastView='2'>" + entries ({ { "output_gain", "6" } }) + "</Parameters>";

    // Cutting 13 characters takes off exactly "</Parameters>". Counted with the root, 128 nested
    // <a> make 129 levels and 127 make 128. The second tree is refused as well, because storing it
    // in a slot would push it one level down, to 129.
    std::vector<std::pair<std::string, juce::MemoryBlock>> cases = {
        { "empty", {} },
        { "only the magic", { "VC2!", 4 } },
        { "wrong magic", chunkOf (valid, {}, "VC3!") },
        { "zero length", chunkOf (valid, 0) },
        { "negative length", chunkOf (valid, -5) },
        { "cut short", chunkOf (valid.substr (0, valid.size() - 13)) },
        { "not XML", chunkOf ("hello") },
        { "not UTF-8", chunkOf ("<Parameters a='\xff\xfe'/>") },
        { "another root", chunkOf ("<Other/>") },
        { "deep", chunkOf ("<Parameters>" + repeated ("<a>", 200'000) + repeated ("</a>", 200'000) + "</Parameters>") },
        { "deep behind quotes", chunkOf ("<Parameters>" + repeated ("<a x='/></a><b '>", 200'000)) },
        { "entities", chunkOf ("<!DOCTYPE d [<!ENTITY e '<a>&e;</a>'>]><Parameters>&e;</Parameters>") },
        { "a well-formed tree too deep",
          chunkOf ("<Parameters>" + repeated ("<a>", 128) + repeated ("</a>", 128) + "</Parameters>") },
        { "a live tree too deep for a slot",
          chunkOf ("<Parameters>" + repeated ("<a>", 127) + repeated ("</a>", 127) + "</Parameters>") },
        { "an instruction before text, on which the parser goes round for ever",
          chunkOf ("<Parameters><?x?>text</Parameters>") },
        { "far larger than any the plug-in writes, though it parses to little",
          chunkOf ("<Parameters><!--" + std::string (largestChunkBytes, '-') + "--></Parameters>") },
        { "a foreign attribute that is not UTF-8", chunkOf ("<Parameters><Fx a='\xe9x\x80'/></Parameters>") },
    };

    // The parser steps over as many bytes as a lead byte announces, whatever they are, so a lead byte hides the
    // character after it from the parser while a reader byte by byte still sees it.
    for (const auto& [name, xml] : std::initializer_list<std::pair<const char*, std::string>> {
             { "lead bytes that hide end tags", "<Parameters>" + repeated ("<a>\xe9</a>", 30'000) + "</Parameters>" },
             { "a lead byte that hides a comment",
               "<Parameters>\xc9<!--" + repeated ("<a>", 30'000) + "--></Parameters>" },
             { "a lead byte that hides character data",
               "<Parameters>\xc9<![CDATA[" + repeated ("<a>", 30'000) + "]]></Parameters>" },
             { "a lead byte that hides a quote", "<Parameters a='\xc9' b='" + repeated ("<a>", 30'000) + "'/>" },
             { "a lead byte that hides a quote, shallow",
               "<Parameters a=\"\xc3\" b=\"><a><a><a></a></a></a>\"/></Parameters>" },
             { "a lead byte before an instruction in an attribute, on which the parser goes round for ever",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters>\xc3<x a=\"<?p?>t\"/></Parameters>" },
             { "a slot nested too deeply behind lead bytes",
               "<Parameters><Parameters abSlotIndex='0'>" + repeated ("<a>\xe9</a>", 300) + "\xc9<!--"
                   + repeated ("</a>", 300) + "--></Parameters></Parameters>" },
         })
        cases.push_back ({ name, chunkOf (xml) });

    // The parser takes a reference up to the next ';' wherever it lies, and a number's reference past the character
    // after its digits, and looks for the end of a comment or an instruction only after its whole opening. Each of
    // these hides the nesting that follows from a reader that does otherwise.
    for (const auto* hiding :
         { "<Parameters a='&'; b='>", "<Parameters>&x<!--;", "<Parameters>&x<![CDATA[;", "<Parameters>&x<?;",
           "<Parameters a='&#x' b='>", "<Parameters><!--> <x a=' -->", "<Parameters><?> <x a=' ?>" })
        cases.push_back ({ hiding, chunkOf (hiding + repeated ("<a>", 30'000)) });

    BrimvaleAudioProcessor processor;
    randomiseSettings (processor, 4);
    processor.storeABSlot (ABSlot::b);
    // All cases run against this one processor and this one save, so the live settings and slot B
    // must outlast the whole list. A case that slipped through would make the later ones fail too.
    const auto before = saveChunk (processor);

    for (const auto& [name, chunk] : cases)
    {
        {
            // On some of these texts the parser would never return, and then no check after the
            // call would be reached. The inner block ends the deadline once the load is back, so
            // the save made for the comparison is not timed.
            const Deadline deadline (std::chrono::seconds (10), name);
            loadChunk (processor, chunk);
        }

        EXPECT_TRUE (saveChunk (processor) == before) << name;
        EXPECT_EQ (processor.state.stateChangeCounter, 0) << name;
    }

    // The header claims about a gigabyte for 73 characters of text. This load also proves that the
    // text itself is good, so the cases above that reuse it are refused for their magic, their
    // length or their missing end tag alone.
    loadChunk (processor, chunkOf (valid, 1 << 30));
    EXPECT_NEAR (processor.parameters.get (ids::output_gain), 6.0f, 1.0e-4f) << "a length past the data is cut to it";
}

TEST (StateChunk, ImpossibleNumbersLoadAsDefaults)
{
    const auto bad = entries ({ { "band2_freq", "nan" }, { "mgate_hold", "inf" }, { "mcomp_mix", "-1e99" } });
    BrimvaleAudioProcessor processor;
    // Random settings come first, so a default found after the load was put there by the load and
    // was not simply left in place.
    randomiseSettings (processor, 5);

    // Only index 1 fills a slot, with the same bad entries as the live tree. Index 0 stands on an
    // element of another type and index 2 lies past slots a and b, so slot A must stay invalid.
    loadChunk (processor,
               chunkOf ("<Parameters currentABSlot='7' lastFafoTab='-3' drumsNoteHz='nan' autoGainDb='nan' "
                        "wowSaved_edge='inf' base64:x='-1.AAAA'>text"
                        + bad + "<Parameters abSlotIndex='1' drumsPeakDb='inf'>" + bad
                        + "</Parameters><Other abSlotIndex='0'/><Parameters abSlotIndex='2'/></Parameters>"));

    EXPECT_EQ (processor.state.currentABSlot, ABSlot::a);
    EXPECT_EQ (processor.state.ui.lastFafoTab, FafoTab::pre);
    EXPECT_FALSE (processor.state.autoGain.autoGainRestorePending);
    EXPECT_FALSE (processor.state.getSlot (ABSlot::a).isValid());

    // The recall at the end of the first pass makes slot B the live state, and the second pass
    // repeats the same checks on it. Parameters that the chunk does not mention must stand at
    // their defaults as well.
    for (const auto* where : { "live", "slot B" })
    {
        for (ParamId id { 0 }; id.index < numParameters; ++id.index)
            EXPECT_EQ (*processor.apvts.getRawParameterValue (id.text()), processor.parameters.defaultValue (id))
                << id.text() << ", " << where;

        // The quotes belong to the search, so only a value that is nan or inf as a whole counts,
        // not a longer word with those letters in it.
        const auto text = savedXml (processor)->toString();
        EXPECT_FALSE (text.contains ("\"nan\"") || text.contains ("\"inf\"")) << where;
        processor.recallABSlot (ABSlot::b);
    }
}

TEST (StateChunk, KeepsSlotsThatItLacksAndEntriesThatItDoesNotKnow)
{
    BrimvaleAudioProcessor processor;
    randomiseSettings (processor, 6);
    const auto stored = settingsOf (processor);
    processor.storeABSlot (ABSlot::b);

    // Texts that merely begin like "nan" or "inf" are no numbers, and are kept as they stand.
    loadChunk (processor, chunkOf ("<Parameters note='infinite loop'>"
                                   + entries ({ { "from_the_future", "3" }, { "nanny", "1" }, { "info_level", "inf" } })
                                   + "</Parameters>"));
    const auto saved = savedXml (processor);
    EXPECT_EQ (saved->getStringAttribute ("note"), "infinite loop");

    // The values are compared as text: an unknown entry must come back as 3 and not as a rewritten
    // number such as 3.0, since nothing here knows how it is meant to be read.
    for (const auto& [id, value] : { std::pair ("from_the_future", "3"), { "nanny", "1" }, { "info_level", "inf" } })
    {
        const auto* entry = saved->getChildByAttribute ("id", id);
        ASSERT_NE (entry, nullptr) << id;
        EXPECT_EQ (entry->getStringAttribute ("value"), value) << id;
    }

    // The chunk held no slot element, so the recall must bring back what was stored before the
    // load, not an emptied slot and not the loaded entries.
    processor.recallABSlot (ABSlot::b);
    EXPECT_EQ (settingsOf (processor), stored);
}

TEST (StateChunk, AWellFormedOneLoadsHoweverManyElementsItHolds)
{
    BrimvaleAudioProcessor source;
    randomiseSettings (source, 7);
    // Every "/>" gets the same end tag, which gives well-formed XML only while each self-closing
    // element of this save is a PARAM. Storing a slot first, or adding another childless element,
    // could break that.
    const auto withEndTags =
        savedXml (source)->toString (juce::XmlElement::TextFormat().singleLine()).replace ("/>", "></PARAM>");
    const auto foreign = repeated ("<Foreign a='1'>text</Foreign>", 70);

    // The deepest case has 101 levels with the root, which is within what loads. The other two
    // raise the number of tags or elements without nesting them deeply, so a limit based on a
    // plain count of tags would fail here.
    const std::pair<const char*, std::string> cases[] = {
        { "end tags", withEndTags.toStdString() },
        { "foreign children", withEndTags.replace ("</Parameters>", foreign + "</Parameters>").toStdString() },
        { "nested 100 deep",
          withEndTags.replace ("</Parameters>", repeated ("<a>", 100) + repeated ("</a>", 100) + "</Parameters>")
              .toStdString() },
    };

    for (const auto& [name, xml] : cases)
    {
        BrimvaleAudioProcessor processor;
        loadChunk (processor, chunkOf (xml));
        EXPECT_EQ (settingsOf (processor), settingsOf (source)) << name;
        EXPECT_EQ (processor.state.stateChangeCounter, 1) << name;
    }
}

TEST (StateChunk, TheLargestThatThePluginWritesLoadsFarWithinTheBound)
{
    BrimvaleAudioProcessor source, target;

    // Values that are written with as many digits as they can have, in both slots too, and every key.
    for (auto* parameter : source.getParameters())
        parameter->setValueNotifyingHost (0.123456789f);

    // This must follow the loop, which has just given auto_gain the same 0.123456789 as the rest.
    // The correction set below is written only while auto_gain is on and autoGainValid is set, so
    // without either the chunk would lack that key.
    source.parameters.set (ids::auto_gain, true);
    source.storeABSlot (ABSlot::a);
    source.storeABSlot (ABSlot::b);
    source.state.autoGain.autoGainValid = true;
    source.state.autoGain.autoGainSavedDb = -1.23456789f;
    source.state.ui.setWowSaved (
        { -0.123456789f, -0.123456789f, -0.123456789f, -0.123456789f, -0.123456789f, 1, 1, 1, 1, true, true });

    for (const auto& key : { keys::drumsLearnDb, keys::drumsNoteHz, keys::drumsPeakDb })
        source.state.setProperty (key, -1.23456789e-10);

    source.state.setProperty (keys::drumsInitialized, true);
    const auto chunk = saveChunk (source);
    // The largest save has to take up less than a quarter of the bound. Each new parameter counts
    // three times towards it, once in the live tree and once in each slot.
    EXPECT_LT (chunk.getSize() * 4, largestChunkBytes);

    loadChunk (target, chunk);
    EXPECT_EQ (target.state.stateChangeCounter, 1);
    EXPECT_EQ (saveChunk (target), chunk);
}

// With 30'000 characters the loaded text is about 30 kB, but each written copy takes 120 kB as
// "&gt;", and the live tree with two filled slots takes 360 kB. A load must therefore be judged by
// the size of the later save and not by its own.
TEST (StateChunk, LoadsOnlyIfEveryLaterSaveLoadsToo)
{
    int loads = 0, refusals = 0;

    // The writer takes four bytes for each '>' in an attribute value, and the live tree may later fill both slots.
    for (const auto count : { 1'000, 30'000, 100'000, 250'000 })
    {
        BrimvaleAudioProcessor processor, reloaded;
        loadChunk (processor, chunkOf ("<Parameters><Fx a='" + std::string (static_cast<std::size_t> (count), '>')
                                       + "'/></Parameters>"));

        // Each count gets a new processor, so a counter of 0 can only mean that this chunk was
        // refused.
        if (processor.state.stateChangeCounter == 0)
        {
            ++refusals;
            continue;
        }

        ++loads;
        processor.storeABSlot (ABSlot::a);
        processor.copyABSlot (ABSlot::a, ABSlot::b);
        const auto chunk = saveChunk (processor);
        loadChunk (reloaded, chunk);
        EXPECT_EQ (reloaded.state.stateChangeCounter, 1) << count << " characters, saved in " << chunk.getSize();
        EXPECT_TRUE (saveChunk (reloaded) == chunk) << count;
    }

    // The counts must lie on both sides of the limit. If all of them loaded, or none did, the loop
    // would prove nothing about where the line is drawn, so a changed bound may need other counts.
    EXPECT_GT (loads, 0);
    EXPECT_GT (refusals, 0);
}

TEST (StateChunk, ATreeAsDeepAsASlotAllowsLoadsAndSavesAgainFromASlot)
{
    // Deep and its 125 children make 126 levels, and 127 with the root. In a slot the tree lies
    // under a second Parameters element, which makes 128, and that must still load. The live tree
    // refused further up has 128 before it is even stored.
    const auto deepest = "<Deep>" + repeated ("<a>", 125) + repeated ("</a>", 125) + "</Deep>";
    BrimvaleAudioProcessor processor, reloaded;
    loadChunk (processor, chunkOf ("<Parameters>" + entries ({ { "output_gain", "6" } }) + deepest + "</Parameters>"));
    ASSERT_EQ (processor.state.stateChangeCounter, 1);

    // Stored, the tree sits a level further down in the chunk.
    processor.storeABSlot (ABSlot::a);
    loadChunk (reloaded, saveChunk (processor));
    EXPECT_EQ (reloaded.state.stateChangeCounter, 1);
    EXPECT_EQ (saveChunk (reloaded), saveChunk (processor));

    // Moving the live gain away from 6 first means that the 6 found after the recall can only come
    // from slot A.
    reloaded.parameters.set (ids::output_gain, 0);
    reloaded.recallABSlot (ABSlot::a);
    EXPECT_NEAR (reloaded.parameters.get (ids::output_gain), 6.0f, 1.0e-4f);
    EXPECT_TRUE (savedXml (reloaded)->getChildByName ("Deep")->isEquivalentTo (juce::parseXML (deepest).get(), false));
}

TEST (StateChunk, KeepsTheTextOfForeignElementsAndSavesTheValuesInForce)
{
    const auto foreign = std::string ("<Fx a='1'>text</Fx><Mixed>one &amp; <b c='2'><d/></b>two<![CDATA[<x/>\r]]>"
                                      "<e>&#233;&lt;&#13;</e>\nthree</Mixed><Blank><![CDATA[ ]]></Blank>");
    // Unusable texts stand beside a plain number. In each case the save must hold the value that
    // the processor works with, and not the text that came in, or the next load might read
    // something else.
    const std::map<std::string, std::string> damaged {
        { "output_gain", "0x10" }, { "input_gain", "--1" }, { "tonal_balance", "" }, { "mcomp_thr", "-10" }
    };

    // The framework reads a parameter from any child of the root that carries its ID, in the live tree and, once
    // recalled, in a slot.
    const auto otherType = "<Entry id='mcomp_mix' value='0x10'/>";
    const auto slot = "<Parameters abSlotIndex='1'>" + entries ({ { "band1_dynrange", "-6" }, { "output_gain", "99" } })
                      + otherType + "</Parameters>";

    BrimvaleAudioProcessor processor, reloaded;
    randomiseSettings (processor, 8);
    loadChunk (processor, chunkOf ("<Parameters>" + entries (damaged) + otherType + foreign + slot + "</Parameters>"));
    ASSERT_EQ (processor.state.stateChangeCounter, 1);
    const auto chunk = saveChunk (processor);
    const auto saved = savedXml (processor);
    const auto expected = juce::parseXML ("<Parameters>" + foreign + "</Parameters>");

    // Compared as the framework writes them, since text read in two pieces comes back as one.
    for (const auto* name : { "Fx", "Mixed" })
        EXPECT_EQ (saved->getChildByName (name)->toString(), expected->getChildByName (name)->toString()) << name;

    // Checks each direct child with a matching ID whatever its tag, so the Entry element is held
    // to the same rule as a PARAM. The expected text comes from the processor's present
    // parameters, so the tree passed in must belong to the state that is live at the time of the
    // call.
    const auto expectValuesInForce = [&] (const juce::XmlElement& tree, const auto& ids, const char* where)
    {
        for (const auto& id : ids)
            for (const auto* entry : tree.getChildIterator())
            {
                if (entry->getStringAttribute ("id") == juce::String (id))
                {
                    EXPECT_EQ (entry->getStringAttribute ("value"),
                               juce::var (processor.parameters.get (ParamId::fromText (id))).toString())
                        << id << " in the " << where;
                }
            }
    };

    expectValuesInForce (
        *saved, std::vector<std::string> { "output_gain", "input_gain", "tonal_balance", "mcomp_thr", "mcomp_mix" },
        "live tree");

    // Its save loads alike, and saves the same bytes.
    loadChunk (reloaded, chunk);
    EXPECT_EQ (reloaded.state.stateChangeCounter, 1);
    EXPECT_EQ (settingsOf (reloaded), settingsOf (processor));
    EXPECT_TRUE (saveChunk (reloaded) == chunk);

    // saved was taken before this recall, so its slot element holds what the chunk says about slot
    // B, while the parameters now hold what the recall made of it. The two must agree, for the 99
    // as well.
    processor.recallABSlot (ABSlot::b);
    expectValuesInForce (*saved->getChildByAttribute ("abSlotIndex", "1"),
                         std::vector<std::string> { "band1_dynrange", "output_gain", "mcomp_mix" }, "slot");
}

TEST (StateChunk, TheAutoGainCorrectionIsLimitedAndSavedOnlyWhileValid)
{
    BrimvaleAudioProcessor processor;
    auto& autoGain = processor.state.autoGain;

    loadChunk (processor,
               chunkOf ("<Parameters autoGainDb='80'>" + entries ({ { "auto_gain", "1" } }) + "</Parameters>"));
    EXPECT_TRUE (autoGain.autoGainRestorePending);
    // The 80 dB from the chunk is limited to 12, and a save made while the restore is still
    // pending already writes the limited figure.
    EXPECT_EQ (autoGain.autoGainRestoreDb, 12.0f);
    EXPECT_EQ (savedXml (processor)->getDoubleAttribute ("autoGainDb"), 12.0);

    // A correction applies only while the auto gain is on, and only to the settings that it was measured for.
    processor.parameters.set (ids::auto_gain, false);
    // Switching the auto gain off only keeps the correction out of the save. It is not dropped, as
    // the attribute is back once the auto gain is on again.
    EXPECT_FALSE (savedXml (processor)->hasAttribute ("autoGainDb")) << "with the auto gain off";
    processor.parameters.set (ids::auto_gain, true);
    EXPECT_TRUE (savedXml (processor)->hasAttribute ("autoGainDb")) << "with the auto gain on again";

    // The auto gain is on here too, so the missing attribute alone must clear the 12 dB left by
    // the load before.
    loadChunk (processor, chunkOf ("<Parameters>" + entries ({ { "auto_gain", "1" } }) + "</Parameters>"));
    EXPECT_FALSE (savedXml (processor)->hasAttribute ("autoGainDb")) << "after a chunk without one";

    autoGain.autoGainValid = false;
    EXPECT_FALSE (savedXml (processor)->hasAttribute ("autoGainDb"));
}

TEST (StateChunk, OlderVersionsAreMigratedLiveAndInTheSlots)
{
    struct Case
    {
        // The entries as an old chunk holds them, used unchanged for the live tree and for slot B.
        std::map<std::string, std::string> old;
        // Values after the load. IDs that are not listed here are not checked.
        std::map<std::string, float> expected;
    };

    // In the fourth row band 3 has type 4, so its gain of 2.5 moves to dynmakeup and leaves 0,
    // while band 2 with type 0 keeps its gain of 1. In the last row one dynmakeup entry, though it
    // belongs to band 9, stops that move for band 3 as well. In the second row band 1 gets a
    // release of 80, while band 2, without old entries, has 200.
    const Case cases[] = {
        { { { "band0_specsel", "6" }, { "band2_specref", "1" } },
          { { "band2_spectarget", 1 }, { "band1_spectarget", 0 } } },
        { { { "band1_spectral", "1" },
            { "band1_specthresh", "-6" },
            { "band1_dynrange", "9" },
            { "band1_spectdens", "0.2" } },
          { { "band1_specdepth", 9 },
            { "band1_specsel", 7.2f },
            { "band1_specatk", 2 },
            { "band1_specrel", 80 },
            { "band1_specsharp", 6 },
            { "band1_spectarget", 0 },
            { "band2_specrel", 200 } } },
        { { { "band1_spectral", "1" }, { "band1_spectdens", "0" }, { "tonal_balance", "2" } },
          { { "band1_specdepth", 0 }, { "band1_spectarget", 1 } } },
        { { { "band3_type", "4" }, { "band3_gain", "2.5" }, { "band2_type", "0" }, { "band2_gain", "1" } },
          { { "band3_dynmakeup", 2.5f }, { "band3_gain", 0 }, { "band2_gain", 1 } } },
        { { { "band3_type", "4" }, { "band3_gain", "2.5" }, { "band9_dynmakeup", "0" } },
          { { "band3_dynmakeup", 0 }, { "band3_gain", 2.5f } } },
    };

    for (const auto& [old, expected] : cases)
    {
        BrimvaleAudioProcessor processor;
        loadChunk (processor, chunkOf ("<Parameters>" + entries (old) + "<Parameters abSlotIndex='1'>" + entries (old)
                                       + "</Parameters></Parameters>"));
        const auto live = settingsOf (processor);

        for (const auto& [id, value] : expected)
            EXPECT_NEAR (live.at (id), value, 1.0e-4f) << id;

        // Without this change the live settings would already equal the expected ones, and a
        // recall that did nothing would pass.
        processor.parameters.set (ids::output_gain, 3);
        processor.recallABSlot (ABSlot::b);
        EXPECT_EQ (settingsOf (processor), live);
    }
}
} // namespace brv::test
