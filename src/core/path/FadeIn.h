#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace brv
{
/** Fades the output in, evenly in dB, after the assistant has applied a result that may be much louder. */
class FadeIn
{
public:
    /** Any thread. The next block starts `gainOffsetDb` down, in place of any fade still running. */
    void start (float gainOffsetDb, int lengthSamples) { requested = { gainOffsetDb, std::max (1, lengthSamples) }; }

    /** Audio thread, or while it is stopped. Ends a fade under way; one that has been asked for still starts with the
        next block. */
    void reset() { remaining = 0; }

    /** Audio thread. */
    void process (juce::AudioBuffer<float>& buffer)
    {
        if (const auto request = requested.exchange ({}); request.lengthSamples > 0)
        {
            fade = request;
            remaining = fade.lengthSamples;
        }

        for (int i = 0; i < buffer.getNumSamples() && remaining > 0; ++i, --remaining)
        {
            const auto share = static_cast<float> (remaining) / static_cast<float> (fade.lengthSamples);
            buffer.applyGain (i, 1, juce::Decibels::decibelsToGain (share * fade.gainOffsetDb));
        }
    }

private:
    struct Fade
    {
        float gainOffsetDb;
        int lengthSamples;
    };

    static_assert (std::atomic<Fade>::is_always_lock_free);
    std::atomic<Fade> requested { Fade {} };

    Fade fade {};
    int remaining = 0;
};
} // namespace brv
