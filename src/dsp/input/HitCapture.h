#pragma once

#include "dsp/input/DrumHit.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace brv
{
/** Records 250 ms drum hits on the audio thread and hands them to another thread through a single slot.
    A hit is dropped if it is too quiet, or if the one before it has not been taken. */
class HitCapture
{
public:
    /** Drops a recording in progress. A hit that waits in the slot stays whole, with its own sample rate. */
    void prepare (double sampleRate);

    /** Starts a recording unless one is running. Audio thread. */
    void start();
    void cancel() { capturing = false; }
    void push (float left, float right);

    /** Empties the slot. Any thread but the audio thread. */
    std::optional<DrumHit> take();

private:
    void handOver();

    DrumHit recording;
    size_t peakWindow = 0;
    size_t captureIndex = 0;
    float capturePeak = 0.0f;
    bool capturing = false;

    /** The audio thread owns the slot while hitReady is clear. The lock only keeps prepare() and take() apart. */
    DrumHit slot;
    std::atomic<bool> hitReady { false };
    std::mutex slotStorageLock;
};
} // namespace brv
