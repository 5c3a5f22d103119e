/*
 * Tests the plug-in through a host, as a project or a user would meet it: identity, parameter
 * list, bus layouts, saved state, presets and editor. Each test builds its own HostedPlugin, so
 * nothing carries over between tests. Calls through the arrow go to the hosted JUCE instance,
 * while calls with a dot use the wrapper's own helpers. Helpers at the top pack and unpack saved
 * state, so a test can feed in hand-written XML and read back what the plug-in would store.
 * Expected values are literals, so changing a parameter, default or preset means changing them
 * here too.
 */
#include "EditorWindow.h"
#include "HostedPlugin.h"
#include "support/signals/MessageLoop.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
using host::HostedPlugin;
using juce::AudioChannelSet;

// Splits at whitespace. Where a list runs over several string literals, each piece but the last
// needs its trailing space, or the IDs on either side of the join would merge into one.
juce::StringArray words (const char* text)
{
    return juce::StringArray::fromTokens (text, false);
}

/** Saved automation depends on these, so they are written out here and not taken from the plug-in. */
juce::StringArray idsInHostOrder()
{
    // A position in this list is the parameter's place in the host, so inserting or reordering an
    // entry shifts everything after it. These 84 come first, at places 0 to 83.
    auto ids = words (
        "active_bands output_gain input_gain analyzer_on hp_enabled hp_freq hp_slope hp_q lp_enabled lp_freq lp_slope "
        "lp_q hp_delta lp_delta ih_delta mh_delta auto_gain processing_mode analyzer_range analyzer_speed "
        "oversampling_mode pre_chain_order master_chain_order assist_style global_eq_style tonal_balance "
        "multipeak_enabled mcomp_on mcomp_model mcomp_low mcomp_high mcomp_output mcomp_thr mcomp_ratio mcomp_atk "
        "mcomp_rel mcomp_knee mcomp_makeup mcomp_mix mcomp_schp mlim_on mlim_ceiling mlim_thresh mlim_tp mclip_on "
        "mclip_drive mclip_ceiling mclip_soft space_on space_width space_mono_hz space_stz space_size space_width_hz "
        "tape_on tape_drive tape_speed tape_mix tape_auto tape_depth mgate_on mgate_thresh mgate_hysteresis "
        "mgate_range mgate_attack mgate_hold mgate_release mgate_ratio mgate_db_on mgate_db_atk mgate_db_thresh "
        "mharm_on mharm_warmth mharm_edge mharm_mix mharm_warmth_filter mharm_edge_filter mharm_warmth_ms "
        "mharm_edge_ms mharm_warmth_thd mharm_edge_thd mharm_balance mharm_hardclip ih_on");

    // Four stages of four suffixes fill places 84 to 99; ih3_freq, for example, lands at 84 + 3 *
    // 4 = 96.
    for (int stage = 0; stage < 4; ++stage)
        for (const auto& suffix : words ("freq drive mix ms"))
            ids.add ("ih" + juce::String (stage) + "_" + suffix);

    // Each band adds 39 IDs from place 100 on, so a band's suffix sits at 100 + 39 * band + its
    // position. The total is 84 + 16 + 22 * 39 = 958.
    for (int band = 0; band < 22; ++band)
        for (const auto& suffix :
             words ("enabled freq gain q type eqstyle qoverride typeoverride spectral spectdens specttilt spectauto "
                    "multimode multithresh multiagg multiblend specdepth specsharp specsel specatk specrel spectiltdb "
                    "spectarget solo sidechain routing zoneorder msmode dynon thresh ratio attack release dynrange "
                    "dynmakeup specthresh dynboost lookahead compmodel"))
            ids.add ("band" + juce::String (band) + "_" + suffix);

    return ids;
}

// Takes the name the host displays, not the ID. Names count bands from 1 and IDs from 0, so "Band
// 2 Spec Cut" belongs to band1.
juce::String shown (const HostedPlugin& plugin, const char* name)
{
    return plugin.parameter (name).getCurrentValueAsText();
}

/** The plug-in's own chunk, out of the envelope in which JUCE's hosting keeps it. */
juce::ValueTree savedState (HostedPlugin& plugin)
{
    const auto parse = [] (const juce::MemoryBlock& bytes)
    { return juce::AudioProcessor::getXmlFromBinary (bytes.getData(), static_cast<int> (bytes.getSize())); };

    // There are two layers to undo: the envelope is binary-wrapped XML, and its IComponent element
    // holds the plug-in's chunk as Base64 text, which is binary-wrapped XML again. Both have to
    // parse, since the results are dereferenced directly.
    juce::MemoryBlock envelope, chunk;
    plugin->getStateInformation (envelope);
    chunk.fromBase64Encoding (parse (envelope)->getChildElementAllSubText ("IComponent", {}));
    return juce::ValueTree::fromXml (*parse (chunk));
}

