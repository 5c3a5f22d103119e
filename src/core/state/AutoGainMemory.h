#pragma once

#include <algorithm>
#include <atomic>

namespace brv
{
/** Carries the auto gain's measured correction between the audio thread and the state chunk, so that a project
    plays at its level from the first sample. Each value is written before its flag. */
struct AutoGainMemory
{
    /** Bands that nearly mute the signal must not drive the correction up without bound. */
    static float limited (float correctionDb) { return std::clamp (correctionDb, -24.0f, 12.0f); }

    std::atomic<float> autoGainSavedDb { 0.0f };
    std::atomic<bool> autoGainValid { false };

    std::atomic<float> autoGainRestoreDb { 0.0f };
    std::atomic<bool> autoGainRestorePending { false };
};
} // namespace brv
