/*
 * Assembles the plug-in's window on one canvas that scales as a whole, links the parts through
 * callbacks and polls the processor on a timer. The constructor places the children, applies the
 * stored scale and EQ range, and only then starts the timer. Each tick brings the views and meters
 * up to date and passes the analyser settings back to the processor. The destructor resets the
 * listen and learn modes, which live in the processor and would outlast the window.
 */
#include "ui/shell/BrimvaleAudioProcessorEditor.h"

#include "core/BrimvaleAudioProcessor.h"
#include "ui/common/Colours.h"
#include "ui/shell/Layout.h"
#include "ui/shell/Placement.h"
#include "ui/shell/UiSettings.h"

namespace brv
{
namespace
{
/** How often the window catches up with programs, slots, bands and meters changed behind its back. */
constexpr int tickMs = 100;

float displayDecayFor (AnalyzerSpeed speed)
{
    if (speed == AnalyzerSpeed::slow)
        return 0.95f;

    return speed == AnalyzerSpeed::medium ? 0.85f : 0.7f;
}
} // namespace

// Members initialise in the order of their declaration. The scale must stay ahead of the top bar,
// which receives it here.
BrimvaleAudioProcessorEditor::BrimvaleAudioProcessorEditor (BrimvaleAudioProcessor& owner)
    : AudioProcessorEditor (owner), audioProcessor (owner), uiScale (readUiScale()), topBar (owner, uiScale),
      workspace (owner), loudnessDisplay (owner), assistantPanel (owner),
      cornerLayer (layout::eqDisplay, owner.updateBadgeDismissed), settingsOverlay (owner.parameters)
{
    // The loudness display and the assistant serve the master chain, which does not run live.
    place (canvas, { { topBar, layout::header },
                     { logoArea, { 0, 60, 160, 80 } },
                     { workspace, layout::window },
                     { inputMeterBar, layout::inputMeter },
                     { outputMeterBar, layout::outputMeter },
                     { loudnessDisplay, { 1104, 562, 56, 156 }, Placement::hidden },
                     { assistantPanel, { 2, 148, 156, 380 }, Placement::hidden },
                     { cornerLayer, layout::window },
                     { settingsOverlay, layout::window, Placement::hidden },
                     { calibrationOverlay, layout::window, Placement::hidden } });

    addAndMakeVisible (canvas);
    connectChildren();

    // Only the children that are there by now are told of it.
    setLookAndFeel (&lookAndFeel);
    // Tells JUCE to draw nothing behind the window, so paint() has to go on filling all of it.
    setOpaque (true);
    setUiScale (uiScale);
    // The settings card loads its stored range without calling back, so the workspace is told
    // here.
    workspace.setDbRange (settingsOverlay.dbRange());

    // Opening the window turns the analyser on, even if it was switched off before.
    audioProcessor.parameters.set (ids::analyzer_on, true);

    // The exchange returns the previous state, so the second flag is raised only when no editor
    // was marked as open.
    if (! audioProcessor.editorOpen.exchange (true))
        audioProcessor.editorJustOpened = true;

    refreshUiFromState();
    publishAnalyserSettings();
    startTimer (tickMs);
}

BrimvaleAudioProcessorEditor::~BrimvaleAudioProcessorEditor()
{
    audioProcessor.editorOpen = false;
    // Otherwise closing the window while auditioning would leave the output on the listen signal,
    // with no button in view to end it.
    audioProcessor.monitors.spaceListenMode = SpaceListenMode::normal;
    audioProcessor.monitors.tapeListen = false;
    audioProcessor.setDrumLearnActive (false);

    // A menu is a window of its own, which would outlive the look and feel that it draws with.
    juce::PopupMenu::dismissAllActiveMenus();
    // The look and feel is a member and is destroyed before the base class, which must not be left
    // pointing to it.
    setLookAndFeel (nullptr);
}

void BrimvaleAudioProcessorEditor::connectChildren()
{
    logoArea.onClick = [this] { settingsOverlay.setVisible (! settingsOverlay.isVisible()); };
    workspace.onViewShown = [this] (bool fafoMode) { canvas.setButtonRowShown (! fafoMode); };
    topBar.onPresetChanged = [this] (int presetIndex) { calibrationFlow.presetChanged (presetIndex); };

    topBar.onUiScaleChosen = [this] (float scale)
    {
        writeUiScale (scale);
        setUiScale (scale);
    };

    settingsOverlay.onDbRangeChanged = [this] (float dbRange)
    {
        writeDbRangeFile (dbRange);
        workspace.setDbRange (dbRange);
    };
}

void BrimvaleAudioProcessorEditor::setUiScale (float scale)
{
    // Children keep their unscaled coordinates: the transform enlarges the canvas, and setSize()
    // fits the outer window to it. At 1.25 the logo area, 80 high, appears 100 high.
    const auto size = layout::window.toFloat() * scale;

    uiScale = scale;
    canvas.setTransform (juce::AffineTransform::scale (scale));
    setSize (static_cast<int> (size.getWidth()), static_cast<int> (size.getHeight()));
}

void BrimvaleAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (themeColours::windowBackground);
}

void BrimvaleAudioProcessorEditor::timerCallback()
{
    calibrationFlow.advance();
    topBar.refresh();
    workspace.refresh();
    publishAnalyserSettings();

    inputMeterBar.setLevels (audioProcessor.inputMeter.load());
    outputMeterBar.setLevels (audioProcessor.outputMeter.load());
}

// Called once during construction as well, since the first tick comes only after a full interval.
// Repeating it on each tick picks up parameters that change without the window's doing.
void BrimvaleAudioProcessorEditor::publishAnalyserSettings()
{
    const auto& parameters = audioProcessor.parameters;
    auto& analyser = audioProcessor.spectrumAnalyser;

    analyser.displayRangeDb.store (parameters.get (ids::analyzer_range));
    analyser.displayDecay.store (displayDecayFor (parameters.getChoice<AnalyzerSpeed> (ids::analyzer_speed)));
}
} // namespace brv
