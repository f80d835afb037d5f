#pragma once

// Counts the heap allocations made on the calling thread while an instance
// lives. The test program routes malloc and its relatives (and so every
// operator new) through the counter; outside such a scope it only forwards.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    int getNumAllocations() const;

private:
    int countAtStart;
    bool wasCounting;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
