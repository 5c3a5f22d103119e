#pragma once

#include "core/BrimvaleAudioProcessor.h"
#include "support/signals/MessageLoop.h"
#include "support/ui/Controls.h"
#include "support/ui/Mouse.h"
#include "ui/common/BrimvaleLookAndFeel.h"

#include <gtest/gtest.h>

namespace brv::test
{
struct Setting
{
    template <typename Value>
    Setting (ParamId parameter, Value newValue) : id (parameter), value (static_cast<float> (newValue))
    {
    }

    ParamId id;
    float value;
};

using Settings = std::vector<Setting>;

inline void setAll (Parameters& parameters, const Settings& settings)
{
    for (const auto& [id, value] : settings)
        parameters.set (id, value);
}

/** Runs the action with what follows from it, and expects these changes and no others. */
template <typename Action>
void expectChanges (Parameters& parameters, const Settings& changes, Action&& action)
{
    deliverPendingMessages();
    std::vector<float> expected;

    for (int index = 0; index < numParameters; ++index)
        expected.push_back (parameters.get (ParamId { index }));

    for (const auto& [id, value] : changes)
        expected[static_cast<std::size_t> (id.index)] = value;

    action();
    deliverPendingMessages();

    for (int index = 0; const auto value : expected)
    {
        const ParamId id { index++ };
        EXPECT_NEAR (parameters.get (id), value, 0.006f + 0.001f * std::abs (value)) << id.text();
    }
}

/** One component by itself, scaled and dressed as the editor would have it, with a mouse. */
template <typename Subject>
struct Stage
{
    Stage (BrimvaleAudioProcessor& processor, int width, int height, float uiScale = 1.0f)
        : subject (processor), scale (uiScale)
    {
        root.setLookAndFeel (&lookAndFeel);
        root.addAndMakeVisible (subject);
        subject.setSize (width, height);
        subject.setTransform (juce::AffineTransform::scale (scale));
        root.setBounds (subject.getBoundsInParent());
    }

    /** For what needs a window: the keyboard, and timers that rest while nothing shows. */
    void show() { root.addToDesktop (0); }

    Mouse::Point at (float x, float y) const { return { x * scale, y * scale }; }

    /** A box hears of a click on its text through a listener, which the test's mouse does not call. */
    void clickArrowOf (const juce::ComboBox& box)
    {
        mouse.click (mouse.centreOf (box) + at (0.5f * static_cast<float> (box.getWidth()) - 8.0f, 0.0f));
    }

    BrimvaleLookAndFeel lookAndFeel;
    juce::Component root;
    Subject subject;
    const float scale;
    Mouse mouse { root };
};

inline const juce::ModifierKeys shift { juce::ModifierKeys::shiftModifier };
} // namespace brv::test
