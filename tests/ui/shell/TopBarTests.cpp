/*
 * Checks the window's header from both sides: clicks and typed values must reach the processor,
 * and changes made in the processor must show in the header after a tick. It covers the presets,
 * the A and B slots, the trim and gain knobs, the mode boxes and the window scale. Most tests
 * alternate between the two directions, so the order of their steps matters.
 */
#include "WindowFixture.h"

namespace brv::test
{
using Header = WindowFixture;

TEST_F (Header, ThePresetBoxLoadsPresetsAndFollowsTheHost)
{
    const auto& box = findBoxWithItem (window(), "Tom Gate");
    EXPECT_EQ (box.getNumItems(), 8);
    // An id of 0 means that a combo box has no item selected, which is how program 0 appears.
    EXPECT_EQ (box.getSelectedId(), 0);

    pick ("Tom Gate");
    deliverPendingMessages();
    EXPECT_EQ (processor.getCurrentProgram(), 1);
    EXPECT_EQ (parameters.activeBands(), 4);
    EXPECT_TRUE (shows<GatePanel>());

    // This is the way a host changes the program, so the box learns of it only through the tick.
    processor.setCurrentProgram (3);
    catchUp();
    EXPECT_EQ (box.getText(), "FET COMP");
    EXPECT_TRUE (shows<FafoScreen>());
    EXPECT_FALSE (shows<CalibrationOverlay>());

    processor.setCurrentProgram (0);
    catchUp();
    EXPECT_EQ (box.getSelectedId(), 0);
}

TEST_F (Header, TheSlotsKeepTheirEditsAndCanBeCopied)
{
    const auto gain = [&] { return juce::roundToInt (parameters.get (ids::output_gain)); };
    const auto lit = [&] { return std::pair (button ("A").getToggleState(), button ("B").getToggleState()); };

    parameters.set (ids::output_gain, -3.0f);
    click ("B");
    // B starts with its own gain of 0 rather than taking over the -3 dB of A.
    EXPECT_EQ (gain(), 0);
    EXPECT_EQ (lit(), std::pair (false, true));

    parameters.set (ids::output_gain, 6.0f);
    click ("A");
    EXPECT_EQ (gain(), -3);

    parameters.set (ids::output_gain, -9.0f);
    // A right click opens the slot's menu without switching to the slot, so A stays lit.
    click ("B", juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (lit(), std::pair (true, false));

    // Copying also switches to B, whose 6 dB give way to the -9 dB of A.
    pickMenuItem ("Copy A into B");
    EXPECT_EQ (gain(), -9);
    EXPECT_EQ (lit(), std::pair (false, true));
}

TEST_F (Header, EachWindowShowsItsOwnSlot)
{
    const auto other = std::make_unique<BrimvaleAudioProcessor>();
    other->prepareToPlay (sampleRate, 512);
    // Declared after its processor, so that the window is destroyed first.
    const OpenEditor otherEditor (*other);

    processor.recallABSlot (ABSlot::b);
    catchUp();
    ASSERT_TRUE (button ("B").getToggleState());
    EXPECT_TRUE (findButton (otherEditor.get(), "A").getToggleState());

    other->recallABSlot (ABSlot::b);
    // The qualified name is needed because the fixture's own catchUp(), which serves only its own
    // window, hides this one.
    brv::test::catchUp (otherEditor);
    EXPECT_TRUE (findButton (otherEditor.get(), "B").getToggleState());
}

TEST_F (Header, ItsControlsSetTheirParameters)
{
    auto& input = findWithTooltip<Knob> (window(), "Input Trim");
    auto& output = findWithTooltip<Knob> (window(), "Output Gain");
    EXPECT_EQ (find<juce::Label> (output).getText(), "+0.0dB");

    // One value is typed without a unit and one with a sign and a unit, and both must be
    // understood.
    typeInto (input, "-6.5");
    typeInto (output, "+3dB");
    pick ("Linear Phase");
    pick ("OS: 4x");
    click ("Auto Gain");

    EXPECT_EQ (find<juce::Label> (input).getText(), "-6.5dB");
    EXPECT_NEAR (parameters.get (ids::input_gain), -6.5f, 1e-4f);
    EXPECT_NEAR (parameters.get (ids::output_gain), 3.0f, 1e-4f);
    EXPECT_EQ (parameters.getChoice<ProcessingMode> (ids::processing_mode), ProcessingMode::linearPhase);
    EXPECT_EQ (parameters.getChoice<OversamplingMode> (ids::oversampling_mode), OversamplingMode::x4);
    EXPECT_NE (parameters.get (ids::auto_gain), parameters.defaultValue (ids::auto_gain));
}

TEST_F (Header, TheScaleResizesTheWindowAndIsKept)
{
    const auto size = [&] { return juce::Point (window().getWidth(), window().getHeight()); };

    pick ("75%");
    // The full size is 1160 by 720, and 75% of that is 870 by 540.
    EXPECT_EQ (size(), juce::Point (870, 540));

    click ("GATE");
    EXPECT_TRUE (shows<GatePanel>());

    reopen();
    EXPECT_EQ (size(), juce::Point (870, 540));

    // The window honours a scale that the box does not list, 1160 * 1.1 = 1276, while the box
    // shows 100%.
    writeUiScale (1.1f);
    reopen();
    EXPECT_EQ (size(), juce::Point (1276, 792));
    EXPECT_EQ (findBoxWithItem (window(), "75%").getText(), "100%");
}
} // namespace brv::test
