#pragma once

#include "ui/common/BrimvaleLookAndFeel.h"
#include "ui/common/TypingFocus.h"
#include "ui/panels/AssistantPanel.h"
#include "ui/panels/LoudnessDisplay.h"
#include "ui/panels/MeterBar.h"
#include "ui/shell/AboutOverlay.h"
#include "ui/shell/CalibrationFlow.h"
#include "ui/shell/CalibrationOverlay.h"
#include "ui/shell/CornerLayer.h"
#include "ui/shell/ScaledCanvas.h"
#include "ui/shell/TopBar.h"
#include "ui/shell/Workspace.h"

namespace brv
{
/** The plug-in's window. It puts the parts on one scaled canvas, connects them, and polls ten times a second for what
    the host and the audio thread have changed. Message thread. */
class BrimvaleAudioProcessorEditor final : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit BrimvaleAudioProcessorEditor (BrimvaleAudioProcessor&);
    ~BrimvaleAudioProcessorEditor() override;

    /** Brings the window in line with settings that have just been replaced. */
    void refreshUiFromState() { workspace.restoreView(); }

    void timerCallback() override;

private:
    /** Left to itself, a tip would stay up for as long as the menu that a click opens. */
    struct Tooltips final : juce::TooltipWindow
    {
        using TooltipWindow::TooltipWindow;
        void mouseDown (const juce::MouseEvent&) override { hideTip(); }
    };

    void paint (juce::Graphics&) override;

    void connectChildren();
    void setUiScale (float);
    void publishAnalyserSettings();

    BrimvaleAudioProcessor& audioProcessor;

    BrimvaleLookAndFeel lookAndFeel;
    ScaledCanvas canvas;
    float uiScale;

    TopBar topBar;
    LogoArea logoArea;
    Workspace workspace;
    MeterBar inputMeterBar, outputMeterBar;
    LoudnessDisplay loudnessDisplay;
    AssistantPanel assistantPanel;

    CornerLayer cornerLayer;
    AboutOverlay settingsOverlay;
    CalibrationOverlay calibrationOverlay;
    CalibrationFlow calibrationFlow { audioProcessor, calibrationOverlay };
    Tooltips tooltipWindow { &canvas };
    TypingFocus typingFocus { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrimvaleAudioProcessorEditor)
};
} // namespace brv
