/*
 * Checks SubnormalArithmetic against the float arithmetic it replaces, over every bit pattern from
 * positive zero up to just below the smallest normal float. isTiny must accept exactly positive
 * zero and positive subnormals. threadKeepsSubnormals must report true only under round-to-nearest
 * without flush-to-zero. decayTowardZero must match a one-pole step toward zero bit for bit. The
 * last test checks that the framework's decibel conversions map every such value to the floor and
 * to unity.
 */
#include "processor/SubnormalArithmetic.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
// Bit patterns 0 through tinyCount - 1 are positive zero and every positive subnormal, 2^23 of
// them; tinyCount's own pattern is numeric_limits<float>::min(), which the first test expects not
// to be tiny.
constexpr std::uint32_t tinyCount = 0x00800000u;
constexpr float floorDb = -60.0f;

float tinyFromBits (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

class ScopedRounding
{
public:
    // Saves the thread's rounding mode and restores it on destruction, so each mode tried in the
    // loop is undone before the next test step runs.
    explicit ScopedRounding (int mode) : previous (std::fegetround()) { std::fesetround (mode); }
    ~ScopedRounding() { std::fesetround (previous); }

private:
    int previous;
};
} // namespace

TEST (SubnormalArithmetic, TinyMeansPositiveZeroOrPositiveSubnormal)
{
    // Negative zero, the negative subnormal and NaN are listed so that a sign-blind or
    // magnitude-only test would fail here.
    const struct
    {
        float value;
        bool tiny;
    } cases[] = { { 0.0f, true },
                  { std::numeric_limits<float>::denorm_min(), true },
                  { tinyFromBits (tinyCount - 1), true },
                  { std::numeric_limits<float>::min(), false },
                  { -0.0f, false },
                  { -std::numeric_limits<float>::denorm_min(), false },
                  { 1.0f, false },
                  { std::numeric_limits<float>::quiet_NaN(), false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (SubnormalArithmetic::isTiny (c.value), c.tiny);
    }
}

TEST (SubnormalArithmetic, OnlyTheDefaultModeKeepsSubnormals)
{
    // Runs first, under the thread's default environment, before any rounding change or flushing
    // is in effect.
    EXPECT_TRUE (SubnormalArithmetic::threadKeepsSubnormals());

    for (const auto mode : { FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO })
    {
        SCOPED_TRACE (mode);
        const ScopedRounding rounding (mode);
        EXPECT_FALSE (SubnormalArithmetic::threadKeepsSubnormals());
    }

    // The flushing scope lasts to the end of the test and is undone when it closes.
    const juce::ScopedNoDenormals flushing;
    EXPECT_FALSE (SubnormalArithmetic::threadKeepsSubnormals());
}

// Every tiny value, against the float arithmetic it stands in for, with the
// extreme coefficients: a full step, and the smallest and largest the lift
// stage uses (700 ms at 192 kHz, 2 ms at 8 kHz).
TEST (SubnormalArithmetic, DecayMatchesFloatArithmeticOnEveryTinyValue)
{
    for (const auto coefficient : { 1.0f, 7.44e-6f, 0.0606f })
    {
        SCOPED_TRACE (coefficient);
        std::uint32_t mismatches = 0;

        // Runs 2^23 iterations per coefficient, so the whole range is covered rather than sampled.
        for (std::uint32_t bits = 0; bits < tinyCount; ++bits)
        {
            // Volatile makes each value a run-time read, so the expected result comes from the
            // processor's own float arithmetic for that exact pattern.
            const volatile float value = tinyFromBits (bits);
            const float expected = value + coefficient * (0.0f - value);
            // Compared as bits so the sign of zero and the last rounding bit both count; with
            // coefficient 1, value + (0 - value) is +0 under round-to-nearest.
            mismatches += bitsOf (SubnormalArithmetic::decayTowardZero (value, coefficient)) != bitsOf (expected);
        }

        EXPECT_EQ (mismatches, 0u);
    }
}

// What lets the lift stage skip its two conversions on a tiny state.
TEST (SubnormalArithmetic, EveryTinyLevelConvertsToTheFloorAndEveryTinyGainToUnity)
{
    std::uint32_t levelsAboveFloor = 0, gainsOtherThanUnity = 0;

    for (std::uint32_t bits = 0; bits < tinyCount; ++bits)
    {
        const volatile float value = tinyFromBits (bits);
        // For the smallest subnormal, 20·log10 is about -897 dB, far below -60, so the result
        // clamps to floorDb.
        levelsAboveFloor += juce::Decibels::gainToDecibels (static_cast<float> (value), floorDb) != floorDb;
        // A tiny dB value lies above the -60 floor, and 10 raised to a tiny power rounds to
        // exactly 1.0f.
        gainsOtherThanUnity += juce::Decibels::decibelsToGain (static_cast<float> (value), floorDb) != 1.0f;
    }

    EXPECT_EQ (levelsAboveFloor, 0u);
    EXPECT_EQ (gainsOtherThanUnity, 0u);
}
