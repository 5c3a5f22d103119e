#include "EditorWindow.h"
#include "HostedPlugin.h"
#include "support/signals/MessageLoop.h"

#include <gtest/gtest.h>

#include <optional>

namespace brv::test
{
namespace
{
/** The display's pointer, moved as a hand would move it: the plug-in's own window gets the events from the X server. */
class RealPointer
{
public:
    explicit RealPointer (const juce::Component& windowToUse) : window (windowToUse) {}

    /** Positions are in the editor's base pixels, which the window scales. A move to where the pointer already is
        would leave xdotool waiting for a motion that never comes. */
    void moveTo (juce::Point<float> point)
    {
        if (const auto position = onScreen (point); position != lastPosition)
        {
            run ("mousemove --sync " + position);
            lastPosition = position;
        }
    }
    void press() { run ("mousedown 1"); }
    void release() { run ("mouseup 1"); }

    void click (juce::Point<float> point)
    {
        moveTo (point);
        press();
        release();
    }

    /** A click whose press and release come together, as a touchpad's tap sends them. */
    void tap (juce::Point<float> point)
    {
        moveTo (point);
        run ("click 1");
    }

    /** Types into whatever holds the keyboard, then presses Return. */
    void type (const juce::String& text)
    {
        run ("type --delay 20 -- '" + text + "'");
        run ("key Return");
    }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        moveTo (from);
        press();

        for (int step = 1; step <= 10; ++step)
            moveTo (from + (to - from) * (static_cast<float> (step) / 10.0f));

        release();
    }

private:
    static constexpr float baseWidth = 1160.0f;

    /** Read again at each step: the window manager may still move the window after it has been shown. */
    juce::String onScreen (juce::Point<float> point) const
    {
        const auto area = window.getScreenBounds();
        const auto scale = static_cast<float> (area.getWidth()) / baseWidth;
        const auto position = area.getPosition() + (point * scale).roundToInt();
        return juce::String (position.x) + " " + juce::String (position.y);
    }

    static void run (const juce::String& arguments)
    {
        ASSERT_EQ (std::system (("xdotool " + arguments).toRawUTF8()), 0) << arguments;

        // Each step is answered before the next, as it would be under a hand.
        runMessagesFor (30);
    }

    const juce::Component& window;
    juce::String lastPosition;
};

/** Where a band's handle lies, in base pixels: the display spans 20 Hz to 20 kHz over x 160 to 1104, and +18 to
    -18 dB over y 52 to 518. Written out here rather than taken from the plug-in, which a host cannot see into. */
juce::Point<float> handleAt (float hz, float db)
{
    const auto warp = [] (float f) { return std::log10 (f + 20.0f); };
    const auto x = 160.0f + 944.0f * (warp (hz) - warp (20.0f)) / (warp (20000.0f) - warp (20.0f));
    const auto y = 52.0f + 466.0f * (18.0f - db) / 36.0f;
    return { x, y };
}

/** The centres of the A and B buttons in the top bar. */
constexpr juce::Point<float> slotButtonA { 252.0f, 26.0f }, slotButtonB { 282.0f, 26.0f };

/** The band list's value fields, its rows ordered from the highest frequency down. */
juce::Point<float> frequencyFieldInRow (int row)
{
    return { 86.0f, 190.0f + 36.0f * static_cast<float> (row) };
}

juce::Point<float> gainFieldInRow (int row)
{
    return frequencyFieldInRow (row).translated (50.0f, 0.0f);
}

/** The band strip's text boxes under its FREQ and GAIN knobs, and its SC button. */
constexpr juce::Point<float> stripFrequencyBox { 194.0f, 665.0f }, stripGainBox { 256.0f, 665.0f };
constexpr juce::Point<float> stripSidechainButton { 19.0f, 665.0f };

/** Opens the plug-in's window and waits until it shows. */
void openWindow (std::optional<host::EditorWindow>& window, juce::AudioPluginInstance& plugin)
{
    window.emplace (plugin);
    runMessagesUntil ([&] { return window->isShowing(); }, 10'000);
    runMessagesFor (500);
}
} // namespace

TEST (Pointer, ShapesABandComparesItAndFindsItAgainAfterReopening)
{
    host::HostedPlugin plugin;
    plugin->prepareToPlay (48000.0, 512);
    const auto& gain = plugin.parameter ("Band 2 Gain");
    std::optional<host::EditorWindow> window;

    /** A window that has only just been mapped may miss a gesture, which then changes nothing and is tried again. */
    const auto gestureGives = [&] (float db, auto&& gesture)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            gesture (RealPointer (*window->getContentComponent()));

            if (runMessagesUntil ([&] { return std::abs (gain.getCurrentValueAsText().getFloatValue() - db) < 1.0f; },
                                  3000))
                return true;
        }

        return false;
    };

    const auto open = [&] { openWindow (window, *plugin); };

    const auto dragBand = [] (float fromDb, float toDb)
    { return [=] (RealPointer pointer) { pointer.drag (handleAt (500.0f, fromDb), handleAt (500.0f, toDb)); }; };

    const auto click = [] (juce::Point<float> button) { return [=] (RealPointer pointer) { pointer.click (button); }; };

    open();
    ASSERT_TRUE (gestureGives (9.0f, dragBand (0.0f, 9.0f))) << "Band 2 Gain is " << gain.getCurrentValueAsText();
    EXPECT_NEAR (plugin.parameter ("Band 2 Freq").getCurrentValueAsText().getFloatValue(), 500.0f, 50.0f);

    // Slot B holds the settings from before the drag, and slot A takes the drag along.
    EXPECT_TRUE (gestureGives (0.0f, click (slotButtonB))) << "after B: " << gain.getCurrentValueAsText();
    EXPECT_TRUE (gestureGives (9.0f, click (slotButtonA))) << "after A: " << gain.getCurrentValueAsText();

    window.reset();
    open();
    EXPECT_TRUE (gestureGives (-6.0f, dragBand (9.0f, -6.0f))) << "reopened: " << gain.getCurrentValueAsText();
}