// Does the reverse of savedState: wraps the XML as the plug-in's own chunk, then puts that into
// the envelope the host expects. The text must be well-formed XML, because the parsed result is
// dereferenced at once.
void loadState (HostedPlugin& plugin, const juce::String& xmlText)
{
    juce::MemoryBlock envelope, chunk;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), chunk);

    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());
    juce::AudioProcessor::copyXmlToBinary (xml, envelope);
    plugin->setStateInformation (envelope.getData(), static_cast<int> (envelope.getSize()));
}

// A missing parameter gives NaN, which fails both equality and tolerance checks, so an absent
// entry can't pass for a real value such as 0. That also covers a missing slot, since an invalid
// tree returns the default.
double valueIn (const juce::ValueTree& state, const char* id)
{
    return state.getChildWithProperty ("id", id).getProperty ("value", std::nan (""));
}
} // namespace

TEST (Bundle, SaysWhatItIs)
{
    const HostedPlugin plugin;
    const auto description = plugin->getPluginDescription();

    EXPECT_EQ (description.name, "Brimvale Mixwright");
    EXPECT_EQ (description.manufacturerName, "Brimvale Audio");
    EXPECT_EQ (description.category, "Fx|EQ");
    EXPECT_EQ (description.version, "2.0.0");
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_FALSE (plugin->acceptsMidi() || plugin->producesMidi());
}

TEST (Bundle, Has958ParametersInTheirPlaces)
{
    const HostedPlugin plugin;
    const auto ids = idsInHostOrder();
    // Stops the test here if the list is the wrong length, as the places below would then mean
    // nothing. The plug-in has two more than the list: Bypass and Program, at the end.
    ASSERT_EQ (ids.size(), 958);
    ASSERT_EQ (plugin->getParameters().size(), 960);

    // VST3 knows a parameter by a number, which is 31 bits of the hash of its ID.
    for (int place = 0; place < ids.size(); ++place)
        EXPECT_EQ (plugin->getHostedParameter (place)->getParameterID(),
                   juce::String (ids[place].hashCode() & 0x7fffffff))
            << ids[place];

    // Spot checks that tie places to display names and default texts. Place 281, for instance, is
    // 100 + 4 * 39 + 25, which is band4_routing, shown as "Band 5 Routing".
    for (const auto& [place, name, text] : { std::tuple { 0, "Active Bands", "6" },
                                             { 23, "Assistant Style", "Clean" },
                                             { 96, "InHarm Presence Edge Freq", "8000" },
                                             { 116, "Band 1 Spec Cut", "-1.5 dB" },
                                             { 281, "Band 5 Routing", "Pre" },
                                             { 957, "Band 22 Comp Model", "Standard" },
                                             { 958, "Bypass", "Off" },
                                             { 959, "Program", "No preset" } })
    {
        EXPECT_EQ (plugin.parameter (name).getParameterIndex(), place) << name;
        EXPECT_EQ (shown (plugin, name), text) << name;
    }
}

TEST (Bundle, TakesStereoOrFourChannelsInAndOnlyStereoOut)
{
    const HostedPlugin plugin;
    const auto mono = AudioChannelSet::mono(), stereo = AudioChannelSet::stereo(),
               quad = AudioChannelSet::quadraphonic();

    // The speaker arrangement counts, not just the number of channels: quadraphonic and LCRS both
    // have four, but only the first is accepted.
    for (const auto& [input, output, accepted] : { std::tuple { stereo, stereo, true },
                                                   { quad, stereo, true },
                                                   { mono, stereo, false },
                                                   { stereo, mono, false },
                                                   { quad, quad, false },
                                                   { AudioChannelSet::createLCRS(), stereo, false },
                                                   { AudioChannelSet::create5point1(), stereo, false } })
        EXPECT_EQ (plugin->checkBusesLayoutSupported ({ { input }, { output } }), accepted)
            << input.getDescription() << " to " << output.getDescription();
}

