/*
 * Tests what the compressor page keeps for each model, and its calibration. The rig sends tones
 * straight to the compressor, with settings copied from the parameters, and then ticks the screen,
 * which may write parameters in answer. Such a write reaches the compressor only with the next
 * call of feed, so a calibration takes several steps in order: a click, a tone for the threshold,
 * and a further tone for the make-up.
 */
#include "PanelRig.h"
#include "ui/panels/fafo/FafoScreen.h"
#include "ui/panels/fafo/FetScales.h"

#include <gmock/gmock.h>

namespace brv::test
{
namespace
{
constexpr double rate = 16000.0;
// The lists of numbers in the tests follow this order.
constexpr std::array rememberedIds { ids::mcomp_thr,  ids::mcomp_ratio,  ids::mcomp_atk, ids::mcomp_rel,
                                     ids::mcomp_knee, ids::mcomp_makeup, ids::mcomp_mix };

struct CompressorRig : PanelRig<FafoScreen, 1104, 188>
{
    CompressorRig()
    {
        processor.masterComp.prepare (rate);
        tick();
    }

    void pick (const juce::String& model)
    {
        choose (control<juce::ComboBox> (ids::mcomp_model), model);
        tick();
    }

    std::vector<float> settings() const
    {
        std::vector<float> values;

        for (const auto id : rememberedIds)
            values.push_back (parameters.get (id));

        return values;
    }

    /** Runs a tone through the compressor as the parameters set it, and gives its loss in dB. */
    double feed (double seconds, double amplitude = 0.1)
    {
        // The make-up parameter is not passed on, so turning that knob does not change the loss
        // that is returned.
        processor.masterComp.setParameters ({ .enabled = true,
                                              .model = parameters.getChoice<CompressorModel> (ids::mcomp_model),
                                              .thresholdDepthDb = parameters.get (ids::mcomp_thr),
                                              .ratio = parameters.get (ids::mcomp_ratio) });

        const auto input = sine (1000.0, amplitude, rate, juce::roundToInt (seconds * rate));
        const auto output = inBlocks (input, 400, [&] (Buffer& block) { processor.masterComp.process (block); });
        tick();
        return rmsDb (input) - rmsDb (output);
    }

