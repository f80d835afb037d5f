#pragma once

#include <juce_core/juce_core.h>

// What one run of the stress host does: which bundle, which seed, how long.
struct StressOptions
{
    // Reads "--seed N", "--rounds N", "--only WORDS" and the bundle path from
    // the command line, falling back to CORVEL_STRESS_SEED,
    // CORVEL_STRESS_ROUNDS and CORVEL_STRESS_ONLY.
    static StressOptions fromCommandLine (const juce::StringArray& arguments);

    // True when no words were given or the name holds one of them.
    bool includes (const juce::String& scenarioName) const;

    juce::File bundle;
    juce::int64 seed = 0;
    int rounds = 1;
    // Comma-separated words, one of which a scenario's name must hold to run.
    juce::StringArray only;
};
