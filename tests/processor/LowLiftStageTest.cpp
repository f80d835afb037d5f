/*
 * Tests LowLiftStage's static functions: the lift amount and time constants as they follow the
 * lift range, the coefficients derived from them, and process, which lifts quiet signals in the
 * buffer in place. process keeps an envelope and a boost in dB between calls through two
 * references. Each test keeps them in a LiftState so they carry from block to block as they would
 * in a host, and runBlocks repeats one block to stand for a steady signal.
 */
#include "processor/LowLiftStage.h"

#include "support/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using ProcessorTestSupport::makeBuffer;
using ProcessorTestSupport::makeConstant;
using ProcessorTestSupport::sampleRate;

namespace
{
// A zeroed LiftState is a stage that has heard nothing yet; the tests seed envelope with linear
// sample magnitudes and boost in dB.
struct LiftState
{
    float envelope = 0.0f;
    float boost = 0.0f;
};

// Runs the stage over the same block again and again, as a steady signal would.
void runBlocks (juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input, int numBlocks,
                float lowGainDb, float lowThresholdDb, LiftState& state)
{
    for (int block = 0; block < numBlocks; ++block)
    {
        // process overwrites the buffer, so the input is copied back in before every block.
        output.makeCopyOf (input);
        LowLiftStage::process (output, lowGainDb, lowThresholdDb, sampleRate, state.envelope, state.boost);
    }
}

float toDb (float gain)
{
    // Gain here is an output-to-input ratio: 0.02 out of 0.01 in gives 20·log10(2) ≈ 6.02 dB.
    return 20.0f * std::log10 (gain);
}
} // namespace

TEST (LowLiftStage, AmountGrowsWithTheSquareRootOfTheLiftRange)
{
    const struct
    {
        float lowGainDb;
        // The expected amounts are sqrt(lowGainDb / 18) clamped to 0..1: 6 dB gives sqrt(1/3) ≈
        // 0.57735, 12 dB gives sqrt(2/3) ≈ 0.81650, and -3 and 24 clamp to 0 and 1.
        float amount;
    } cases[] = { { 0.0f, 0.0f }, { 6.0f, 0.57735f }, { 9.0f, 0.70711f }, { 12.0f, 0.81650f },
                  { 18.0f, 1.0f }, { -3.0f, 0.0f }, { 24.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lowGainDb);
        EXPECT_NEAR (LowLiftStage::lowStageAmount (c.lowGainDb), c.amount, 1.0e-5f);
    }
}

