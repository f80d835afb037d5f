/*
 * Picks one signal kind per block from a fixed table and builds a fresh sample source for each
 * input channel with that kind's factory. It then reports whether the block counts as silent.
 * Sources are functions of the sample index. The noise sources hold the caller's Random by
 * reference, so they must not outlive it.
 */
#include "TestSignal.h"

#include <functional>

namespace
{
using SampleSource = std::function<float (int sampleIndex)>;

// silent marks the one kind whose output is all zeros. make builds a new source from the given
// Random.
struct Kind
{
    bool silent;
    std::function<SampleSource (juce::Random&)> make;
};

SampleSource noise (juce::Random& random, float amplitude)
{
    // Each sample advances the caller's generator, so values depend on the order of calls.
    return [&random, amplitude] (int) { return amplitude * (2.0f * random.nextFloat() - 1.0f); };
}

const std::vector<Kind>& kinds()
{
    // Built once, on the first call, and shared by every later call.
    static const std::vector<Kind> table {
        { true, [] (juce::Random&) -> SampleSource { return [] (int) { return 0.0f; }; } },
        { false, [] (juce::Random& random) -> SampleSource
          {
              // Radians per sample, between 0.0001 and 0.2001 of a cycle, so one cycle takes from
              // about five to ten thousand samples.
              const auto step = juce::MathConstants<float>::twoPi * (0.0001f + 0.2f * random.nextFloat());
              const auto amplitude = random.nextFloat();
              return [step, amplitude] (int i) { return amplitude * std::sin (step * static_cast<float> (i)); };
          } },
        { false, [] (juce::Random& random) -> SampleSource { return noise (random, random.nextFloat()); } },
        { false, [] (juce::Random& random) -> SampleSource { return noise (random, 8.0f); } },
        { false, [] (juce::Random& random) -> SampleSource { return noise (random, 1.0e-38f); } },
        { false, [] (juce::Random&) -> SampleSource { return [] (int i) { return (i / 32) % 2 == 0 ? 1.0f : -1.0f; }; } },
        { false, [] (juce::Random&) -> SampleSource { return [] (int i) { return i == 0 ? 1.0f : 0.0f; }; } },
        { false, [] (juce::Random& random) -> SampleSource
          {
              const auto level = random.nextBool() ? 1.0f : -1.0f;
              return [level] (int) { return level; };
          } },
    };

    return table;
}
} // namespace

bool TestSignal::fill (juce::AudioBuffer<float>& buffer, int numInputChannels, juce::Random& random)
{
    // The kind is chosen once per block, so every input channel carries the same kind.
    const auto& kind = kinds()[static_cast<size_t> (random.nextInt (static_cast<int> (kinds().size())))];
    const auto numSamples = buffer.getNumSamples();

    for (int channel = 0; channel < numInputChannels; ++channel)
    {
        // Built per channel, so sines and noises get their own step, amplitude or level on each
        // channel.
        const auto source = kind.make (random);

        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, source (i));
    }

    // The host's own channels past the inputs hold whatever was there before.
    for (int channel = numInputChannels; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, random.nextFloat());

    // A block with no input channels counts as silent whatever kind was drawn.
    return kind.silent || numInputChannels == 0;
}
