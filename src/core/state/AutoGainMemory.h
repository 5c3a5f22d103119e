#pragma once

#include <atomic>

namespace brv
{
/** Carries the auto gain's measured correction between the audio thread and the state chunk, so that a project
    plays at its level from the first sample. Each value is written before its flag. */
struct AutoGainMemory
{
    std::atomic<float> autoGainSavedDb { 0.0f };
    std::atomic<bool> autoGainValid { false };

    std::atomic<float> autoGainRestoreDb { 0.0f };
    std::atomic<bool> autoGainRestorePending { false };
};
} // namespace brv
