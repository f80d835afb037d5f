#include "TestMaterial.h"

#include <cmath>

namespace
{
constexpr int numBursts = 8;
constexpr double burstSeconds = 0.15;
// The gaps hold quiet noise rather than digital silence, so no detector decays
// into subnormal numbers and the figures measure the compressors, not the
// processor's handling of denormals.
constexpr double gapSeconds = 0.1;
constexpr float gapLevel = 0.001f;
constexpr double sineSeconds = 2.0;
constexpr double sineHz = 440.0;
constexpr float sinePeak = 0.8f;
// 60 dB of decay over the sine's length keeps it well above the subnormal range.
constexpr double sineDecayDb = 60.0;

int addNoiseBursts (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    juce::Random random (1234);
    const auto burstLength = static_cast<int> (burstSeconds * sampleRate);
    const auto gapLength = static_cast<int> (gapSeconds * sampleRate);
    auto position = 0;

    for (int burst = 0; burst < numBursts; ++burst)
    {
        // From -3 dB down to -38 dB in 5 dB steps: above and below the threshold.
        const auto level = juce::Decibels::decibelsToGain (-3.0f - 5.0f * static_cast<float> (burst));

        for (int i = 0; i < burstLength + gapLength; ++i, ++position)
        {
            const auto scale = i < burstLength ? level : gapLevel;

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                buffer.setSample (channel, position, scale * (2.0f * random.nextFloat() - 1.0f));
        }
    }

    return position;
}

void addDecayingSine (juce::AudioBuffer<float>& buffer, int start, double sampleRate)
{
    const auto length = buffer.getNumSamples() - start;
    const auto decayPerSample = std::pow (10.0, -sineDecayDb / 20.0 / static_cast<double> (length));
    const auto phaseStep = juce::MathConstants<double>::twoPi * sineHz / sampleRate;
    auto amplitude = static_cast<double> (sinePeak);

    for (int i = 0; i < length; ++i)
    {
        const auto phase = phaseStep * static_cast<double> (i);
        // The right channel lags a quarter turn, so the two channels differ.
        buffer.setSample (0, start + i, static_cast<float> (amplitude * std::sin (phase)));
        buffer.setSample (1, start + i, static_cast<float> (amplitude * std::cos (phase)));
        amplitude *= decayPerSample;
    }
}
} // namespace

juce::AudioBuffer<float> TestMaterial::generate (double sampleRate)
{
    const auto noiseLength = static_cast<int> (numBursts * (burstSeconds + gapSeconds) * sampleRate);
    const auto sineLength = static_cast<int> (sineSeconds * sampleRate);
    juce::AudioBuffer<float> buffer (2, noiseLength + sineLength);

    addDecayingSine (buffer, addNoiseBursts (buffer, sampleRate), sampleRate);
    return buffer;
}

double TestMaterial::levelDb (const juce::AudioBuffer<float>& material)
{
    auto sumOfSquares = 0.0;

    for (int channel = 0; channel < material.getNumChannels(); ++channel)
        for (int i = 0; i < material.getNumSamples(); ++i)
            sumOfSquares += juce::square (static_cast<double> (material.getSample (channel, i)));

    return juce::Decibels::gainToDecibels (std::sqrt (sumOfSquares / (material.getNumChannels() * material.getNumSamples())));
}
