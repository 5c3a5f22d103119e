#include "core/BrimvaleAudioProcessor.h"

#include "core/AssistFade.h"
#include "core/parameters/ParameterLayout.h"
#include "core/path/HostBuffer.h"
#include "core/state/BandEditing.h"
#include "core/state/FactoryPresets.h"
#include "core/state/KeptSettings.h"
#include "core/state/StateTree.h"
#include "update/StateTimer.h"

namespace brv
{
namespace
{
constexpr double fallbackSampleRate = 44100.0;

/** Keeps the work per piece worthwhile when a host announces next to nothing and then sends more. */
constexpr int shortestPiece = 64;
} // namespace

BrimvaleAudioProcessor::BrimvaleAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo())
                          .withOutput ("Output", juce::AudioChannelSet::stereo())),
      apvts (*this, nullptr, keys::root, createParameterLayout())
{
    // A host that processes before it prepares still finds a working path.
    prepareLivePath (fallbackSampleRate);
}

BrimvaleAudioProcessor::~BrimvaleAudioProcessor() = default;

bool BrimvaleAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    // The surround pair of a four-channel input is the side-chain.
    const auto input = layout.getMainInputChannelSet();

    return layout.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
           && (input == juce::AudioChannelSet::stereo() || input == juce::AudioChannelSet::quadraphonic());
}

void BrimvaleAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    state.seedEmptySlots();

    currentSampleRate = std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : fallbackSampleRate;
    maxBlockSize = std::max (maximumBlockSize, shortestPiece);

    prepareLivePath (currentSampleRate);
    prepareMasterChain (currentSampleRate);
}

void BrimvaleAudioProcessor::prepareLivePath (double sampleRate)
{
    const auto block = BlockSettings::read (parameters);

    assistantCapture.prepare (sampleRate);
    gate.prepare (sampleRate);
    preChain.prepare (sampleRate, maxBlockSize * DynamicBandProcessor::maxOversamplingFactor);
    bandStage.prepare (sampleRate, maxBlockSize, block);
    phaseFilter.prepare (sampleRate);
    autoGain.prepare (sampleRate);
    calibration.prepare (sampleRate);
    spectrumAnalyser.prepare (sampleRate);
    monitors.prepare (sampleRate);
    startLivePathAt (block, sampleRate);

    // Hosts ask for the latency before the first block. They also prepare again whenever it changes, so a bypassed
    // instance has to keep to its 0 here.
    setLatencySamples (bypassed ? 0 : latencyFor (block));
}

/** The gains stand at their settings and the gate takes its own, as if they had always been so. */
void BrimvaleAudioProcessor::startLivePathAt (const BlockSettings& block, double sampleRate)
{
    inputGain.prepare (sampleRate, block.inputGainDb);
    outputGain.prepare (sampleRate, block.outputGainDb);
    updateGate (block);
}

void BrimvaleAudioProcessor::reset()
{
    const auto block = BlockSettings::read (parameters);

    gate.restart();
    preChain.restart();
    bandStage.restart (block);
    phaseFilter.reset();
    spectrumAnalyser.reset();
    startLivePathAt (block, currentSampleRate);

    // A new preparation keeps these, since a host may prepare in the middle of a play. A reset ends one.
    autoGain.reset();
    monitors.reset();
    assistFade.reset();
    inputMeter.store ({});
    outputMeter.store ({});
    transportWasPlaying = false;

    // The latency waits for the next block: a report to the host from inside the host's own call could come back here.
}

void BrimvaleAudioProcessor::prepareMasterChain (double sampleRate)
{
    masterClipper.prepare (maxBlockSize);
    masterComp.prepare (sampleRate);
    masterHarmonics.prepare (sampleRate);
    masterLimiter.prepare (sampleRate);
    stereoSpace.prepare (sampleRate);
    tape.prepare (sampleRate);
    loudnessMeter.prepare (sampleRate);
    truePeakMeter.prepare();
    masterDisplay.reset();
    stereoDisplay.reset();
}

void BrimvaleAudioProcessor::releaseResources()
{
    bandStage.reset();
    phaseFilter.reset();
}

void BrimvaleAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    programChange.noteAudioThread();
    silenceInvalidSamples (buffer);

    forEachPiece (buffer, maxBlockSize,
                  [this] (juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>* sideChain)
                  { runSignalPath (main, sideChain); });

    clearExtraChannels (buffer);
}

