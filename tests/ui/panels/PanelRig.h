#pragma once

#include "support/runner/Settings.h"
#include "support/signals/MessageLoop.h"
#include "support/signals/Signals.h"
#include "support/ui/Controls.h"
#include "support/ui/Mouse.h"
#include "ui/common/BrimvaleLookAndFeel.h"
#include "ui/common/DeltaButton.h"

#include <gtest/gtest.h>

namespace brv::test
{
/** One panel on its own, in the editor's look and at the editor's size. */
template <typename Panel, int width = 1104, int height = 160>
struct PanelRig
{
    PanelRig() { reopen(); }

    /** As closing the window and opening it again does. */
    void reopen()
    {
        mouse.reset();
        panel.emplace (processor);
        panel->setLookAndFeel (&lookAndFeel);
        panel->setSize (width, height);
        mouse.emplace (*panel);
    }

    template <typename Control = juce::Component>
    Control& control (ParamId id)
    {
        return find<Control> (*panel, [&] (const Control& c) { return c.getComponentID() == id.text(); });
    }

    juce::Button& button (const juce::String& text) { return findButton (*panel, text); }
    void click (const juce::String& buttonText) { mouse->click (button (buttonText)); }
    void click (ParamId id) { mouse->click (control (id)); }

    bool shows (const juce::Component& component) { return isShownIn (*panel, component); }
    juce::String textOf (ParamId id) { return find<juce::Label> (control (id)).getText(); }
    void type (ParamId id, const juce::String& text) { typeInto (control (id), text); }

    juce::Rectangle<int> boundsOf (const juce::Component& c) { return panel->getLocalArea (&c, c.getLocalBounds()); }

    void tick (int times = 1)
    {
        while (--times >= 0)
            panel->timerCallback();
    }

    /** Runs each delta button's timer once, which blinks it and ends its listen once its section is off. */
    void tickDeltas (std::initializer_list<ParamId> ids)
    {
        for (const auto id : ids)
            control<DeltaButton> (id).timerCallback();
    }

    void play (const Buffer& audio)
    {
        juce::MidiBuffer midi;
        inBlocks (audio, 512, [&] (Buffer& block) { processor.processBlock (block, midi); });
    }

    BrimvaleAudioProcessor processor;
    Parameters& parameters = processor.parameters;
    BrimvaleLookAndFeel lookAndFeel;
    std::optional<Panel> panel;
    std::optional<Mouse> mouse;
};

/** A parameter, and where its control must lie in the panel. */
struct Placement
{
    ParamId id;
    juce::Rectangle<int> bounds;
};

/** Checks that each control lies in its place, that using it there changes its parameter, and that it follows the
    parameter back. Leaves the parameters as they were. */
void expectBound (auto& rig, std::initializer_list<Placement> placements)
{
    for (const auto& [id, bounds] : placements)
    {
        SCOPED_TRACE (id.text());
        juce::Component& control = rig.control (id);
        EXPECT_TRUE (rig.shows (control));
        EXPECT_EQ (rig.boundsOf (control).toString(), bounds.toString());

        const auto before = rig.parameters.get (id);
        auto* slider = dynamic_cast<juce::Slider*> (&control);
        auto* box = dynamic_cast<juce::ComboBox*> (&control);
        auto* button = dynamic_cast<juce::Button*> (&control);

        const auto shownValue = [&]
        {
            return slider != nullptr ? slider->getValue()
                   : box != nullptr  ? box->getSelectedItemIndex()
                                     : static_cast<double> (button->getToggleState());
        };

        const auto centre = bounds.getCentre().toFloat();

        if (slider != nullptr)
            rig.mouse->drag (centre, centre.translated (0.0f, rig.parameters[id].getValue() > 0.5f ? 60.0f : -60.0f));
        else if (box != nullptr)
            box->setSelectedItemIndex ((box->getSelectedItemIndex() + 1) % box->getNumItems(),
                                       juce::sendNotificationSync);
        else
            rig.mouse->click (centre);

        EXPECT_NE (rig.parameters.get (id), before);
        EXPECT_NEAR (rig.parameters.get (id), shownValue(), 0.01);

        rig.parameters.set (id, before);
        EXPECT_NEAR (shownValue(), before, 0.01);
    }
}

/** A value, the text that stands for it, and another text that must give it too. */
struct SpecialText
{
    ParamId id;
    float value;
    const char* shown;
    const char* typed = shown;
};

void expectTextsBothWays (auto& rig, std::initializer_list<SpecialText> texts)
{
    for (const auto& [id, value, shown, typed] : texts)
    {
        SCOPED_TRACE (id.text() + " " + shown);
        rig.parameters.set (id, value);
        EXPECT_EQ (rig.textOf (id), shown);

        rig.parameters[id].setValueNotifyingHost (0.37f);
        rig.type (id, typed);
        EXPECT_NEAR (rig.parameters.get (id), value, 0.001f);
    }
}
} // namespace brv::test
