#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The effect's parameters as the host sees them: the eight of its own, found
// by name, and the framework's bypass parameter.
class HostedParameters
{
public:
    explicit HostedParameters (juce::AudioPluginInstance& instance);

    // False when the host does not list exactly the eight and the bypass.
    bool isComplete() const { return complete; }

    // Moves each parameter, bypass included, to a new normalised value with
    // the given probability; the ends of the range come up often.
    void automate (juce::Random& random, float probability);

    bool isBypassed() const;
    bool isLowGainOff() const;

    // Normalised values in host order, bypass last.
    std::vector<float> values() const;

private:
    std::vector<juce::AudioProcessorParameter*> all;
    juce::AudioProcessorParameter* lowGain = nullptr;
    juce::AudioProcessorParameter* bypass = nullptr;
    bool complete = false;
};
