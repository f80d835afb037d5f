#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The stereo programme every contender processes: noise bursts at several
// levels, then a decaying sine, the same samples on every run.
namespace TestMaterial
{
juce::AudioBuffer<float> generate (double sampleRate);

// The RMS level over both channels, to set the contenders' output levels against.
double levelDb (const juce::AudioBuffer<float>& material);
} // namespace TestMaterial
