#pragma once

#include "processor/CorvelAudioProcessor.h"

#include <functional>

// Drives a processor the way the framework's VST 3 client does, without a host.
namespace ProcessorTestSupport
{
constexpr double sampleRate = 48000.0;

struct Layout
{
    juce::AudioChannelSet input = juce::AudioChannelSet::stereo();
    juce::AudioChannelSet output = juce::AudioChannelSet::stereo();
};

std::unique_ptr<CorvelAudioProcessor> makePreparedProcessor (int blockSize, const Layout& layout = {});

// Sets a parameter the way a host does, through its normalised value.
void setParameter (CorvelAudioProcessor& processor, const char* id, float plainValue);

using SampleFunction = std::function<float (int channel, int sampleIndex)>;

juce::AudioBuffer<float> makeBuffer (int numChannels, int numSamples, const SampleFunction& sampleAt);
juce::AudioBuffer<float> makeConstant (int numChannels, int numSamples, float value);

// The same sine on every channel, its phase counted from sample firstSample.
juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, float amplitude, int firstSample = 0);

// Feeds consecutive blocks of a continuous sine and returns the last one processed.
juce::AudioBuffer<float> processSine (CorvelAudioProcessor& processor, int numChannels, int blockSize,
                                      int numBlocks, float amplitude);

float peakOf (const juce::AudioBuffer<float>& buffer, int channel);

struct MeterValues
{
    float inputLevel;
    float lowBoost;
    float gainReduction;
    float outputLevel;
};

MeterValues readMeters (const CorvelAudioProcessor& processor);
} // namespace ProcessorTestSupport
