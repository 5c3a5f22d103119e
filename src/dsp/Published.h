#pragma once

#include <atomic>

namespace brv
{
/** A value that one thread shows to others, such as a meter reading or a point of a display curve.
    It orders nothing else, so it costs no more than a plain value. Requests and hand-overs use std::atomic. */
template <typename T>
class Published
{
public:
    Published() = default;
    Published (T initial) : value (initial) {}

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    static_assert (std::atomic<T>::is_always_lock_free);
    std::atomic<T> value {};
};
} // namespace brv
