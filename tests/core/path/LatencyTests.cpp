/*
 * Compares the latency reported to the host with the delay measured on an impulse, by its peak and
 * by its phase, across processing modes, oversampling, the de-bleed gate and bypass.
 */
#include "support/signals/Rig.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
void expectDelayAsReported (Rig& rig, double rate)
{
    // The silence flushes what earlier measurements left behind, so the impulse's peak stands
    // alone.
    rig.run (silence (4096));
    const auto response = rig.run (impulse (4096));
    const auto latency = rig->getLatencySamples();

    for (const auto channel : { 0, 1 })
    {
        EXPECT_EQ (peakIndex (response, channel), latency);

        // The phase shows a fraction of a sample as well.
        const auto radiansPerSample = 2.0 * std::numbers::pi * 1000.0 / rate;
        // Turning the phase back by the reported latency should leave an angle of zero. Divided by
        // the radians per sample, what remains is the error in samples, allowed up to 0.01.
        const auto aligned =
            responseAt (response, 1000.0, rate, channel) * std::polar (1.0, radiansPerSample * latency);
        EXPECT_NEAR (std::arg (aligned) / radiansPerSample, 0.0, 0.01);
    }
}
} // namespace

TEST (Latency, TheReportEqualsTheMeasuredDelayInEveryMode)
{
    constexpr double rate = 44100.0;
    Rig rig;
    rig.setBand (3, BandType::bell, 1000, 0);
    rig.setDynamics (0, 0, 1, 20.0f);
    rig.setDynamics (1, 0, 1, 3.3f);
    rig.set (bandMsModeId (1), ChannelMode::side);
    rig.setDynamics (2, 0, 1, 7.0f);
    rig.set (bandEnabledId (2), false);
    rig.set (bandLookaheadId (3), 11.0f);
    rig.prepare (rate);
    // At 44100 Hz, 20 ms are 882 samples and 3.3 ms are 145.53, rounded to 146. The two add up.
    // The disabled band 2 and band 3, which got a look-ahead but no dynamics, contribute nothing.
    EXPECT_EQ (rig->getLatencySamples(), 882 + 146);

    for (int mode = 0; mode < 3; ++mode)
    {
        for (int oversampling = 0; oversampling < 4; ++oversampling)
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << ", oversampling " << oversampling);
            rig.set (ids::processing_mode, mode);
            rig.set (ids::oversampling_mode, oversampling);
            expectDelayAsReported (rig, rate);
        }

        if (mode > 0)
        {
            // The look-ahead of the bands drops out here, as the phase modes do not play dynamics.
            EXPECT_EQ (rig->getLatencySamples(), mode == 2 ? 256 : 0);
        }
    }
}

TEST (Latency, TheDeBleedGateAddsOnePeriodOfItsNoteFromTheFirstPreparation)
{
    Rig rig;
    rig.set (ids::mgate_db_on, true);
    rig.set (ids::processing_mode, ProcessingMode::linearPhase);

    // While a drum is learned the gate delays without gating.
    rig->setDrumLearnActive (true);

    for (int preparation = 0; preparation < 2; ++preparation)
    {
        rig.prepare();
        // At 48000 Hz, 576 samples are 12 ms, one period of about 83.3 Hz; the other 256 come from
        // the linear-phase mode.
        EXPECT_EQ (rig->getLatencySamples(), 576 + 256);
        expectDelayAsReported (rig, 48000.0);
    }
}

TEST (Latency, BypassPassesTheMainChannelsAndReportsNoneEvenAcrossAPreparation)
{
    Rig rig;
    rig.set (ids::processing_mode, ProcessingMode::linearPhase);
    rig.prepare();

    auto block = noise (0.5, 512, 4);
    auto expected = block;
    // Channels 2 and 3 carry the side-chain, which bypass must not let out.
    expected.clear (2, 0, 512);
    expected.clear (3, 0, 512);
    rig->processBlockBypassed (block, rig.midi);
    EXPECT_TRUE (block == expected);
    EXPECT_EQ (rig->getLatencySamples(), 0);

    rig.prepare();
    // Preparing does not end the bypass; the report returns only with the next normal block.
    EXPECT_EQ (rig->getLatencySamples(), 0);

    rig.process (block);
    EXPECT_EQ (rig->getLatencySamples(), 256);
}
} // namespace brv::test
