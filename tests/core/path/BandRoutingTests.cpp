/*
 * Renders test signals through a Rig to check which bands run, in what order, on which part of the
 * signal and with what detector. Expected levels follow from simple compressor sums, and solo
 * responses are held against filters in closed form. Several tests reuse one Rig and change a
 * setting between renders, so the order of those steps matters. The tests of stopped bands and of
 * neighbours read the engine's own readouts and settings in place of audio.
 */
#include "support/signals/ClosedForm.h"
#include "support/signals/Rig.h"

#include <gtest/gtest.h>

namespace brv::test
{
namespace
{
constexpr double rate = 48000.0;

/** A tone in the mid signal and another in the side signal, both at -20 dB. */
constexpr double midHz = 500.0, sideHz = 3000.0;

Buffer midAndSideTones()
{
    const auto mid = sine (midHz, 0.1, rate, 9600), side = sine (sideHz, 0.1, rate, 9600);
    // Left is mid plus side and right is mid minus side, so each tone lies in only one half of the
    // signal.
    return generate (9600, 2,
                     [&] (int channel, int i)
                     { return mid.getSample (0, i) + (channel == 0 ? 1.0f : -1.0f) * side.getSample (0, i); });
}

/** At -20 dB. */
Buffer steadyLevel (int numChannels = 2)
{
    return generate (14400, numChannels, [] (int, int) { return 0.1; });
}

// The tone's amplitude of 0.25 is -12.04 dB. The noise is the same on every call, so a later call
// can stand for the original input.
Buffer resonance()
{
    auto audio = noise (0.01, 24000);
    mixInto (audio, sine (1016.0, 0.25, rate, 24000));
    return audio;
}

void makeSpectral (Rig& rig)
{
    rig.set (bandSpectralId (0), true);
    rig.set (bandSpecDepthId (0), 9);
}
} // namespace

TEST (BandRouting, BandsRunByZoneThenZoneOrderThenIndex)
{
    // The compressor is band 0 with order 5. Order 4 puts the boost before it; at 5 the tie goes
    // to the lower index, so the boost comes after. The zone outweighs the order: pre with 9 still
    // runs first and post with 0 last.
    const struct
    {
        Zone boostZone;
        int boostOrder;
        bool boostRunsFirst;
    } cases[] {
        { Zone::mainEq, 4, true }, { Zone::mainEq, 5, false }, { Zone::preEq, 9, true }, { Zone::postEq, 0, false }
    };

    // The compressor's threshold lies at the input level, so it only works if the boost comes before it.
    Rig rig;
    rig.setBand (0, BandType::full, 1000, 0);
    rig.setDynamics (0, -20, 2);
    rig.set (bandZoneOrderId (0), 5);
    rig.setBand (1, BandType::full, 1000, 12);

    for (const auto& [boostZone, boostOrder, boostRunsFirst] : cases)
    {
        rig.set (bandRoutingId (1), boostZone);
        rig.set (bandZoneOrderId (1), boostOrder);
        // Boost first: -20 + 12 = -8 dB, 12 above the threshold, and a ratio of 2 takes off 6,
        // giving -14. Boost last: the compressor sees -20 and does nothing, which leaves -8.
        EXPECT_NEAR (rmsDb (tail (rig.render (steadyLevel()), 100)), boostRunsFirst ? -14.0 : -8.0, 0.01) << boostOrder;
    }
}

TEST (BandRouting, AMidOrSideBandLeavesTheOtherHalfAlone)
{
    Rig rig;
    rig.setBand (0, BandType::full, 1000, 6);

    for (const auto mode : { ChannelMode::mid, ChannelMode::side })
    {
        rig.set (bandMsModeId (0), mode);
        const auto output = rig.render (midAndSideTones());

        for (const auto channel : { 0, 1 })
        {
            // A band of 6 dB lifts its own half from -20 to -14 on both channels.
            EXPECT_NEAR (toneDb (output, midHz, rate, channel), mode == ChannelMode::mid ? -14.0 : -20.0, 0.01);
            EXPECT_NEAR (toneDb (output, sideHz, rate, channel), mode == ChannelMode::side ? -14.0 : -20.0, 0.01);
        }
    }
}

TEST (BandRouting, TheSideChainDrivesOnlyBandsThatAskForItAndIsNotHeard)
{
    auto input = steadyLevel (4);
    // Channels 2 and 3 are the side chain. Only channel 3 is raised, to 0 dB, so the result also
    // shows that the louder of the two drives the detector.
    input.applyGain (3, 0, input.getNumSamples(), 10.0f);

    Rig rig;
    rig.set (ids::oversampling_mode, OversamplingMode::x4);
    rig.setBand (0, BandType::full, 1000, 0);
    rig.setDynamics (0, -10, 2);
    const auto levelDb = [&] (const Buffer& audio) { return rmsDb (tail (rig.render (audio), 100)); };

    EXPECT_NEAR (levelDb (input), -20.0, 0.05);

    rig.set (bandSidechainId (0), true);
    EXPECT_NEAR (levelDb (steadyLevel()), -20.0, 0.05);
    // The side chain is 10 dB above the threshold, and a ratio of 2 makes that 5 dB of cut, or 5
    // dB of boost below.
    EXPECT_NEAR (levelDb (input), -25.0, 0.05);

    rig.set (bandDynBoostId (0), true);
    EXPECT_NEAR (levelDb (input), -15.0, 0.05);
    EXPECT_LT (rmsDb (rig.run (input), 3), -200.0);
}

TEST (BandRouting, SoloSumsTheRegionsOfTheSoloedBands)
{
    Rig rig;
    rig.setBand (0, BandType::bell, 1000, 6, 1);
    rig.setBand (1, BandType::bell, 100, 12);
    rig.setBand (2, BandType::bell, 5000, 0, 0.3f);
    rig.set (bandSoloId (0), true);
    rig.set (bandSoloId (2), true);
    const auto response = rig.render (impulse (4800));

    // Band 1 is not soloed, so its 12 dB at 100 Hz must not show up.
    for (const auto hz : { 100.0, 618.0, 1000.0, 5000.0, 15000.0 })
    {
        const auto region = [&] (double lowHz, double highHz)
        {
            return ClosedForm { Prototype::highPass, lowHz, 0, 1 / 1.414 }.at (hz, rate)
                   * ClosedForm { Prototype::lowPass, highHz, 0, 1 / 1.414 }.at (hz, rate);
        };

        // The edges lie around the band's frequency with it as their geometric mean, and their
        // distance is frequency / Q: 618 to 1618 for 1000 Hz at Q 1. The second region is 10000 Hz
        // wide, which is 5000 / 0.5, so the Q of 0.3 counts as 0.5 here.
        const auto expected = region (618.034, 1618.034) * ClosedForm { Prototype::bell, 1000, 6, 1 }.at (hz, rate)
                              + region (2071.068, 12071.068);
        // The difference of complex values covers phase as well as level, which matters because
        // the regions are summed.
        EXPECT_LT (std::abs (responseAt (response, hz, rate) - expected), 1e-4) << hz;
    }

    // Switching the soloed bands off does not lift the solo: nothing is left to play, and the
    // other band stays silent.
    rig.set (bandEnabledId (0), false);
    rig.set (bandEnabledId (2), false);
    EXPECT_LT (peakDb (rig.run (noise (0.5, 512))), -200.0);
}

TEST (BandRouting, ALowSoloedBandKeepsItsShapeAtTheHighestOversampledRate)
{
    // The filters run at 768 kHz, so the closed forms use that rate, while the rendered response
    // is read at the host's 96 kHz.
    constexpr double hostRate = 96000.0, filterRate = 8 * hostRate;
    Rig rig;
    rig.set (ids::oversampling_mode, OversamplingMode::x8);
    rig.setBand (0, BandType::bell, 40, 6, 2);
    rig.set (bandSoloId (0), true);
    const auto response = rig.render (impulse (static_cast<int> (hostRate)), hostRate);

    for (const auto hz : { 25.0, 30.0, 40.0, 55.0, 80.0 })
    {
        // 40 Hz at Q 2 gives a region 20 Hz wide, from 31.23 to 51.23 Hz.
        const auto expected = ClosedForm { Prototype::highPass, 31.231056, 0, 1 / 1.414 }.at (hz, filterRate)
                              * ClosedForm { Prototype::lowPass, 51.231056, 0, 1 / 1.414 }.at (hz, filterRate)
                              * ClosedForm { Prototype::bell, 40, 6, 2 }.at (hz, filterRate);
        EXPECT_NEAR (toDb (std::abs (responseAt (response, hz, hostRate))), toDb (std::abs (expected)), 0.1) << hz;
    }
}

TEST (BandRouting, ASoloedSideBandPlaysOnBothChannelsAndItsDetectorHearsTheWholeSide)
{
    Rig rig;
    rig.setBand (0, BandType::full, 100, 0);
    rig.setDynamics (0, -30, 2);
    rig.set (bandMsModeId (0), ChannelMode::side);
    rig.render (midAndSideTones());
    const auto reductionDb = rig->bandProcessors[0].gainReductionDb.load();
    ASSERT_LT (reductionDb, -3.0f);

    rig.set (bandSoloId (0), true);
    const auto output = tail (rig.render (midAndSideTones()), 4800);
    // The solo region lies around 100 Hz and weakens the 3 kHz tone strongly. An unchanged
    // reduction shows that the detector hears the side signal before that filter.
    EXPECT_NEAR (rig->bandProcessors[0].gainReductionDb.load(), reductionDb, 0.001);
    EXPECT_LT (toneDb (output, midHz, rate), -120.0);
    EXPECT_GT (toneDb (output, sideHz, rate), -90.0);
    // A soloed side is played with the same sign on both channels, not inverted on the right.
    EXPECT_TRUE (std::equal (output.getReadPointer (0), output.getReadPointer (0) + 4800, output.getReadPointer (1)));
}

TEST (BandRouting, ASpectralBandCutsAResonanceAndItsSoloPlaysWhatItRemoves)
{
    Rig rig;
    makeSpectral (rig);
    auto output = rig.render (resonance());
    EXPECT_NEAR (toneDb (tail (output, 4800), 1016.0, rate), -12.04 - 8.0, 1.0);

    rig.set (bandSoloId (0), true);
    // What the band lets through plus what its solo plays must give the input again.
    mixInto (output, rig.render (resonance()));
    EXPECT_LT (differenceDb (resonance(), output), -120.0);
}

TEST (BandRouting, ABandThatStopsRunningDropsItsCutsAndItsReadouts)
{
    const std::pair<ParamId, int> waysToStop[] { { bandSpectralId (0), 0 },
                                                 { bandEnabledId (0), 0 },
                                                 { ids::processing_mode, 1 } };

    for (const auto& [id, stopped] : waysToStop)
    {
        SCOPED_TRACE (id.text());
        Rig rig;
        makeSpectral (rig);
        // In the spectral case the band itself stays enabled, so dynamics are left off to let the
        // reduction fall to 0.
        rig.set (bandDynOnId (0), id != bandSpectralId (0));
        rig.set (bandThreshId (0), -40);
        rig.render (resonance());
        ASSERT_GT (rig->bandEngines[0].strongCutCount.load(), 0);

        rig.set (id, stopped);
        rig.run (silence (64));
        EXPECT_EQ (rig->bandProcessors[0].gainReductionDb.load(), 0.0f);

        // 1 - stopped turns the band on again for each of the three settings. Its old cuts must
        // not come back with it.
        rig.set (id, 1 - stopped);
        rig.run (silence (64));
        EXPECT_EQ (rig->bandEngines[0].strongCutCount.load(), 0);
    }
}

TEST (BandRouting, ASpectralBandsNeighboursAreTheNearestEnabledBandsOfItsZone)
{
    Rig rig;
    int band = 0;

    for (const auto hz : { 1000.0f, 5000.0f, 100.0f, 9000.0f, 2000.0f, 50.0f, 500.0f, 1000.0f })
    {
        rig.setBand (band, BandType::bell, hz, 0);
        rig.set (bandRoutingId (band++), hz == 2000.0f ? Zone::preEq : Zone::mainEq);
    }

    rig.set (bandEnabledId (6), false);
    const auto block = BlockSettings::read (rig->parameters);
    const auto neighboursOf = [&] (std::size_t index)
    {
        const auto params = withNeighbours (block.bands[index], block.activeBands());
        return std::pair { juce::roundToInt (params.lowerNeighbourHz), juce::roundToInt (params.upperNeighbourHz) };
    };

    // The disabled band at 500 Hz, the one at 2000 Hz in another zone and the one at the same 1000
    // Hz are all passed over.
    EXPECT_EQ (neighboursOf (0), std::pair (100, 5000));
    // 0 means that there is no neighbour on that side.
    EXPECT_EQ (neighboursOf (3), std::pair (5000, 0));
    EXPECT_EQ (neighboursOf (4), std::pair (0, 0));
}
} // namespace brv::test
