#pragma once

#include "core/BrimvaleAudioProcessor.h"
#include "support/signals/MessageLoop.h"
#include "support/signals/Signals.h"
#include "support/ui/Controls.h"
#include "support/ui/Mouse.h"
#include "support/ui/OpenEditor.h"
#include "ui/shell/BrimvaleAudioProcessorEditor.h"
#include "ui/shell/UiSettings.h"

#include <gmock/gmock.h>

namespace brv::test
{
/** Delivers the messages posted so far, then does what the window's timer does, once: the test, not the clock,
    decides when the window catches up. */
inline void catchUp (const OpenEditor& editor)
{
    deliverPendingMessages();
    dynamic_cast<BrimvaleAudioProcessorEditor&> (editor.get()).timerCallback();
}

/** A prepared processor with its window open. By default the main EQ has bands 0 to 3, at 100, 500, 3000 and
    10000 Hz; band 4 is in the pre-EQ zone and band 5 in the post-EQ zone. */
struct WindowFixture : testing::Test
{
    explicit WindowFixture (double rate = 48000.0) : sampleRate (rate)
    {
        writeUiScale (1.0f);
        writeDbRangeFile (18.0f);
        processor.prepareToPlay (sampleRate, 512);
        reopen();
    }

    void reopen() { editor.emplace (processor); }
    juce::Component& window() const { return editor->get(); }
    void catchUp() { brv::test::catchUp (*editor); }

    template <typename Part>
    Part& part() const
    {
        return find<Part> (window());
    }

    template <typename Part>
    bool shows() const
    {
        return isShownIn (window(), part<Part>());
    }

    /** Positions are in base pixels. */
    Mouse::Point at (float x, float y) const
    {
        return Mouse::Point (x, y) * static_cast<float> (window().getWidth()) / 1160;
    }

    void click (float x, float y) { Mouse (window()).click (at (x, y)); }
    void click (const juce::String& text, juce::ModifierKeys keys = {})
    {
        Mouse (window()).click (button (text), keys);
    }
    void pick (const juce::String& item) { choose (findBoxWithItem (window(), item), item); }
    juce::Button& button (const juce::String& text) const { return findButton (window(), text); }

    void clickLogo() { click (80, 100); }
    void clickPostEq() { click (280, 546); }
    void clickMainEq() { click (1064, 546); }

    void play (const Buffer& audio)
    {
        juce::MidiBuffer midi;
        inBlocks (audio, 512, [&] (Buffer& block) { processor.processBlock (block, midi); });
    }

    juce::MemoryBlock save()
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        return chunk;
    }

    void load (const juce::MemoryBlock& chunk)
    {
        processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    }

    const double sampleRate;
    const std::unique_ptr<BrimvaleAudioProcessor> instance = std::make_unique<BrimvaleAudioProcessor>();
    BrimvaleAudioProcessor& processor = *instance;
    Parameters& parameters = processor.parameters;
    std::optional<OpenEditor> editor;
};
} // namespace brv::test
