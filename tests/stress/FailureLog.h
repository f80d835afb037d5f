#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// Collects the faults every scenario finds, from any thread, and prints the
// first few in full so a long run does not bury them.
class FailureLog
{
public:
    explicit FailureLog (juce::int64 seedToReplay);

    // Records a fault when the condition does not hold; returns the condition.
    bool expect (bool condition, const juce::String& where, const juce::String& what);

    int count() const { return numFailures.load(); }

private:
    const juce::int64 seed;
    std::atomic<int> numFailures { 0 };
    juce::CriticalSection printLock;
};
