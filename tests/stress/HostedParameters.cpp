/*
 * Looks up the effect's parameters on a hosted instance by name, in the order of ownNames, and
 * accepts the set only when the host lists exactly those eight plus the bypass. On success, bypass
 * is appended last so automation can move it too.
 */
#include "HostedParameters.h"

namespace
{
const juce::StringArray ownNames { "Input Gain", "Low Gain", "Low Threshold", "Comp Threshold",
                                   "Comp Ratio", "Comp Attack", "Comp Release", "Makeup Gain" };

float randomValue (juce::Random& random)
{
    // Half the draws land on an end of the range: a quarter at 0 and a quarter at 1.
    switch (random.nextInt (4))
    {
        case 0: return 0.0f;
        case 1: return 1.0f;
        default: return random.nextFloat();
    }
}
} // namespace

HostedParameters::HostedParameters (juce::AudioPluginInstance& instance)
{
    const auto& hosted = instance.getParameters();
    bypass = instance.getBypassParameter();

    // A duplicate or missing name changes the count, and the check below then fails.
    for (const auto& name : ownNames)
        for (auto* parameter : hosted)
            if (parameter->getName (64) == name)
                all.push_back (parameter);

    // Nine hosted parameters in all: the eight found by name and the bypass.
    complete = all.size() == static_cast<size_t> (ownNames.size()) && bypass != nullptr
               && hosted.size() == ownNames.size() + 1;

    if (complete)
    {
        // lowGain is set only for a complete set; isLowGainOff relies on it, and a BlockRunner is
        // only built for complete sets.
        lowGain = all[static_cast<size_t> (ownNames.indexOf ("Low Gain"))];
        all.push_back (bypass);
    }
}

void HostedParameters::automate (juce::Random& random, float probability)
{
    for (auto* parameter : all)
        if (random.nextFloat() < probability)
            parameter->setValue (randomValue (random));
}

bool HostedParameters::isBypassed() const
{
    // A normalised value of 0.5 or more counts as bypassed.
    return bypass->getValue() >= 0.5f;
}

bool HostedParameters::isLowGainOff() const
{
    return lowGain->getValue() == 0.0f;
}

std::vector<float> HostedParameters::values() const
{
    std::vector<float> result;

    for (const auto* parameter : all)
        result.push_back (parameter->getValue());

    return result;
}