TEST (Bundle, CarriesItsStateAndSlotsIntoASecondInstance)
{
    HostedPlugin first, second;
    // Gives the two slots different gains and picks values for the current slot and view, so that
    // each can be recognised after the round trip.
    loadState (first, R"(<Parameters currentABSlot="1" lastView="2">
        <Parameters abSlotIndex="0"><PARAM id="output_gain" value="-3"/></Parameters>
        <Parameters abSlotIndex="1"><PARAM id="output_gain" value="5"/></Parameters></Parameters>)");

    // A fixed seed makes every run use the same values, so a failure can be repeated.
    juce::Random random (1);

    // Stops short of Bypass and Program at 958 and 959. Going through text and back turns each
    // random number into a value the parameter can display.
    for (int place = 0; place < 958; ++place)
    {
        auto& parameter = *first->getHostedParameter (place);
        parameter.setValueNotifyingHost (parameter.getValueForText (parameter.getText (random.nextFloat(), 128)));
    }

    juce::MemoryBlock project;
    first->getStateInformation (project);
    second->setStateInformation (project.getData(), static_cast<int> (project.getSize()));

    // Compares with what the first instance now reports and not with the numbers sent, since a
    // parameter may have snapped them to a step.
    for (int place = 0; place < 958; ++place)
        EXPECT_NEAR (second->getHostedParameter (place)->getValue(), first->getHostedParameter (place)->getValue(),
                     1e-4)
            << first->getHostedParameter (place)->getName (128);

    // The slots must still hold -3 and 5 although the live output gain was randomised above, which
    // shows that they are stored apart from the live values.
    const auto state = savedState (second);
    EXPECT_EQ (static_cast<int> (state["currentABSlot"]), 1);
    EXPECT_EQ (static_cast<int> (state["lastView"]), 2);
    EXPECT_EQ (valueIn (state.getChildWithProperty ("abSlotIndex", "0"), "output_gain"), -3.0);
    EXPECT_EQ (valueIn (state.getChildWithProperty ("abSlotIndex", "1"), "output_gain"), 5.0);
}

TEST (Bundle, ARestoredStateShowsTheHostEverySwitchAndChoiceAsItWasSaved)
{
    HostedPlugin plugin;
    juce::MemoryBlock project;
    plugin->getStateInformation (project);

    // Holds a value for every parameter, continuous ones included, so that an index here matches
    // the parameter's place.
    std::vector<float> saved;
    juce::Random random (2);

    // As a validator does: a value between two steps that the plug-in reads as a step it is already on.
    for (auto* parameter : plugin->getParameters())
    {
        saved.push_back (parameter->getValue());

        // The offset stays within 0.45 of a step either way, so the nearest step doesn't change.
        // With two steps and a saved 0, the host's value ends up between 0 and 0.45, still nearest
        // to 0. Requiring more than one step also avoids dividing by zero.
        if (const auto steps = parameter->getNumSteps(); parameter->isDiscrete() && steps > 1)
        {
            const auto step = 1.0f / static_cast<float> (steps - 1);
            parameter->setValueNotifyingHost (
                std::clamp (saved.back() + step * (random.nextFloat() - 0.5f) * 0.9f, 0.0f, 1.0f));
        }
    }

    // The plug-in may see no change here, as it was already on the saved step, yet the host's
    // in-between value has to go back to the exact saved one.
    plugin->setStateInformation (project.getData(), static_cast<int> (project.getSize()));

    // Both branches advance the index, or the saved values would drift out of line after the first
    // continuous parameter.
    for (int index = 0; auto* parameter : plugin->getParameters())
        if (parameter->isDiscrete())
            EXPECT_EQ (parameter->getValue(), saved[static_cast<std::size_t> (index++)]) << parameter->getName (128);
        else
            ++index;
}

