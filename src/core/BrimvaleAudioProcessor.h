#pragma once

#include "core/AssistantCapture.h"
#include "core/EditorRefresh.h"
#include "core/learning/DrumLearning.h"
#include "core/learning/DrumsLearnSync.h"
#include "core/learning/PresetCalibration.h"
#include "core/parameters/ParamValues.h"
#include "core/parameters/Parameters.h"
#include "core/path/AutoGain.h"
#include "core/path/BandStage.h"
#include "core/path/DisplayFeeds.h"
#include "core/path/FadeIn.h"
#include "core/path/GainStage.h"
#include "core/path/ListenMonitors.h"
#include "core/path/PhaseFilter.h"
#include "core/state/FetStartFallback.h"
#include "core/state/PluginState.h"
#include "core/state/ProgramChange.h"
#include "dsp/bands/TonalBalanceTargets.h"
#include "dsp/input/DrumGate.h"
#include "dsp/master/MasterClipper.h"
#include "dsp/master/MasterCompressor.h"
#include "dsp/master/MasterHarmonics.h"
#include "dsp/master/MasterLimiter.h"
#include "dsp/master/StereoSpace.h"
#include "dsp/master/TapeMachine.h"
#include "dsp/metering/LoudnessMeter.h"
#include "dsp/metering/MeterStatistics.h"
#include "dsp/metering/SpectrumAnalyser.h"
#include "dsp/metering/TruePeakMeter.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brv
{
class AssistantController;
class StateTimer;

/** The plug-in. It owns the parameters, the saved state and the stages of the audio path, and does little itself. */
class BrimvaleAudioProcessor final : public juce::AudioProcessor
{
public:
    BrimvaleAudioProcessor();
    ~BrimvaleAudioProcessor() override;

    const juce::String getName() const override { return "Brimvale Mixwright"; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    /** A host thread or the audio thread, while no block is processed. The next block plays as the first one after a
        new preparation does, at the current settings. Allocates nothing and frees nothing that the editor reads. */
    void reset() override;

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override;
    int getCurrentProgram() override { return currentProgram; }
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    /** Any thread. Records the number and loads the preset, before returning wherever the host can hear of it; see
        `ProgramChange`. */
    void setCurrentProgram (int index) override;

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Message thread. A request that cannot be met is ignored. */
    void storeABSlot (ABSlot slot) { state.storeABSlot (slot); }
    void recallABSlot (ABSlot slot) { state.recallABSlot (slot); }
    void copyABSlot (ABSlot from, ABSlot to) { state.copyABSlot (from, to); }
    void addBand (Zone);
    void removeBand (int band);

    /** Message thread. The caller ends each phase when `calibration` has heard enough. */
    void startCalibration (int presetIndex);
    void finishCalibration();
    void applyCalibrationMeasurement() { calibration.finishTonePhase(); }
    void cancelCalibration() { calibration.cancel(); }

    /** Message thread. Learning advances only through updateDrumLearn(), which a timer should call. */
    void setDrumLearnActive (bool active) { drumLearning.setActive (active, juce::Time::getMillisecondCounter()); }
    void updateDrumLearn() { drumLearning.update (juce::Time::getMillisecondCounter()); }

    /** Message thread. Puts the assistant's proposal into slot B, recalls it, and fades it in from as far down as
        the loudness is about to change. */
    void applyAssistantOutcome (const ParamValues& proposal, TonalTarget, float deltaDb);

    juce::AudioProcessorValueTreeState apvts;
    Parameters parameters { apvts };
    PluginState state { apvts, parameters };
    /** Set by the editor. */
    std::atomic<bool> editorOpen { false }, editorJustOpened { false }, masterPageActive { false };
    EditorRefresh editorRefresh { *this, editorOpen };

    DrumGate gate;
    DrumLearning drumLearning { state, parameters, gate.hits };
    DrumsLearnSync learnedDrum { apvts.state };
    PresetCalibration calibration { state, parameters, editorRefresh };

    BandProcessors bandProcessors;
    BandEngines bandEngines;
    ListenMonitors monitors;
    AssistantCapture assistantCapture;
    FadeIn assistFade;

    /** Fed only while `editorOpen` is set. */
    MeterSnapshot inputMeter, outputMeter;
    SpectrumAnalyser spectrumAnalyser;

    /** The master chain and its meters are prepared, but do not run on the live path. */
    MasterClipper masterClipper;
    MasterCompressor masterComp;
    MasterHarmonics masterHarmonics;
    MasterLimiter masterLimiter;
    StereoSpace stereoSpace;
    TapeMachine tape;
    LoudnessMeter loudnessMeter;
    TruePeakMeter truePeakMeter;
    MasterDisplayFeed masterDisplay;
    StereoDisplayFeed stereoDisplay;

    std::atomic<bool> loudnessResetRequested { false };

    /** Always above 0. */
    std::atomic<double> currentSampleRate { 44100.0 };

    /** Kept here so that the badge stays away when the window reopens. Message thread. */
    bool updateBadgeDismissed = false;

private:
    struct AssistantDeleter
    {
        void operator() (AssistantController*) const;
    };

    using OwnedAssistant = std::unique_ptr<AssistantController, AssistantDeleter>;
    OwnedAssistant createAssistant();

    void prepareLivePath (double sampleRate);
    void startLivePathAt (const BlockSettings&, double sampleRate);
    void prepareMasterChain (double sampleRate);

    void runSignalPath (juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>* sideChain);
    void updateGate (const BlockSettings&);
    void watchTransport();
    int latencyFor (const BlockSettings&) const;

    void finishLoad();
    void loadProgram (int index, PluginState::Ticket);

    GainStage inputGain, outputGain;
    PreChain preChain;
    BandStage bandStage { { bandProcessors, bandEngines }, preChain };
    PhaseFilter phaseFilter;
    AutoGain autoGain { state.autoGain };

    int maxBlockSize = 512;
    bool bypassed = false, transportWasPlaying = false;

    FetStartFallback fetStartFallback { apvts, parameters };
    std::atomic<int> currentProgram { 0 };
    ProgramChange programChange { state,
                                  [this] (int index, PluginState::Ticket ticket) { loadProgram (index, ticket); } };
    juce::SharedResourcePointer<StateTimer> updateTimer;

public:
    /** The last member, so that its worker has stopped before anything that it uses is gone. */
    const OwnedAssistant assistant { createAssistant() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrimvaleAudioProcessor)
};
} // namespace brv
