/*
 * Drives the EQ display with a simulated mouse and checks which parameters move and which
 * callbacks fire. The fixture puts a processor and a display on a stage, turns hertz and decibels
 * into stage points, and logs the callbacks as text in one list. Gestures go through expectChanges
 * with the values they should leave behind; an empty list stands for a gesture that must change
 * nothing. Values carry over from one gesture to the next within a test, so their order matters.
 */
#include "ui/eq/EQDisplay.h"
#include "ui/eq/EqTestTools.h"

namespace brv::test
{
namespace
{
/** The plot is 940 by 360 pixels, so a dB is 10 of them. The gate view has 374 pixels for its 48 dB. */
struct EQDisplayMouse : testing::TestWithParam<float>
{
    EQDisplayMouse()
    {
        display.onBandSelected = [this] (int band) { calls.add ("band " + juce::String (band)); };
        display.onFilterHandleClicked = [this] { calls.add ("filters"); };
        display.onAddBandRequest = [this] (float hz) { calls.add ("add " + juce::String (juce::roundToInt (hz))); };
    }

    // 20 Hz lands on x 0 and 20 kHz on x 940, because 20020 / 40 is 500.5. For 500 Hz the sum is
    // 940 * ln 13 / ln 500.5, about 388.
    Mouse::Point at (float hz, float db, float nudgeX = 0.0f) const
    {
        return stage.at (940.0f * std::log ((hz + 20.0f) / 40.0f) / std::log (500.5f) + nudgeX, 180.0f - 10.0f * db);
    }

    Mouse::Point atGate (float x, float db) const { return stage.at (x, 374.0f * db / -48.0f); }

    void expectDrag (Mouse::Point from, Mouse::Point to, const Settings& changes, juce::ModifierKeys keys = {})
    {
        expectChanges (parameters, changes, [&] { mouse.drag (from, to, keys); });
    }

