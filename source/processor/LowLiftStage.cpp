#include "processor/LowLiftStage.h"

#include "processor/SubnormalArithmetic.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this the envelope counts as silence and the lift as no gain at all.
constexpr float floorDb = -60.0f;
constexpr double fallbackSampleRate = 44100.0;
} // namespace

float LowLiftStage::lowStageAmount (float lowGainDb)
{
    return std::sqrt (juce::jlimit (0.0f, 1.0f, lowGainDb / 18.0f));
}

float LowLiftStage::smoothingCoefficient (double seconds, double sampleRate)
{
    const auto samples = seconds * sampleRate;

    if (samples <= 0.0)
        return 1.0f;

    return static_cast<float> (1.0 - std::exp (-1.0 / samples));
}

LowLiftStage::TimeConstants LowLiftStage::timeConstantsFor (float lowGainDb)
{
    const auto amount = static_cast<double> (lowStageAmount (lowGainDb));

    return { 0.09 + amount * (0.012 - 0.09),
             0.7 + amount * (0.09 - 0.7),
             0.03 + amount * (0.002 - 0.03) };
}

LowLiftStage::Coefficients LowLiftStage::coefficientsFor (float lowGainDb, double sampleRate)
{
    const auto rate = sampleRate > 0.0 ? sampleRate : fallbackSampleRate;
    const auto times = timeConstantsFor (lowGainDb);

    return { smoothingCoefficient (times.attackSeconds, rate),
             smoothingCoefficient (times.releaseSeconds, rate),
             smoothingCoefficient (times.smoothingSeconds, rate) };
}

void LowLiftStage::process (juce::AudioBuffer<float>& buffer,
                            float lowGainDb,
                            float lowThresholdDb,
                            double sampleRate,
                            float& lowEnvelope,
                            float& lowBoostState)
{
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    if (numChannels == 0 || numSamples == 0)
        return;

    const auto coefficients = coefficientsFor (lowGainDb, sampleRate);
    auto* left = buffer.getWritePointer (0);
    auto* right = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;

    // A long silence parks the envelope, and a long loud passage the smoothed
    // gain, on subnormal numbers, where every float step is many times slower.
    // There the same bits come from integer arithmetic, and the conversions
    // give the floor and unity for every such value.
    const auto exactOnTinyState = SubnormalArithmetic::threadKeepsSubnormals();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x0 = left[i];
        const auto x1 = right != nullptr ? right[i] : x0;
        const auto peak = std::max (std::abs (x0), std::abs (x1));

        if (exactOnTinyState && peak == 0.0f && SubnormalArithmetic::isTiny (lowEnvelope))
        {
            lowEnvelope = SubnormalArithmetic::decayTowardZero (lowEnvelope, coefficients.release);
        }
        else
        {
            const auto k = peak > lowEnvelope ? coefficients.attack : coefficients.release;
            lowEnvelope = lowEnvelope + k * (peak - lowEnvelope);
        }

        const auto envelopeDb = exactOnTinyState && SubnormalArithmetic::isTiny (lowEnvelope)
                                    ? floorDb
                                    : juce::Decibels::gainToDecibels (lowEnvelope, floorDb);
        const auto target = lowThresholdDb > envelopeDb ? std::min (lowThresholdDb - envelopeDb, lowGainDb)
                                                        : 0.0f;
        auto gain = 1.0f;

        if (exactOnTinyState && target == 0.0f && SubnormalArithmetic::isTiny (lowBoostState))
        {
            lowBoostState = SubnormalArithmetic::decayTowardZero (lowBoostState, coefficients.smoothing);
        }
        else
        {
            lowBoostState = lowBoostState + coefficients.smoothing * (target - lowBoostState);
            gain = juce::Decibels::decibelsToGain (lowBoostState, floorDb);
        }

        left[i] = gain * x0;

        if (right != nullptr)
            right[i] = gain * x1;
    }

    // A non-finite sample would leave the envelope at NaN for good, holding the
    // lift at its maximum whatever follows; start it afresh instead.
    if (! std::isfinite (lowEnvelope))
        lowEnvelope = 0.0f;
}
