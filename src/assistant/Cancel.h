#pragma once

#include <atomic>

namespace brv::Assistant
{
/** Set by another thread to end a run. Long work checks it as it goes and then returns an empty result. */
using CancelFlag = std::atomic<bool>;

inline const CancelFlag neverCancelled { false };
} // namespace brv::Assistant
