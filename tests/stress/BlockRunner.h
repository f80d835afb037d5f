#pragma once

#include "FailureLog.h"
#include "HostedParameters.h"

// Drives one hosted instance block by block, as a host's processing thread
// does, and checks every block it gets back.
class BlockRunner
{
public:
    enum class Checks
    {
        // Finite output, bypass bit-exact, silence kept silent.
        full,
        // Only finite output: another thread moves the parameters meanwhile.
        finiteOnly
    };

    BlockRunner (juce::AudioPluginInstance& instance, HostedParameters& parameters,
                 FailureLog& log, juce::String context, Checks checks);

    // One block of the given size: automation first, then a fresh signal.
    void run (juce::Random& random, int numSamples, float automationProbability);

private:
    void checkOutput (bool silentInput);
    juce::String where (int channel, int sample) const;

    juce::AudioPluginInstance& instance;
    HostedParameters& parameters;
    FailureLog& log;
    const juce::String context;
    const Checks checks;

    juce::AudioBuffer<float> buffer, input;
    juce::MidiBuffer midi;
    int blockIndex = 0;
};
