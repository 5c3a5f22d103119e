/*
 * Counts the heap requests of each thread by standing in for the C library's allocation functions,
 * which then do the work through glibc's own `__libc_` entry points. In a sanitizer build its hook
 * does the counting instead. The count only rises, so callers compare two readings taken on the
 * same thread.
 */
#include "support/runner/AllocationTrap.h"

#include <cstddef>

namespace
{
thread_local long allocations = 0;
}

long brv::test::allocationsOnThisThread()
{
    return allocations;
}

#pragma GCC visibility push(default)

extern "C" {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer owns the allocator, and calls this for every allocation.
__attribute__ ((no_sanitize ("thread"))) void __sanitizer_malloc_hook (const volatile void*, std::size_t)
{
    ++allocations;
}
#else
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);

void* malloc (std::size_t size)
{
    ++allocations;
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    ++allocations;
    return __libc_calloc (count, size);
}

void* realloc (void* block, std::size_t size)
{
    // Each call counts once, even if the block stays where it is.
    ++allocations;
    return __libc_realloc (block, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    ++allocations;
    return __libc_memalign (alignment, size);
}
#endif
}

#pragma GCC visibility pop
