#include "EditorWindow.h"
#include "HostedPlugin.h"
#include "support/signals/MessageLoop.h"

#include <gtest/gtest.h>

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
} // namespace

TEST (Pointer, DragsABandUpInTheHostedWindow)
{
    host::HostedPlugin plugin;
    const host::EditorWindow window (*plugin);
    const auto& gain = plugin.parameter ("Band 2 Gain");

    // The plug-in maps its own window inside the host's once the host's is on screen.
    ASSERT_TRUE (runMessagesUntil ([&] { return window.isOnDesktop() && window.isShowing(); }, 10'000));
    runMessagesFor (1000);

    RealPointer pointer (*window.getContentComponent());
    pointer.drag (handleAt (500.0f, 0.0f), handleAt (500.0f, 9.0f));

    ASSERT_TRUE (runMessagesUntil ([&] { return gain.getCurrentValueAsText().getFloatValue() > 5.0f; }, 5000))
        << "Band 2 Gain is " << gain.getCurrentValueAsText();
    EXPECT_NEAR (gain.getCurrentValueAsText().getFloatValue(), 9.0f, 1.5f);
    EXPECT_NEAR (plugin.parameter ("Band 2 Freq").getCurrentValueAsText().getFloatValue(), 500.0f, 50.0f);
}
} // namespace brv::test
