#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One plug-in of the comparison: where to load it from and the parameter
// values that bring it as close as it goes to the shared compressor settings.
struct Contender
{
    enum class Format
    {
        vst3,
        lv2
    };

    struct Setting
    {
        juce::String parameterName;
        juce::String valueText;
    };

    juce::String name;
    Format format;
    juce::String identifier;
    std::vector<Setting> settings;
};
