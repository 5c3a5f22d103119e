/*
 * Plays by pulling: getNextAudioBlock() asks the resampler, which draws on the looping clip, then
 * runs the plug-in in place and copies the result out. The constructor picks what does the
 * pulling, either the device's callback or, without a device, the thread in run(). Both share the
 * same block and resampler.
 */
#include "LoopPlayer.h"

namespace brv::host
{
namespace
{
constexpr int clockBlockSize = 512;

/** After a longer stall the clock carries on from the present, and does not race to catch up. */
constexpr double maxBacklogMs = 100.0;
} // namespace

LoopPlayer::LoopPlayer (juce::AudioProcessor& pluginToPlay, Clip clipToPlay)
    : Thread ("Audio clock"), plugin (pluginToPlay), clip (std::move (clipToPlay))
{
    juce::AudioDeviceManager::AudioDeviceSetup preferred;
    preferred.sampleRate = clip.sampleRate;
    devices.initialise (0, 2, nullptr, false, {}, &preferred);

    if (devices.getCurrentAudioDevice() != nullptr)
    {
        devicePlayer.setSource (this);
        devices.addAudioCallback (&devicePlayer);
    }
    else
    {
        prepareToPlay (clockBlockSize, clip.sampleRate);
        startThread (Priority::high);
    }
}

LoopPlayer::~LoopPlayer()
{
    // Both sources of calls stop before the plug-in's resources go, or a block could still be
    // processed after the release. The -1 waits for the thread however long it takes.
    stopThread (-1);
    devices.removeAudioCallback (&devicePlayer);
    devicePlayer.setSource (nullptr);
    releaseResources();
}

juce::String LoopPlayer::destination() const
{
    const auto* device = devices.getCurrentAudioDevice();
    return device != nullptr ? device->getName() : "no audio device, playing silently against a clock";
}

void LoopPlayer::prepareToPlay (int blockSize, double sampleRate)
{
    block.setSize (2, blockSize);
    // Clip samples used per output sample: a 48000 Hz clip on a 44100 Hz device gives about 1.088.
    resampler.setResamplingRatio (clip.sampleRate / sampleRate);
    resampler.prepareToPlay (blockSize, sampleRate);
    plugin.prepareToPlay (sampleRate, blockSize);
}

void LoopPlayer::releaseResources()
{
    plugin.releaseResources();
}

void LoopPlayer::getNextAudioBlock (const juce::AudioSourceChannelInfo& output)
{
    // The plug-in needs two channels, whatever the device has.
    block.setSize (2, output.numSamples, false, false, true);
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (block));
    plugin.processBlock (block, midi);

    // Four device channels get left, right, left, right; a mono device gets the left alone.
    for (int channel = 0; channel < output.buffer->getNumChannels(); ++channel)
        output.buffer->copyFrom (channel, output.startSample, block, channel % 2, 0, output.numSamples);
}

void LoopPlayer::run()
{
    // With no channels nothing is copied out, yet the plug-in still processes full blocks.
    juce::AudioBuffer<float> nowhere (0, clockBlockSize);
    double dueMs = 0.0;

    while (! threadShouldExit())
    {
        getNextAudioBlock (juce::AudioSourceChannelInfo (nowhere));

        const auto nowMs = juce::Time::getMillisecondCounterHiRes();
        // At 48000 Hz each block moves the due time on by about 10.67 ms.
        dueMs = std::max (dueMs, nowMs - maxBacklogMs) + 1000.0 * clockBlockSize / clip.sampleRate;
        wait (std::max (dueMs - nowMs, 0.0));
    }
}
} // namespace brv::host
