/*
 * Feeds a single NaN or infinite sample into one block of an otherwise clean sine and checks that
 * the full processor recovers. Each bad sample is tried on a quiet signal, which the lift stage
 * raises, and on a loud one, which the compressor at -30 dB works on. A second processor with the
 * same settings that never sees the bad sample gives the reference for the last block and for the
 * meters.
 */
#include "processor/ParameterIds.h"
#include "support/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ProcessorTestSupport;

namespace
{
constexpr int blockSize = 512;
constexpr int badBlock = 10;
// 100 blocks of 512 samples follow the bad block.
constexpr int numBlocks = 110; // about a second after the bad block

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

struct Signal
{
    const char* name;
    float amplitude;
    float compThresholdDb;
};

struct BadSample
{
    const char* name;
    int channel;
    float value;
};
} // namespace

// One bad block must not leave the lift stage or the compressor stuck: the
// blocks after it come out finite and converge on what a processor that never
// saw the bad sample gives.
TEST (NonFiniteInput, LaterBlocksRecoverAndSettleLikeAFreshProcessor)
{
    const Signal signals[] = { { "quiet signal, lifted", 0.01f, 0.0f },
                               { "loud signal, compressed", 0.5f, -30.0f } };
    const BadSample badSamples[] = { { "NaN on the left", 0, std::numeric_limits<float>::quiet_NaN() },
                                     { "NaN on the right", 1, std::numeric_limits<float>::quiet_NaN() },
                                     { "+inf on the left", 0, std::numeric_limits<float>::infinity() },
                                     { "-inf on the right", 1, -std::numeric_limits<float>::infinity() } };

    for (const auto& signal : signals)
    {
        for (const auto& bad : badSamples)
        {
            SCOPED_TRACE (testing::Message() << signal.name << ", " << bad.name);
            auto processor = makePreparedProcessor (blockSize);
            auto fresh = makePreparedProcessor (blockSize);

            for (auto* p : { processor.get(), fresh.get() })
                setParameter (*p, ParameterIds::compThreshold, signal.compThresholdDb);

            juce::AudioBuffer<float> output, freshOutput;
            juce::MidiBuffer midi;

            for (int block = 0; block < numBlocks; ++block)
            {
                // The sine continues its phase across blocks through the start offset, and the
                // reference copy is taken before the bad sample goes in.
                output = makeSine (2, blockSize, signal.amplitude, block * blockSize);
                freshOutput = output;

                if (block == badBlock)
                    output.setSample (bad.channel, 100, bad.value);

                processor->processBlock (output, midi);
                fresh->processBlock (freshOutput, midi);

                if (block > badBlock)
                {
                    // The bad block itself may come out non-finite; only the blocks after it are
                    // checked.
                    ASSERT_TRUE (allFinite (output)) << "block " << block;
                }
            }

            // Only the last block is compared, after the states have had a hundred blocks to
            // converge.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_NEAR (output.getSample (channel, i), freshOutput.getSample (channel, i), 1.0e-5f)
                        << "channel " << channel << ", sample " << i;

            // The lift and gain-reduction meters must settle on the reference values too, not only
            // the audio.
            EXPECT_NEAR (processor->lowBoostDb.load(), fresh->lowBoostDb.load(), 1.0e-3f);
            EXPECT_NEAR (processor->gainReductionDb.load(), fresh->gainReductionDb.load(), 1.0e-3f);
        }
    }
}
