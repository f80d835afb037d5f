#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Fills a block's input channels with one of a handful of signals a session
// can carry, from silence and denormals to hot noise well above full scale.
namespace TestSignal
{
// Returns true when the block is silent.
bool fill (juce::AudioBuffer<float>& buffer, int numInputChannels, juce::Random& random);
} // namespace TestSignal
