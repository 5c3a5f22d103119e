#pragma once

namespace brv::test
{
/** How often the calling thread has asked the heap for memory, through `new` or `malloc` and its kin. */
long allocationsOnThisThread();

/** Runs `work` and returns the number of allocations it made. */
template <typename Work>
long countAllocations (Work&& work)
{
    const auto before = allocationsOnThisThread();
    work();
    return allocationsOnThisThread() - before;
}
} // namespace brv::test
