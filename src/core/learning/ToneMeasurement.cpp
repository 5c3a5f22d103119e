/*
 * Guards a tone meter so that one thread can feed it while others control and read it. feed() only
 * tries the lock, while prepare(), start() and profile() wait for it. The measured time is
 * published apart, so that progress can be read without the lock.
 */
#include "core/learning/ToneMeasurement.h"

#include "dsp/RightChannel.h"

namespace brv
{
namespace
{
constexpr double shortestUsableSeconds = 1.0;
} // namespace

void ToneMeasurement::prepare (double sampleRate)
{
    const juce::SpinLock::ScopedLockType guard (tonalAnalyserLock);
    tonalAnalyser.prepare (sampleRate);
    seconds.store (0.0f);
}

void ToneMeasurement::start()
{
    // Cleared here and not by the next block: if none comes, an earlier run's profile must not be taken for this one's.
    const juce::SpinLock::ScopedLockType guard (tonalAnalyserLock);
    tonalAnalyser.reset();
    seconds.store (0.0f);
    active = true;
}

void ToneMeasurement::feed (const juce::AudioBuffer<float>& block)
{
    if (! active || block.getNumSamples() == 0 || block.getNumChannels() == 0)
        return;

    const juce::SpinLock::ScopedTryLockType guard (tonalAnalyserLock);

    // A block that arrives while another thread holds the lock is dropped and adds nothing to the
    // measured time.
    if (! guard.isLocked())
        return;

    tonalAnalyser.process (block.getReadPointer (0), block.getReadPointer (rightChannelOf (block)),
                           block.getNumSamples());
    seconds.store (static_cast<float> (tonalAnalyser.measuredSeconds()));
}

std::optional<ToneProfile> ToneMeasurement::profile() const
{
    const juce::SpinLock::ScopedLockType guard (tonalAnalyserLock);
    // The meter's own answer is optional too, so a full second does not guarantee a profile.
    return tonalAnalyser.measuredSeconds() >= shortestUsableSeconds ? tonalAnalyser.getRelativeProfile() : std::nullopt;
}
} // namespace brv