TEST (LowLiftStage, TimeConstantsFollowTheLiftRange)
{
    const struct
    {
        float lowGainDb;
        // The 6 dB row lies between the 0 dB and 18 dB rows by the lift amount, not by the dB
        // ratio: attack 0.090 − 0.078·0.57735 ≈ 0.04497 s, and release 0.700 − 0.610·0.57735 ≈
        // 0.34782 s.
        LowLiftStage::TimeConstants expected;
    } cases[] = { { 0.0f, { 0.090, 0.700, 0.030 } },
                  { 18.0f, { 0.012, 0.090, 0.002 } },
                  { 6.0f, { 0.04497, 0.34782, 0.01383 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lowGainDb);
        const auto times = LowLiftStage::timeConstantsFor (c.lowGainDb);
        EXPECT_NEAR (times.attackSeconds, c.expected.attackSeconds, 1.0e-5);
        EXPECT_NEAR (times.releaseSeconds, c.expected.releaseSeconds, 1.0e-5);
        EXPECT_NEAR (times.smoothingSeconds, c.expected.smoothingSeconds, 1.0e-5);
    }
}

TEST (LowLiftStage, CoefficientsAtFullRangeAnd48kHz)
{
    const auto coefficients = LowLiftStage::coefficientsFor (18.0f, 48000.0);

    // At 48 kHz the 12 ms, 90 ms and 2 ms spans of full range are 576, 4320 and 96 samples, each
    // fed into 1 − exp(−1 / samples).
    EXPECT_FLOAT_EQ (coefficients.attack, static_cast<float> (1.0 - std::exp (-1.0 / 576.0)));
    EXPECT_FLOAT_EQ (coefficients.release, static_cast<float> (1.0 - std::exp (-1.0 / 4320.0)));
    EXPECT_FLOAT_EQ (coefficients.smoothing, static_cast<float> (1.0 - std::exp (-1.0 / 96.0)));
}

TEST (LowLiftStage, CoefficientIsOneWithoutAPositiveTimeSpan)
{
    const struct
    {
        double seconds;
        double sampleRate;
    } cases[] = { { 0.0, 48000.0 }, { 0.01, 0.0 }, { -0.01, 48000.0 }, { 0.01, -48000.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.seconds << " s at " << c.sampleRate << " Hz");
        // Exactly 1, not merely near it, for every case with a zero or negative span or rate.
        EXPECT_EQ (LowLiftStage::smoothingCoefficient (c.seconds, c.sampleRate), 1.0f);
    }
}

TEST (LowLiftStage, MissingSampleRateFallsBackTo44100)
{
    const auto expected = LowLiftStage::coefficientsFor (6.0f, 44100.0);

    for (const auto rate : { 0.0, -48000.0 })
    {
        SCOPED_TRACE (rate);
        const auto coefficients = LowLiftStage::coefficientsFor (6.0f, rate);
        // Exact equality: a missing or negative rate must give the very coefficients of 44100 Hz.
        EXPECT_EQ (coefficients.attack, expected.attack);
        EXPECT_EQ (coefficients.release, expected.release);
        EXPECT_EQ (coefficients.smoothing, expected.smoothing);
    }
}

TEST (LowLiftStage, SettledLiftOfASteadySignal)
{
    const struct
    {
        float magnitude;
        float lowGainDb;
        float liftDb;
    } cases[] = {
        { 0.01f, 6.0f, 6.0f },  // -40 dB, lift range reached first
        { 0.01f, 18.0f, 16.0f }, // -40 dB, raised up to the -24 dB threshold
        { 0.1f, 6.0f, 0.0f },   // -20 dB lies above the threshold
        { 0.1f, 18.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.magnitude << " at lift range " << c.lowGainDb);
        const auto input = makeConstant (2, 4800, c.magnitude);
        juce::AudioBuffer<float> output;
        LiftState state;

        // Twenty 4800-sample blocks are two seconds at 48 kHz, far beyond the slowest 700 ms
        // release, so the lift has settled by the last sample.
        runBlocks (output, input, 20, c.lowGainDb, -24.0f, state);

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (toDb (output.getSample (channel, 4799) / c.magnitude), c.liftDb, 0.01f);

        // The boost the stage reports must be the lift actually applied to the samples.
        EXPECT_NEAR (state.boost, c.liftDb, 0.01f);
    }
}

TEST (LowLiftStage, SilenceRaisesTheLiftToTheFloorDistance)
{
    const struct
    {
        float lowGainDb;
        float lowThresholdDb;
        int numBlocks;
        // One block of 512 samples is 10.67 ms against 13.83 ms of smoothing at 6 dB: 6·(1 −
        // exp(−10.67 / 13.83)) ≈ 3.22 dB.
        float expectedBoost;
    } cases[] = {
        { 6.0f, -24.0f, 1, 3.22f },    // one 512-sample block with the 13.8 ms smoothing
        { 6.0f, -24.0f, 200, 6.0f },   // settles at the lift range
        { 18.0f, -48.0f, 200, 12.0f }, // settles 60 dB below the threshold, not at the range
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.lowGainDb << " dB below " << c.lowThresholdDb << " dB");
        const auto silence = makeConstant (2, 512, 0.0f);
        juce::AudioBuffer<float> output;
        LiftState state;

        // Silence reads as the -60 dB floor, so a -48 dB threshold leaves 12 dB of distance, less
        // than the 18 dB range.
        runBlocks (output, silence, c.numBlocks, c.lowGainDb, c.lowThresholdDb, state);

        EXPECT_NEAR (state.boost, c.expectedBoost, 0.01f);
        // The lift scales samples, so zeros stay zero whatever the boost.
        EXPECT_EQ (output.getMagnitude (0, 512), 0.0f) << "silence stays silent";
    }
}

TEST (LowLiftStage, NoLiftRangePassesSamplesUnchanged)
{
    // A ramp that differs per channel and crosses zero, which must pass bit for bit when the range
    // is 0 dB.
    const auto input = makeBuffer (2, 512, [] (int channel, int i) { return 0.001f * static_cast<float> (i - 256 * channel); });
    auto output = input;
    LiftState state;

    LowLiftStage::process (output, 0.0f, -24.0f, sampleRate, state.envelope, state.boost);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (output.getSample (channel, i), input.getSample (channel, i));
}

