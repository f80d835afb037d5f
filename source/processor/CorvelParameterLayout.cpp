/*
 * Builds the processor's eight parameters: five decibel ranges in 0.1 dB steps and three choice
 * lists that default to their first entry. processBlock reads the choice indices as integers, and
 * updateCompressorSettings maps them to ratio and time values.
 */
#include "processor/CorvelAudioProcessor.h"

#include "processor/ParameterIds.h"

namespace
{
std::unique_ptr<juce::AudioParameterFloat> makeDecibelParameter (const char* id, const char* name,
                                                                 float start, float end, float defaultValue)
{
    // The 0.1 interval snaps values to that grid, so 6.04 becomes 6.0.
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id },
                                                        name,
                                                        juce::NormalisableRange<float> (start, end, 0.1f),
                                                        defaultValue);
}

std::unique_ptr<juce::AudioParameterChoice> makeChoiceParameter (const char* id, const char* name,
                                                                 const juce::StringArray& choices)
{
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id }, name, choices, 0);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout CorvelAudioProcessor::createParameterLayout()
{
    // Attack and release share these labels. Index 0, Fast, maps to the shorter time.
    const juce::StringArray speeds { "Fast", "Slow" };

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> layout;
    layout.push_back (makeDecibelParameter (ParameterIds::inputGain, "Input Gain", -12.0f, 12.0f, 0.0f));
    // The 18 dB upper end matches the full range that LowLiftStage scales its reaction speed by.
    layout.push_back (makeDecibelParameter (ParameterIds::lowGain, "Low Gain", 0.0f, 18.0f, 6.0f));
    layout.push_back (makeDecibelParameter (ParameterIds::lowThreshold, "Low Threshold", -48.0f, -12.0f, -24.0f));
    layout.push_back (makeDecibelParameter (ParameterIds::compThreshold, "Comp Threshold", -48.0f, 0.0f, 0.0f));
    // The default, Soft, is index 0 and gives a 2:1 ratio.
    layout.push_back (makeChoiceParameter (ParameterIds::compRatio, "Comp Ratio", { "Soft", "Hard", "Limiter" }));
    layout.push_back (makeChoiceParameter (ParameterIds::compAttack, "Comp Attack", speeds));
    layout.push_back (makeChoiceParameter (ParameterIds::compRelease, "Comp Release", speeds));
    layout.push_back (makeDecibelParameter (ParameterIds::makeupGain, "Makeup Gain", -12.0f, 12.0f, 0.0f));

    // The layout takes ownership of the parameters out of the vector.
    return { layout.begin(), layout.end() };
}
