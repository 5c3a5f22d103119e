#include "core/AssistantCapture.h"

namespace brv
{
namespace
{
constexpr int numChannels = 2;

/** -80 dBFS: dither and the hiss of a stopped session do not count as the song. */
constexpr float silencePeak = 1.0e-4f;

constexpr bool isRecording (AssistantCapture::Phase phase)
{
    return phase == AssistantCapture::Phase::waitingForAudio || phase == AssistantCapture::Phase::listening;
}
} // namespace

void AssistantCapture::prepare (double sampleRate)
{
    const juce::ScopedLock guard (setUpLock);
    hostRate = sampleRate;

    if (isRecording (phase) && hostRate != captureRate)
        start();
}

void AssistantCapture::start()
{
    const juce::ScopedLock guard (setUpLock);
    shutOutAudioThread();

    captureRate = hostRate;
    captureLength = static_cast<int> (captureRate * lengthSeconds);
    captureBuffer.setSize (numChannels, captureLength);

    // Clearing also touches every page, so that the audio thread meets no page fault.
    captureBuffer.clear();
    phase = Phase::waitingForAudio;
}

void AssistantCapture::stop()
{
    const juce::ScopedLock guard (setUpLock);
    shutOutAudioThread();
    captureBuffer = {};
}

void AssistantCapture::shutOutAudioThread()
{
    // `feed` reads the phase once to skip quickly, then raises its flag and reads the phase again before it records:
    // either that second read sees this phase, or this loop sees the flag.
    phase = Phase::idle;

    while (feeding)
        juce::Thread::yield();

    captureWritePos = 0;
}

void AssistantCapture::feed (const juce::AudioBuffer<float>& input) noexcept
{
    if (! isRecording (phase) || input.getNumChannels() == 0)
        return;

    feeding = true;

    if (auto waiting = Phase::waitingForAudio;
        phase == waiting && input.getMagnitude (0, input.getNumSamples()) > silencePeak)
        phase.compare_exchange_strong (waiting, Phase::listening);

    if (phase == Phase::listening)
        record (input);

    feeding = false;
}

void AssistantCapture::record (const juce::AudioBuffer<float>& input) noexcept
{
    const int position = captureWritePos;
    const auto count = std::min (input.getNumSamples(), captureLength - position);

    for (int channel = 0; channel < numChannels; ++channel)
        captureBuffer.copyFrom (channel, position, input, std::min (channel, input.getNumChannels() - 1), 0, count);

    captureWritePos = position + count;

    if (auto listening = Phase::listening; position + count == captureLength)
        phase.compare_exchange_strong (listening, Phase::full);
}

float AssistantCapture::getProgress() const noexcept
{
    const int length = captureLength;
    return length > 0 ? std::min (1.0f, static_cast<float> (captureWritePos) / static_cast<float> (length)) : 0.0f;
}
} // namespace brv
