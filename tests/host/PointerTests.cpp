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
    explicit RealPointer (const juce::Component& window) : area (window.getScreenBounds()) {}

    /** Positions are in the editor's base pixels, which the window scales. */
    void moveTo (juce::Point<float> point) { run ("mousemove --sync " + onScreen (point)); }
    void press() { run ("mousedown 1"); }
    void release() { run ("mouseup 1"); }

    void click (juce::Point<float> point)
    {
        moveTo (point);
        press();
        release();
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

    juce::String onScreen (juce::Point<float> point) const
    {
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

    juce::Rectangle<int> area;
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

    const auto open = [&]
    {
        window.emplace (*plugin);
        runMessagesUntil ([&] { return window->isShowing(); }, 10'000);
        runMessagesFor (500);
    };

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
} // namespace brv::test
