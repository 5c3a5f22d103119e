/*
 * Checks how parameters are named, written, read and shown, and how an FET compressor gets its
 * starting values. Writes through Parameters are snapped, limited or ignored on the spot, whereas
 * the starting values arrive by message, so those tests deliver the pending messages before they
 * look.
 */
#include "support/runner/Settings.h"
#include "support/signals/MessageLoop.h"

#include <gtest/gtest.h>

namespace brv::test
{
TEST (Parameters, AnIdNamesTheHostParameterAtItsPlace)
{
    BrimvaleAudioProcessor processor;
    ASSERT_EQ (processor.getParameters().size(), 958);

    for (ParamId id { 0 }; id.index < numParameters; ++id.index)
    {
        // Compares addresses: the index of an id is the place of the very same object in the
        // host's list, so a change of order breaks this.
        EXPECT_EQ (&processor.parameters[id], processor.getParameters()[id.index]);
        EXPECT_EQ (ParamId::fromText (processor.parameters[id].paramID), id);
    }

    EXPECT_EQ (bandZoneOrderId (21).text(), "band21_zoneorder");
    EXPECT_EQ (ihMsId (3).text(), "ih3_ms");
    // Bands run from 0 to 21, so 22 is the first without a parameter.
    EXPECT_FALSE (ParamId::fromText ("band22_freq").isValid());
}

TEST (Parameters, WritesAreSnappedAndBadOnesIgnored)
{
    BrimvaleAudioProcessor processor;
    auto& parameters = processor.parameters;

    // Whole steps turn 12.4 into 12, and 99 bands are limited to 22.
    parameters.set (ids::mgate_hold, 12.4f);
    parameters.set (ids::active_bands, 99);
    EXPECT_EQ (parameters.get (ids::mgate_hold), 12.0f);
    EXPECT_EQ (parameters.activeBands(), 22);

    const auto before = settingsOf (processor);
    parameters.set (ids::output_gain, NAN);
    parameters.set (ids::input_gain, INFINITY);
    parameters.set (bandGainId (-1), 6.0f);
    parameters.set (bandEnabledId (22), false);
    EXPECT_EQ (settingsOf (processor), before);
}

TEST (Parameters, ANaNFromTheHostReadsAsTheDefault)
{
    BrimvaleAudioProcessor processor;
    *processor.apvts.getRawParameterValue ("band2_freq") = NAN;
    // The NaN was written past Parameters::set, straight into the raw value, so here it is the
    // reading side that must replace it.
    EXPECT_NEAR (processor.parameters.get (bandFreqId (2)), 3000.0f, 0.01f);
}

TEST (Parameters, SpecCutIsShownAsACut)
{
    BrimvaleAudioProcessor processor;
    const auto& cut = processor.parameters[bandSpecDepthId (7)];

    EXPECT_EQ (cut.getCurrentValueAsText(), "-1.5 dB");
    // Zero is shown without a minus sign. The maximum length of 2 does not shorten the text.
    EXPECT_EQ (cut.getText (0.0f, 2), "0.0 dB");
    // The parameter holds the cut as a positive number, so text with or without the minus sign
    // gives 3.
    EXPECT_NEAR (cut.convertFrom0to1 (cut.getValueForText ("-3 dB")), 3.0f, 1.0e-4f);
    EXPECT_NEAR (cut.convertFrom0to1 (cut.getValueForText ("3")), 3.0f, 1.0e-4f);
}

TEST (FetStartFallback, GivesStartingValuesOnlyToAnUntouchedFet)
{
    struct Case
    {
        int model;
        float makeup, expectedThreshold, expectedMakeup;
    };

    // Only the FET, model 1, with its makeup still at 0 gets 8 and 24. A makeup of 6 counts as
    // touched and stays, and model 2 gets nothing.
    for (const auto& c : { Case { 1, 0, 8, 24 }, Case { 1, 6, 0, 6 }, Case { 2, 0, 0, 0 } })
    {
        BrimvaleAudioProcessor processor;
        processor.parameters.set (ids::mcomp_makeup, c.makeup);
        processor.parameters.set (ids::mcomp_model, c.model);
        deliverPendingMessages();

        EXPECT_NEAR (processor.parameters.get (ids::mcomp_thr), c.expectedThreshold, 1.0e-4f);
        EXPECT_NEAR (processor.parameters.get (ids::mcomp_makeup), c.expectedMakeup, 1.0e-4f);
    }
}

TEST (FetStartFallback, AlsoAnswersALoadThatLeavesTheModelAsItWas)
{
    BrimvaleAudioProcessor processor;
    processor.parameters.set (ids::mcomp_model, CompressorModel::fet);
    deliverPendingMessages();
    ASSERT_NEAR (processor.parameters.get (ids::mcomp_makeup), 24.0f, 1.0e-4f);

    juce::MemoryBlock chunk;
    // The chunk names only the model, so the makeup falls back to 0. The model itself does not
    // change, so the load has to bring on the starting values.
    juce::AudioProcessor::copyXmlToBinary (
        *juce::parseXML (R"(<Parameters><PARAM id="mcomp_model" value="1"/></Parameters>)"), chunk);
    loadChunk (processor, chunk);
    ASSERT_EQ (processor.parameters.get (ids::mcomp_makeup), 0.0f);
    deliverPendingMessages();

    EXPECT_NEAR (processor.parameters.get (ids::mcomp_thr), 8.0f, 1.0e-4f);
    EXPECT_NEAR (processor.parameters.get (ids::mcomp_makeup), 24.0f, 1.0e-4f);
}
} // namespace brv::test
