#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The processor's upward stage: while the shared peak envelope of the first two
// channels lies below the threshold, both are raised by the distance to it, at
// most by the lift range, through a smoothed gain. The state lives in the
// processor so that only its activation resets it.
class LowLiftStage
{
public:
    LowLiftStage() = delete;

    struct TimeConstants
    {
        double attackSeconds;
        double releaseSeconds;
        double smoothingSeconds;
    };

    struct Coefficients
    {
        float attack;
        float release;
        float smoothing;
    };

    // 0 for no lift range, 1 for the full 18 dB; wider ranges react faster.
    static float lowStageAmount (float lowGainDb);

    // The per-sample coefficient of a one-pole follower with the given time constant.
    static float smoothingCoefficient (double seconds, double sampleRate);

    static TimeConstants timeConstantsFor (float lowGainDb);
    static Coefficients coefficientsFor (float lowGainDb, double sampleRate);

    // Lifts channels 0 and 1 of the block in place, sample by sample.
    static void process (juce::AudioBuffer<float>& buffer,
                         float lowGainDb,
                         float lowThresholdDb,
                         double sampleRate,
                         float& lowEnvelope,
                         float& lowBoostState);
};
