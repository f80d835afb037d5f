/*
 * Runs audio through an activated instance at 48 kHz in 480-sample blocks and checks the output
 * sample by sample. sineBlock builds stereo blocks of a 1 kHz sine whose phase continues across
 * block indices, so consecutive blocks join without a jump. peakOf measures the largest absolute
 * sample. The tests cover a parameter change at offset 0, the level reached by a quiet sine after
 * one second, and silence staying exactly zero.
 */
#include "HostParameterChanges.h"
#include "InstanceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Steinberg;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;
constexpr double twoPi = 6.283185307179586;

class ProcessingTest : public InstanceFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up stops here, before activate touches a missing
        // processor.
        ASSERT_NO_FATAL_FAILURE (InstanceFixture::SetUp());
        ASSERT_TRUE (instance.activate (sampleRate, blockSize));
    }
};

struct StereoBlock
{
    // Each channel starts as blockSize zeros, which the silence test relies on.
    std::vector<float> left = std::vector<float> (blockSize);
    std::vector<float> right = std::vector<float> (blockSize);
};

StereoBlock sineBlock (float amplitude, int blockIndex)
{
    StereoBlock block;

    for (int i = 0; i < blockSize; ++i)
    {
        // Uses the absolute sample index: block 1, sample 0 is index 480, which is 10 whole cycles
        // of 48 samples, so the phase is continuous.
        const auto phase = twoPi * 1000.0 * (blockIndex * blockSize + i) / sampleRate;
        block.left[size_t (i)] = block.right[size_t (i)] = amplitude * static_cast<float> (std::sin (phase));
    }

    return block;
}

float peakOf (const std::vector<float>& samples)
{
    // An empty vector gives 0.
    float peak = 0.0f;

    for (auto sample : samples)
        peak = std::max (peak, std::abs (sample));

    return peak;
}
} // namespace

TEST_F (ProcessingTest, ParameterChangeAtOffsetZeroAppliesToItsOwnBlock)
{
    // No lift range and the default 0 dB compressor threshold leave the make-up
    // gain as the only stage that changes a signal within -1 to 1.
    HostParameterChanges changes;
    changes.add (instance.parameterIdOf ("Low Gain"), 0, 0.0);
    // -12 + 0.75 × 24 = +6 dB, a linear factor of 10^(6/20) = 10^0.3, about 1.995.
    changes.add (instance.parameterIdOf ("Makeup Gain"), 0, 0.75); // +6 dB of -12 to 12

    const auto input = sineBlock (0.4f, 0);
    // A copy, so that input keeps the dry samples while output is processed in place.
    auto output = input;
    ASSERT_EQ (instance.process (output.left, output.right, &changes), kResultOk);

    const auto factor = std::pow (10.0f, 0.3f);

    for (int i = 0; i < blockSize; ++i)
    {
        // Every sample must match from sample 0, which shows that the change took effect within
        // the block it was sent with.
        ASSERT_NEAR (output.left[size_t (i)], input.left[size_t (i)] * factor, 1.0e-6f) << "sample " << i;
        ASSERT_NEAR (output.right[size_t (i)], input.right[size_t (i)] * factor, 1.0e-6f) << "sample " << i;
    }
}

TEST_F (ProcessingTest, QuietSineIsLiftedBySixDecibelsOnceSettled)
{
    constexpr float amplitude = 0.01f; // -40 dB, well below the default -24 dB threshold
    StereoBlock block;

    // 100 blocks × 480 samples = 48000 samples.
    for (int index = 0; index < 100; ++index) // one second
    {
        block = sineBlock (amplitude, index);
        ASSERT_EQ (instance.process (block.left, block.right), kResultOk);
    }

    // +6 dB over 0.01 means a settled peak near 0.01995; only the last block is measured.
    EXPECT_NEAR (20.0f * std::log10 (peakOf (block.left) / amplitude), 6.0f, 0.05f);
    EXPECT_NEAR (20.0f * std::log10 (peakOf (block.right) / amplitude), 6.0f, 0.05f);
}

TEST_F (ProcessingTest, SilenceStaysSilent)
{
    for (int index = 0; index < 100; ++index)
    {
        // A fresh block each time, so every call is fed zeros rather than the previous output.
        StereoBlock block;
        ASSERT_EQ (instance.process (block.left, block.right), kResultOk);
        ASSERT_EQ (peakOf (block.left), 0.0f) << "block " << index;
        ASSERT_EQ (peakOf (block.right), 0.0f) << "block " << index;
    }
}