    // The stage is built from the processor, and the references below bind to members of the
    // stage, so this order of declaration has to stay.
    BrimvaleAudioProcessor processor;
    Parameters& parameters = processor.parameters;
    Stage<EQDisplay> stage { processor, 940, 374, GetParam() };
    EQDisplay& display = stage.subject;
    Mouse& mouse = stage.mouse;
    juce::StringArray calls;
};

INSTANTIATE_TEST_SUITE_P (AtScale, EQDisplayMouse, testing::Values (1.0f, 1.5f));
} // namespace

TEST_P (EQDisplayMouse, DragsABand)
{
    // A handle can be caught 13.9 pixels off its centre but not 15. Once caught, the band goes to
    // the pointer itself and does not keep that offset.
    expectDrag (at (500, 0, 15.0f), at (900, 6), {});
    expectDrag (at (500, 0, 13.9f), at (900, 6), { { bandFreqId (1), 900 }, { bandGainId (1), 6 } });
    EXPECT_EQ (calls.joinIntoString (","), "band 1");

    // A tenth of the way: 920 Hz times a tenth of an octave, less the axis's 20 Hz.
    expectDrag (at (900, 6), at (1820, -4), { { bandFreqId (1), 966 }, { bandGainId (1), 5 } }, shift);

    display.setDbRange (0.5f);
    // The pointer ends outside the plot, so the values stop at its right and top edges. The top is
    // 1 dB here, although a range of 0.5 was asked for.
    expectDrag (at (3000, 0), stage.at (5000, -300), { { bandFreqId (2), 20000 }, { bandGainId (2), 1 } });

    // The handle of a Full band stays on the 0 dB line, and only moves along it.
    parameters.set (bandTypeId (1), BandType::full);
    // Band 1 still holds a gain of 5 dB, yet it is caught at 0 dB.
    expectDrag (at (966, 0), at (300, -9), { { bandFreqId (1), 300 } });
}

TEST_P (EQDisplayMouse, ReachesOnlyTheBandsOnShow)
{
    parameters.set (bandEnabledId (1), false);

    for (const auto hz : { 500.0f, 200.0f, 5000.0f })
        expectDrag (at (hz, 0), at (hz, 3), {});

    display.setZone (Zone::preEq);
    expectDrag (at (100, 0), at (100, 3), {});
    // Band 4 did not answer at this spot in the loop above; only the change of zone brings it
    // within reach.
    expectDrag (at (200, 0), at (200, 3), { { bandGainId (4), 3 } });
}

TEST_P (EQDisplayMouse, WheelAndDoubleClick)
{
    parameters.set (bandGainId (1), 6);

    // From Q 0.5, two steps up add 0.6. At that rate nine steps down would end at -1.6, so the
    // next line shows the value stopping at 0.1.
    expectChanges (parameters, { { bandQId (1), 1.1f } }, [&] { mouse.wheel (at (500, 6), 2.0f); });
    expectChanges (parameters, { { bandQId (1), 0.1f } }, [&] { mouse.wheel (at (500, 6), -9.0f); });
    expectChanges (parameters, {}, [&] { mouse.wheel (at (500, 0), 1.0f); });
    // Half the width is 40 * sqrt (500.5) - 20, or 875 Hz.
    expectChanges (parameters, {}, [&] { mouse.doubleClick (stage.at (470, 20)); });
    EXPECT_EQ (calls.joinIntoString (","), "add 875");

    expectChanges (parameters, { { bandGainId (1), 0 } }, [&] { mouse.doubleClick (at (500, 6)); });
}

TEST_P (EQDisplayMouse, FilterHandlesGoBeforeBands)
{
    setAll (parameters, { { ids::hp_enabled, true }, { ids::hp_freq, 100 }, { ids::lp_freq, 7000 } });

    expectDrag (at (100, 0), at (250, 9), { { ids::hp_freq, 250 } });
    expectDrag (at (250, 0), stage.at (-200, 0), { { ids::hp_freq, 20 } });
    expectDrag (at (7000, 0), at (5000, 0), {});

    parameters.set (ids::lp_enabled, true);
    expectDrag (at (7000, 0), at (5000, 0), { { ids::lp_freq, 5000 } });
    // The three drags that moved a filter each reported once; the one at the disabled low-pass did
    // not.
    EXPECT_EQ (calls.joinIntoString (","), "filters,filters,filters");
}

TEST_P (EQDisplayMouse, DragsTheGateThresholds)
{
    constexpr float leftHalf = 100.0f, openTag = 420.0f, closeTag = 520.0f, rightHalf = 800.0f;
    constexpr auto open = ids::mgate_thresh, hysteresis = ids::mgate_hysteresis;

    setAll (parameters, { { open, -40 }, { hysteresis, 6 } });
    display.setGateView (true);

    expectDrag (atGate (rightHalf, -40), atGate (rightHalf, -30), {});
    // The left half moves the opening line and the right half the closing one, which lies at open
    // less hysteresis. Closing stays at -46 dB here, so the hysteresis grows from 6 to 11.
    expectDrag (atGate (leftHalf, -40), atGate (leftHalf, -35), { { open, -35 }, { hysteresis, 11 } });
    // Keeping the closing line at -46 dB would take a hysteresis of 36. It stops at 20, which
    // pulls that line up to -30.
    expectDrag (atGate (openTag, -33.5f), atGate (openTag, -10), { { open, -10 }, { hysteresis, 20 } });
    expectDrag (atGate (rightHalf, -30), atGate (rightHalf, -22), { { hysteresis, 12 } });
    // The closing line cannot pass the opening one at -10 dB, so the hysteresis ends at 0.
    expectDrag (atGate (closeTag, -23.5f), atGate (closeTag, -2), { { hysteresis, 0 } });

    parameters.set (ids::mgate_db_on, true);
    expectDrag (atGate (rightHalf, -8), atGate (rightHalf, -90), { { ids::mgate_db_thresh, -48 } });
    EXPECT_TRUE (calls.isEmpty());
}
} // namespace brv::test