/** Under X11 a window manager focuses the host's window at each click, and the keyboard goes back to whatever held it
    before: a button, or the field typed into last. After a tap, that comes once the tap has opened the next field,
    which must still take the keys. */
TEST (Pointer, TypesIntoOneFieldAfterAnother)
{
    host::HostedPlugin plugin;
    plugin->prepareToPlay (48000.0, 512);
    std::optional<host::EditorWindow> window;
    openWindow (window, *plugin);

    const auto valueOf = [&] (const char* name)
    { return plugin.parameter (name).getCurrentValueAsText().getFloatValue(); };

    /** A window that has only just been mapped may miss the first click, which is then tried again. */
    const auto typing = [&] (juce::Point<float> field, const juce::String& text, const char* name, float value)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            RealPointer pointer (*window->getContentComponent());
            pointer.tap (field);
            pointer.type (text);

            if (runMessagesUntil ([&] { return std::abs (valueOf (name) - value) < 0.01f; }, 3000))
                return true;
        }

        return false;
    };

    // The default bands from the top of the list down: 10 kHz, 3 kHz, 500 Hz and 100 Hz.
    EXPECT_TRUE (typing (frequencyFieldInRow (0), "12.5k", "Band 4 Freq", 12500.0f)) << valueOf ("Band 4 Freq");
    EXPECT_TRUE (typing (gainFieldInRow (2), "-4.5", "Band 2 Gain", -4.5f)) << valueOf ("Band 2 Gain");
    EXPECT_TRUE (typing (stripGainBox, "6", "Band 2 Gain", 6.0f)) << valueOf ("Band 2 Gain");

    RealPointer (*window->getContentComponent()).tap (stripSidechainButton);
    ASSERT_TRUE (runMessagesUntil ([&] { return plugin.parameter ("Band 2 Sidechain").getValue() > 0.5f; }, 3000));
    EXPECT_TRUE (typing (stripFrequencyBox, "640", "Band 2 Freq", 640.0f)) << valueOf ("Band 2 Freq");
    EXPECT_TRUE (typing (frequencyFieldInRow (3), "80", "Band 1 Freq", 80.0f)) << valueOf ("Band 1 Freq");
}

/** After the keys went into a field, the window manager's focus flicker at the next tap hands them back to that field.
    A tap that opens the same field again must still leave them with its box, as must one that opens another. Each
    value after the first is typed once, with no second try. */
TEST (Pointer, TypesIntoTheSameFieldTwiceAndIntoTwoFieldsInTurn)
{
    host::HostedPlugin plugin;
    plugin->prepareToPlay (48000.0, 512);
    std::optional<host::EditorWindow> window;
    openWindow (window, *plugin);

    struct Entry
    {
        const char* field;
        juce::Point<float> place;
        const char* text;
        const char* parameter;
        float value;
    };

    // The top row holds band 4, which stays there at every frequency typed here; a tap in the list selects it for the
    // strip too.
    const Entry entries[] {
        { "list frequency", frequencyFieldInRow (0), "12.5k", "Band 4 Freq", 12500.0f },
        { "list frequency", frequencyFieldInRow (0), "8k", "Band 4 Freq", 8000.0f },
        { "list gain", gainFieldInRow (0), "3", "Band 4 Gain", 3.0f },
        { "list gain", gainFieldInRow (0), "-2", "Band 4 Gain", -2.0f },
        { "strip GAIN", stripGainBox, "6", "Band 4 Gain", 6.0f },
        { "strip GAIN", stripGainBox, "-6", "Band 4 Gain", -6.0f },
        { "strip FREQ", stripFrequencyBox, "9000", "Band 4 Freq", 9000.0f },
        { "strip FREQ", stripFrequencyBox, "7000", "Band 4 Freq", 7000.0f },
        { "list frequency", frequencyFieldInRow (0), "11k", "Band 4 Freq", 11000.0f },
        { "list gain", gainFieldInRow (0), "4", "Band 4 Gain", 4.0f },
        { "list frequency", frequencyFieldInRow (0), "10k", "Band 4 Freq", 10000.0f },
        { "list gain", gainFieldInRow (0), "-4", "Band 4 Gain", -4.0f },
    };

    RealPointer pointer (*window->getContentComponent());

    for (const auto& entry : entries)
    {
        const auto valueOf = [&] { return plugin.parameter (entry.parameter).getCurrentValueAsText().getFloatValue(); };
        const auto landed = [&]
        { return runMessagesUntil ([&] { return std::abs (valueOf() - entry.value) < 0.01f; }, 5000); };

        // A window that has only just been mapped may miss the first click, so the first value may be typed again.
        auto attemptsLeft = &entry == entries ? 3 : 1;
        auto typed = false;

        while (! typed && attemptsLeft-- > 0)
        {
            pointer.tap (entry.place);
            pointer.type (entry.text);
            typed = landed();
        }

        EXPECT_TRUE (typed) << "\"" << entry.text << "\" typed into the " << entry.field << " field left "
                            << entry.parameter << " at " << valueOf();
    }
}
} // namespace brv::test