TEST (Bundle, MigratesOldProjects)
{
    const juce::String oldBands = R"(
        <PARAM id="band1_spectral" value="1"/><PARAM id="band1_specthresh" value="-6"/>
        <PARAM id="band1_dynrange" value="9"/><PARAM id="band1_spectdens" value="0.2"/>
        <PARAM id="band3_type" value="4"/><PARAM id="band3_gain" value="2.5"/>)";

    HostedPlugin plugin;
    // Puts the same old entries at the top level and inside slot 1, because both the live values
    // and the stored slots have to be converted.
    loadState (plugin,
               "<Parameters>" + oldBands + R"(<Parameters abSlotIndex="1">)" + oldBands + "</Parameters></Parameters>");

    // The 9 saved as band1_dynrange is expected back as band1_specdepth and shown as a cut of -9.0
    // dB. For band3, the 2.5 saved as gain must move to the dynamic makeup and leave the gain at
    // 0.
    EXPECT_EQ (shown (plugin, "Band 2 Spec Cut"), "-9.0 dB");
    EXPECT_EQ (shown (plugin, "Band 2 Spec Range"), "7.2");
    EXPECT_EQ (shown (plugin, "Band 2 Spec Speed"), "6.0");
    EXPECT_EQ (shown (plugin, "Band 4 Dyn Makeup"), "2.5");
    EXPECT_NEAR (shown (plugin, "Band 4 Gain").getDoubleValue(), 0.0, 0.01);

    const auto slot = savedState (plugin).getChildWithProperty ("abSlotIndex", "1");
    EXPECT_NEAR (valueIn (slot, "band1_specdepth"), 9.0, 0.01);
    EXPECT_NEAR (valueIn (slot, "band3_dynmakeup"), 2.5, 0.01);

    // Loads over the state already in the same instance. Band 3 is band2 in the IDs; Band 2 is
    // band1, which this state doesn't mention, and must read "Off".
    loadState (plugin, R"(<Parameters><PARAM id="band0_specsel" value="6"/><PARAM id="band2_specref" value="1"/>
                          </Parameters>)");
    EXPECT_EQ (shown (plugin, "Band 3 Spec Target"), "Mix");
    EXPECT_EQ (shown (plugin, "Band 2 Spec Target"), "Off");
}

TEST (Bundle, LoadsEachPresetOnAProgramChange)
{
    const struct
    {
        const char *name, *model, *bandThreeHz, *gateThreshold, *limiterThreshold;
    } presets[] = {
        { "Tom Gate", "Dual", "1000.0", "-28.8", "-6.0" },
        { "DUAL COMP", "Dual", "3000.0", "-40.0", "-6.0" },
        { "FET COMP", "FET", "2000.0", "-40.0", "-1.8" },
        { "OPTO COMP", "Opto", "2000.0", "-40.0", "-1.8" },
        { "VCA COMP", "VCA", "2000.0", "-40.0", "-1.8" },
        { "VARI-MU COMP", "Vari-Mu", "2000.0", "-40.0", "-1.8" },
        { "MASTER SECTION", "Vari-Mu", "3000.0", "-40.0", "-1.1" },
        { "VOCAL CHAIN", "Vari-Mu", "3000.0", "-48.0", "0.0" },
    };

    HostedPlugin plugin;
    // Eight presets plus program 0, which the loop below skips by starting at 1.
    ASSERT_EQ (plugin->getNumPrograms(), 9);

    for (int program = 1; const auto& preset : presets)
    {
        SCOPED_TRACE (preset.name);
        EXPECT_EQ (plugin->getProgramName (program), preset.name);
        plugin.selectProgram (program++);

        // Processing sends the host's copies of the values back, which must not undo the preset.
        plugin.render ({ silence (512), 8000.0 });

        EXPECT_EQ (shown (plugin, "Master Comp Model"), preset.model);
        EXPECT_EQ (shown (plugin, "Band 3 Freq"), preset.bandThreeHz);
        EXPECT_EQ (shown (plugin, "Master Lim Thresh"), preset.limiterThreshold);
        EXPECT_EQ (shown (plugin, "Gate Threshold"), preset.gateThreshold);
        // The state to be saved must follow the preset too, not just the values the host displays.
        EXPECT_NEAR (valueIn (savedState (plugin), "mgate_thresh"), std::atof (preset.gateThreshold), 0.01);
    }
}

TEST (Bundle, OpensAndClosesItsEditorWhilePlaying)
{
    HostedPlugin plugin;
    plugin->prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;

    // The second round checks that the editor can open again after closing. The window lives
    // inside the loop body, so it is destroyed before the next one is made and before the plug-in
    // goes.
    for (int opening = 0; opening < 2; ++opening)
    {
        const host::EditorWindow window (*plugin);
        // Sends 8192 samples through in 16 blocks and runs the message loop after each, so that
        // the open editor gets to work between blocks.
        const auto output = inBlocks (noise (0.25, 8192), 512,
                                      [&] (Buffer& block)
                                      {
                                          plugin->processBlock (block, midi);
                                          runMessagesFor (10);
                                      });

        EXPECT_GT (window.getWidth(), 300);
        // With default settings the output must match the input to below -90 dB. This relies on
        // noise giving the same samples on each call with the same arguments.
        EXPECT_LT (differenceDb (noise (0.25, 8192), output), -90.0);
    }
}
} // namespace brv::test
