/*
 * Checks that a block longer than the announced maximum sounds exactly like the same signal
 * processed in announced-size pieces. One instance gets the whole buffer in a single process call,
 * while a second, fresh instance gets consecutive 64-sample slices; the joined slices must equal
 * the single-call output sample for sample.
 */
#include "InstanceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int32 announcedBlockSize = 64;

// Some hosts hand over more samples than they announced; the plug-in then
// sounds as if the host had split the block into announced sizes itself.
class LongBlockTest : public InstanceFixture, public ::testing::WithParamInterface<int32>
{
};
} // namespace

TEST_P (LongBlockTest, SoundsAsTheAnnouncedPieces)
{
    const auto length = size_t (GetParam());
    std::vector<float> left (length), right (length);

    for (size_t i = 0; i < length; ++i)
    {
        // The channels carry different waves, so output that mixed or swapped them would not
        // match.
        left[i] = 0.9f * float (std::sin (0.013 * double (i)));
        right[i] = 0.5f * float (std::cos (0.21 * double (i)));
    }

    PluginInstance pieceByPiece;
    ASSERT_TRUE (instance.activate (sampleRate, announcedBlockSize));
    ASSERT_TRUE (pieceByPiece.activate (sampleRate, announcedBlockSize));

    std::vector<float> expectedLeft, expectedRight;

    // With 65 samples the pieces are 64 and 1, and the last piece is shorter whenever the length
    // is not a multiple of 64.
    for (size_t start = 0; start < length; start += size_t (announcedBlockSize))
    {
        const auto end = std::min (length, start + size_t (announcedBlockSize));
        std::vector<float> pieceLeft (left.begin() + std::ptrdiff_t (start), left.begin() + std::ptrdiff_t (end));
        std::vector<float> pieceRight (right.begin() + std::ptrdiff_t (start), right.begin() + std::ptrdiff_t (end));
        ASSERT_EQ (pieceByPiece.process (pieceLeft, pieceRight), kResultOk);
        expectedLeft.insert (expectedLeft.end(), pieceLeft.begin(), pieceLeft.end());
        expectedRight.insert (expectedRight.end(), pieceRight.begin(), pieceRight.end());
    }

    ASSERT_EQ (instance.process (left, right), kResultOk);
    // The outputs must be exactly equal, with no tolerance.
    EXPECT_EQ (left, expectedLeft);
    EXPECT_EQ (right, expectedRight);
}

// 65 is one past the announced size and 48000 is one second; test names read like 4096Samples.
INSTANTIATE_TEST_SUITE_P (Calls, LongBlockTest, ::testing::Values (65, 128, 4096, 48000),
                          [] (const auto& testCase) { return std::to_string (testCase.param) + "Samples"; });
