#pragma once

#include <juce_core/juce_core.h>

// What one run of the stress host does: which bundle, which seed, how long.
struct StressOptions
{
    // Reads "--seed N", "--rounds N" and the bundle path from the command
    // line, falling back to CORVEL_STRESS_SEED and CORVEL_STRESS_ROUNDS.
    static StressOptions fromCommandLine (const juce::StringArray& arguments);

    juce::File bundle;
    juce::int64 seed = 0;
    int rounds = 1;
};