void BrimvaleAudioProcessor::runSignalPath (juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>* sideChain)
{
    const auto block = BlockSettings::read (parameters);
    const bool watched = editorOpen;

    assistantCapture.feed (main);
    inputGain.process (main, block.inputGainDb);
    updateGate (block);
    gate.process (main);

    if (watched)
        inputMeter.store (meterStatistics (main));

    calibration.feedInput (main);
    preChain.process (main, block);

    autoGain.measureInput (main, block.autoGain, block.settingsHash);
    bandStage.process (main, sideChain, block);
    phaseFilter.process (main, block);
    autoGain.process (main);

    outputGain.process (main, block.outputGainDb);
    calibration.feedOutput (main);

    if (watched)
        outputMeter.store (meterStatistics (main));

    if (watched && block.analyserOn)
        spectrumAnalyser.pushBlock (main);

    monitors.process (main, watched && ! isNonRealtime());
    assistFade.process (main);

    watchTransport();
    bypassed = false;
    setLatencySamples (latencyFor (block));
}

void BrimvaleAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    programChange.noteAudioThread();
    bypassed = true;
    setLatencySamples (0);
    clearExtraChannels (buffer);
}

void BrimvaleAudioProcessor::updateGate (const BlockSettings& block)
{
    gate.setParameters (block.gate);
    gate.setDrumTrigger (learnedDrum.drumNoteHz, drumLearning.drumLearnActive() && ! isNonRealtime(),
                         learnedDrum.drumTriggerGain, block.drumThresholdDb - learnedDrum.drumPeakDb);
}

void BrimvaleAudioProcessor::watchTransport()
{
    if (loudnessResetRequested.exchange (false))
        loudnessMeter.resetIntegrated();

    if (const auto* transport = getPlayHead())
    {
        const auto position = transport->getPosition();
        const auto playing = position.hasValue() && position->getIsPlaying();

        if (! std::exchange (transportWasPlaying, playing) && playing)
            loudnessMeter.reset();
    }
}

int BrimvaleAudioProcessor::latencyFor (const BlockSettings& block) const
{
    return gate.latencySamples() + bandStage.latencySamples (block) + phaseFilter.latencySamples (block);
}

int BrimvaleAudioProcessor::getNumPrograms()
{
    return programOf (numFactoryPresets);
}

const juce::String BrimvaleAudioProcessor::getProgramName (int index)
{
    return factoryPresetName (presetOf (index));
}

void BrimvaleAudioProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, getNumPrograms()))
        return;

    currentProgram = index;
    programChange.choose (index);
}

void BrimvaleAudioProcessor::loadProgram (int index, PluginState::Ticket ticket)
{
    // "No preset" loads nothing.
    if (state.applyFactoryPreset (presetOf (index), ticket))
        finishLoad();
}

void BrimvaleAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    state.save (destination);
}

void BrimvaleAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (state.load (data, sizeInBytes))
        finishLoad();
}

void BrimvaleAudioProcessor::finishLoad()
{
    fetStartFallback.checkSoon();
    editorRefresh.post();
}

void BrimvaleAudioProcessor::addBand (Zone zone)
{
    brv::addBand (parameters, zone);
}

void BrimvaleAudioProcessor::removeBand (int band)
{
    brv::removeBand (parameters, band);
}

void BrimvaleAudioProcessor::applyAssistantOutcome (const ParamValues& proposal, TonalTarget target, float deltaDb)
{
    constexpr float deepestFadeDb = -24.0f;
    const auto fadeSamples = static_cast<int> (readAssistFadeSeconds() * currentSampleRate);

    auto tree = state.copyDefaultState();
    setStateTreeParamValue (tree, ids::tonal_balance, static_cast<float> (target));

    // The outcome is a sound: the user's own settings stay as they are.
    const auto keepLive = [&] (const auto& kept)
    {
        for (const auto id : kept)
            setStateTreeParamValue (tree, id, parameters.get (id));
    };

    keepLive (keptByAssistant);
    keepLive (keptByPresets);

    for (const auto& [id, value] : proposal)
        setStateTreeParamValue (tree, id, value);

    {
        const juce::ScopedLock guard (state.lock);

        // The user may have gone on working since the run was armed.
        if (state.currentABSlot == ABSlot::a)
            state.storeABSlot (ABSlot::a);

        state.setSlot (ABSlot::b, tree);
    }

    // Before the recall, so that no block plays the new gain unfaded.
    assistFade.start (std::max (deepestFadeDb, -std::abs (deltaDb)), fadeSamples);
    state.recallABSlot (ABSlot::b);
}

void BrimvaleAudioProcessor::startCalibration (int presetIndex)
{
    if (calibration.start (presetIndex))
        for (auto& engine : bandEngines)
            engine.requestReset();
}

void BrimvaleAudioProcessor::finishCalibration()
{
    if (calibration.finishLevelPhase())
        spectrumAnalyser.restartLongTerm();
}
} // namespace brv