    // Found by its first label; the reference still holds when the text changes to PLAY.
    juce::Button& cal = button ("CAL");
};

auto are (std::vector<float> values)
{
    return testing::Pointwise (testing::FloatNear (0.001f), values);
}
} // namespace

TEST (CompressorMemory, EachModelKeepsItsSettingsAndFetItsOwnThreshold)
{
    CompressorRig rig;
    rig.parameters.set (ids::mcomp_ratio, 5.0f);

    // With threshold and make-up at 0, the processor gives FET its starting values before the screen sees the change.
    rig.pick ("FET");
    EXPECT_THAT (rig.settings(), are ({ 8, 2, 0.4f, 150, 4, 24, 100 }));
    rig.parameters.set (ids::mcomp_thr, 30.0f);
    rig.parameters.set (ids::mcomp_mix, 60.0f);

    rig.pick ("Opto");
    EXPECT_THAT (rig.settings(), are ({ 0, 3, 10, 200, 8, 0, 100 }));
    rig.parameters.set (ids::mcomp_thr, 12.0f);

    rig.pick ("Dual");
    // FET keeps a threshold of its own, while the other models picked here share one: the 12 set
    // for Opto reaches Vari-Mu and VCA, and FET gets its 30 back. The ratio of 5 from the start
    // returns with Vari-Mu.
    rig.pick ("Vari-Mu");
    EXPECT_THAT (rig.settings(), are ({ 12, 5, 10, 150, 6, 0, 100 }));

    rig.pick ("FET");
    EXPECT_THAT (rig.settings(), are ({ 30, 2, 0.4f, 150, 4, 24, 60 }));

    rig.pick ("VCA");
    EXPECT_THAT (rig.settings(), are ({ 12, 2, 30, 300, 4, 0, 100 }));
}

TEST (CompressorMemory, LoadedSettingsAreNotRewrittenAndBecomeTheModelsRecord)
{
    BrimvaleAudioProcessor saved;
    saved.parameters.set (ids::mcomp_model, CompressorModel::opto);
    saved.parameters.set (ids::mcomp_ratio, 7.0f);
    const auto chunk = saveChunk (saved);

    const std::function<void (BrimvaleAudioProcessor&)> loads[] = {
        [&] (auto& processor) { std::thread ([&] { loadChunk (processor, chunk); }).join(); },
        [&] (auto& processor) { processor.state.replaceLiveState (saved.state.copyLiveState()); },
        [&] (auto& processor)
        {
            // With Opto set beforehand the load does not change the model, so the screen cannot
            // rely on a new model to notice it.
            processor.parameters.set (ids::mcomp_model, CompressorModel::opto);
            loadChunk (processor, chunk);
        },
    };

    for (const auto& load : loads)
    {
        CompressorRig rig;
        load (rig.processor);
        deliverPendingMessages();
        rig.tick();
        EXPECT_EQ (settingsOf (rig.processor), settingsOf (saved));

        // A trip to VCA and back must bring the loaded ratio of 7 again, not Opto's starting ratio
        // of 3.
        rig.pick ("VCA");
        rig.pick ("Opto");
        EXPECT_EQ (settingsOf (rig.processor), settingsOf (saved));
    }
}

TEST (CompressorMemory, RestsWhileThePageIsNotOnScreen)
{
    CompressorRig rig;
    const auto before = rig.settings();
    rig.panel->setTab (FafoTab::pre);
    rig.parameters.set (ids::mcomp_model, CompressorModel::opto);
    rig.tick();
    EXPECT_EQ (rig.settings(), before);
}

TEST (CompressorCalibration, BlinksWithoutSignalUntilItIsCancelled)
{
    CompressorRig rig;
    const auto before = rig.settings();
    rig.click ("CAL");
    // An amplitude of 0.001 is -60 dB, too quiet to be measured even over 3 s.
    rig.feed (3.0, 0.001);
    EXPECT_EQ (rig.cal.getButtonText(), "PLAY");
    EXPECT_TRUE (rig.cal.getToggleState());
    rig.tick (8);
    EXPECT_FALSE (rig.cal.getToggleState());

    rig.click ("PLAY");
    // The same 3 s at -20 dB would feed a running calibration; after the cancel they must leave
    // the settings alone.
    rig.feed (3.0);
    EXPECT_EQ (rig.cal.getButtonText(), "CAL");
    EXPECT_FALSE (rig.cal.getToggleState());
    EXPECT_EQ (rig.settings(), before);
}

TEST (CompressorCalibration, SetsTheThresholdThenTheMakeupAndCanRunAgain)
{
    CompressorRig rig;
    rig.parameters.set (ids::mcomp_ratio, 6.0f);

    for (const auto levelDb : { -20.0, -12.0 })
    {
        const auto amplitude = juce::Decibels::decibelsToGain (levelDb);
        rig.click ("CAL");
        rig.feed (2.4, amplitude);
        EXPECT_EQ (rig.cal.getButtonText(), "CAL");

        // The threshold is set between 2.4 s and 2.6 s of tone. At -20 dB the expected depth is 20
        // - 1.5 + 6.09 = 24.59, at -12 dB it is 16.59. Make-up has to read 0 here in the second
        // round too, although the first round left it raised.
        rig.feed (0.2, amplitude);
        rig.tick();
        EXPECT_TRUE (rig.cal.getToggleState());
        EXPECT_NEAR (rig.parameters.get (ids::mcomp_thr), -levelDb - 1.5 + 6.09, 0.06);
        EXPECT_EQ (rig.parameters.get (ids::mcomp_makeup), 0.0f);

        const auto lossDb = rig.feed (2.6, amplitude);
        EXPECT_FALSE (rig.cal.getToggleState());
        EXPECT_GT (lossDb, 0.3);
        EXPECT_NEAR (rig.parameters.get (ids::mcomp_makeup), 0.7 * lossDb, 0.1);
        EXPECT_NEAR (rig.parameters.get (ids::mcomp_ratio), 6.0f, 0.001f);
    }

    rig.pick ("Opto");
    EXPECT_NEAR (rig.parameters.get (ids::mcomp_makeup), 0.9f, 0.001f);
}

TEST (CompressorCalibration, SetsTheFetModelOnItsOwnScales)
{
    // The output scale ends at 0 and 24, so gains beyond it are limited to these.
    EXPECT_NEAR (fetOutputForGain (-1.0f), 14.165f, 0.001f);
    EXPECT_EQ (fetOutputForGain (-100.0f), 0.0f);
    EXPECT_EQ (fetOutputForGain (30.0f), 24.0f);

    CompressorRig rig;
    rig.pick ("FET");
    rig.parameters.set (ids::mcomp_ratio, 4.0f);
    rig.click ("CAL");
    rig.feed (2.6);

    // A level of -20 dB asks for a drive of -2.25 dB, which the output knob gives back.
    EXPECT_NEAR (rig.parameters.get (ids::mcomp_thr), 22.7f, 0.01f);
    EXPECT_NEAR (rig.parameters.get (ids::mcomp_makeup), fetOutputForGain (2.2467f), 0.051f);

    rig.feed (2.6);
    // Seven tenths of the learned make-up are restored, and a negative value counts as 0. If 3 dB
    // were learned, the knob would stand for 2.1 + 2.2467 = 4.3467 dB.
    const auto restoredDb = std::max (0.7f * rig.processor.masterComp.makeup.makeupLearnDb.load(), 0.0f);
    EXPECT_FALSE (rig.cal.getToggleState());
    EXPECT_NEAR (rig.parameters.get (ids::mcomp_makeup), fetOutputForGain (restoredDb + 2.2467f), 0.051f);
}
} // namespace brv::test
