/*
 * Replaces the C allocation functions with versions that bump a thread-local count while counting
 * is on, then forward to glibc's internal entry points. ScopedAllocationCounter switches counting
 * on for its lifetime and reports how far the count moved since it started.
 */
#include "support/AllocationCounter.h"

#include <cerrno>
#include <cstdlib>

// glibc's own allocator entry points, which the replacements below forward to.
extern "C" void* __libc_malloc (std::size_t size) noexcept;
extern "C" void* __libc_calloc (std::size_t count, std::size_t size) noexcept;
extern "C" void* __libc_realloc (void* pointer, std::size_t size) noexcept;
extern "C" void* __libc_memalign (std::size_t alignment, std::size_t size) noexcept;

namespace
{
// Plain zero-initialised thread-locals: reading them allocates nothing.
thread_local bool counting = false;
thread_local int numAllocations = 0;

void noteAllocation() noexcept
{
    // Only allocations made on a thread with a live counter are counted.
    if (counting)
        ++numAllocations;
}
} // namespace

extern "C" void* malloc (std::size_t size) noexcept
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* pointer, std::size_t size) noexcept
{
    // Every call counts as one, whatever the sizes.
    noteAllocation();
    return __libc_realloc (pointer, size);
}

extern "C" void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    // Reports failure through the return value rather than errno.
    return *result != nullptr ? 0 : ENOMEM;
}

ScopedAllocationCounter::ScopedAllocationCounter()
    : countAtStart (numAllocations), wasCounting (counting)
{
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = wasCounting;
}

int ScopedAllocationCounter::getNumAllocations() const
{
    // A start at 10 and a count of 13 now gives 3.
    return numAllocations - countAtStart;
}
