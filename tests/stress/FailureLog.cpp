/*
 * Counts every failed expectation atomically and prints only the first twenty, each tagged with
 * the replay seed, under a lock so lines from different threads do not interleave.
 */
#include "FailureLog.h"

#include <iostream>

namespace
{
constexpr int maxPrinted = 20;
} // namespace

FailureLog::FailureLog (juce::int64 seedToReplay) : seed (seedToReplay) {}

bool FailureLog::expect (bool condition, const juce::String& where, const juce::String& what)
{
    if (condition)
        return true;

    if (++numFailures <= maxPrinted)
    {
        const juce::ScopedLock lock (printLock);
        std::cerr << "FAIL [seed " << seed << "] " << where << ": " << what << std::endl;
    }

    return false;
}
