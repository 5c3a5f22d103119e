#include "core/BrimvaleAudioProcessor.h"

#include "core/parameters/ParameterLayout.h"
#include "core/state/BandEditing.h"
#include "core/state/FactoryPresets.h"
#include "core/state/StateTree.h"
#include "update/StateTimer.h"

namespace brv
{
BrimvaleAudioProcessor::BrimvaleAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo())
                          .withOutput ("Output", juce::AudioChannelSet::stereo())),
      apvts (*this, nullptr, keys::root, createParameterLayout())
{
}

BrimvaleAudioProcessor::~BrimvaleAudioProcessor() = default;

bool BrimvaleAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    // The surround pair of a four-channel input is the side-chain.
    const auto input = layout.getMainInputChannelSet();

    return layout.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
           && (input == juce::AudioChannelSet::stereo() || input == juce::AudioChannelSet::quadraphonic());
}

void BrimvaleAudioProcessor::prepareToPlay (double sampleRate, int)
{
    state.seedEmptySlots();
    currentSampleRate = sampleRate;
    calibration.prepare (sampleRate);
}

void BrimvaleAudioProcessor::releaseResources() {}

void BrimvaleAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

int BrimvaleAudioProcessor::getNumPrograms()
{
    return 1 + numFactoryPresets;
}

const juce::String BrimvaleAudioProcessor::getProgramName (int index)
{
    return factoryPresetName (index - 1);
}

void BrimvaleAudioProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, getNumPrograms()))
        return;

    currentProgram = index;

    if (juce::MessageManager::existsAndIsCurrentThread() && state.applyFactoryPreset (index - 1))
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
    fetStartFallback.triggerAsyncUpdate();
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

void BrimvaleAudioProcessor::startCalibration (int presetIndex)
{
    calibration.start (presetIndex);
}

void BrimvaleAudioProcessor::finishCalibration()
{
    calibration.finishLevelPhase();
}
} // namespace brv
