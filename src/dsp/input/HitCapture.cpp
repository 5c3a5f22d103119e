/*
 * Copies samples into a fixed-length recording, tracks the peak of its first 30 ms and publishes
 * the finished hit through an atomic flag. push() fills the recording and calls handOver() when it
 * is full; take() copies the hit out on the other thread. prepare() has to run before start(),
 * since it sizes the buffers that push() writes to.
 */
#include "dsp/input/HitCapture.h"

#include "dsp/SampleCount.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

namespace brv
{
namespace
{
constexpr double captureSeconds = 0.25;
constexpr double capturePeakSeconds = 0.03;
constexpr float captureMinDb = -50.0f;
} // namespace

void HitCapture::prepare (double sampleRate)
{
    const auto length = static_cast<size_t> (std::max (1, samplesIn (captureSeconds, sampleRate)));

    recording.left.assign (length, 0.0f);
    recording.right.assign (length, 0.0f);
    recording.sampleRate = sampleRate;
    peakWindow = static_cast<size_t> (samplesIn (capturePeakSeconds, sampleRate));
    capturing = false;

    const std::scoped_lock lock (slotStorageLock);
    slot.left.reserve (length);
    slot.right.reserve (length);
}

void HitCapture::start()
{
    if (capturing)
        return;

    capturing = true;
    captureIndex = 0;
    capturePeak = 0.0f;
}

void HitCapture::push (float left, float right)
{
    if (! capturing)
        return;

    recording.left[captureIndex] = left;
    recording.right[captureIndex] = right;

    if (captureIndex < peakWindow)
        capturePeak = std::max ({ capturePeak, std::abs (left), std::abs (right) });

    if (++captureIndex == recording.left.size())
    {
        capturing = false;
        handOver();
    }
}

void HitCapture::handOver()
{
    // Silence gives -100 dB, JUCE's default floor, so the next test drops it.
    recording.peakDb = juce::Decibels::gainToDecibels (capturePeak);

    // Seeing the flag clear with acquire means that take() has finished its copy, so the slot may
    // be overwritten.
    if (recording.peakDb <= captureMinDb || hitReady.load (std::memory_order_acquire))
        return;

    slot = recording; // Fits the capacity that prepare() reserved.
    hitReady.store (true, std::memory_order_release);
}

std::optional<DrumHit> HitCapture::take()
{
    const std::scoped_lock lock (slotStorageLock);

    if (! hitReady.load (std::memory_order_acquire))
        return std::nullopt;

    auto hit = slot;
    // Cleared only after the copy, because from here on the audio thread may write to the slot
    // again.
    hitReady.store (false, std::memory_order_release);
    return hit;
}
} // namespace brv