TEST (LowLiftStage, LiftDecaysWithTheSlowestSmoothingWhenTheRangeDropsToZero)
{
    auto buffer = makeConstant (2, 1440, 0.01f); // 30 ms at 48 kHz
    // The stage starts 6 dB up; with no range the target is 0, and the 0 dB smoothing time of 30
    // ms spans exactly this block, so the boost falls by e: 6·0.368 ≈ 2.21 dB.
    LiftState state { 0.01f, 6.0f };

    LowLiftStage::process (buffer, 0.0f, -24.0f, sampleRate, state.envelope, state.boost);

    EXPECT_NEAR (state.boost, 6.0f * std::exp (-1.0f), 0.01f);
}

TEST (LowLiftStage, EnvelopeExactlyAtTheThresholdAddsNothing)
{
    const auto level = 0.1f;
    // 0.1 is -20 dB; nextafter toward 0 raises the threshold by one float step, so the envelope
    // then lies just below it and the comparison must lift.
    const auto levelDb = juce::Decibels::gainToDecibels (level, -60.0f);

    const struct
    {
        float lowThresholdDb;
        bool lifts;
    } cases[] = { { levelDb, false }, { std::nextafter (levelDb, 0.0f), true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lowThresholdDb);
        auto buffer = makeConstant (2, 64, level);
        LiftState state { level, 0.0f };

        LowLiftStage::process (buffer, 6.0f, c.lowThresholdDb, sampleRate, state.envelope, state.boost);

        EXPECT_EQ (state.boost > 0.0f, c.lifts);

        if (! c.lifts)
        {
            // Only the non-lifting case can check for untouched samples.
            EXPECT_EQ (buffer.getSample (0, 63), level);
        }
    }
}

TEST (LowLiftStage, MonoBlockIsItsOwnSecondChannel)
{
    // A mono block must behave like a stereo block whose two channels are equal, both in samples
    // and in the reported boost.
    const auto sample = [] (int, int i) { return 0.02f * std::sin (0.05f * static_cast<float> (i)); };
    auto mono = makeBuffer (1, 2048, sample);
    auto stereo = makeBuffer (2, 2048, sample);
    LiftState monoState, stereoState;

    LowLiftStage::process (mono, 6.0f, -24.0f, sampleRate, monoState.envelope, monoState.boost);
    LowLiftStage::process (stereo, 6.0f, -24.0f, sampleRate, stereoState.envelope, stereoState.boost);

    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ (mono.getSample (0, i), stereo.getSample (0, i));

    EXPECT_EQ (monoState.boost, stereoState.boost);
}

TEST (LowLiftStage, ChannelsBeyondTheSecondAreLeftAlone)
{
    // The third channel is the loudest at amplitude 0.03, so if it fed the detector the first two
    // channels would no longer match the stereo run.
    const auto sample = [] (int channel, int i) { return 0.01f * static_cast<float> (channel + 1) * std::sin (0.03f * static_cast<float> (i)); };
    auto threeChannels = makeBuffer (3, 2048, sample);
    auto stereo = makeBuffer (2, 2048, sample);
    const auto untouched = makeBuffer (3, 2048, sample);
    LiftState threeState, stereoState;

    LowLiftStage::process (threeChannels, 18.0f, -24.0f, sampleRate, threeState.envelope, threeState.boost);
    LowLiftStage::process (stereo, 18.0f, -24.0f, sampleRate, stereoState.envelope, stereoState.boost);

    for (int i = 0; i < 2048; ++i)
    {
        ASSERT_EQ (threeChannels.getSample (0, i), stereo.getSample (0, i));
        ASSERT_EQ (threeChannels.getSample (1, i), stereo.getSample (1, i));
        ASSERT_EQ (threeChannels.getSample (2, i), untouched.getSample (2, i));
    }
}

TEST (LowLiftStage, EmptyBlocksKeepTheState)
{
    const struct
    {
        int numChannels;
        int numSamples;
    } cases[] = { { 0, 512 }, { 2, 0 }, { 0, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.numChannels << " channels, " << c.numSamples << " samples");
        juce::AudioBuffer<float> buffer (c.numChannels, c.numSamples);
        LiftState state { 0.25f, 4.5f };

        LowLiftStage::process (buffer, 6.0f, -24.0f, sampleRate, state.envelope, state.boost);

        EXPECT_EQ (state.envelope, 0.25f);
        EXPECT_EQ (state.boost, 4.5f);
    }
}
