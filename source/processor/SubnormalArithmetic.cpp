#include "processor/SubnormalArithmetic.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
constexpr std::uint32_t smallestNormalBits = 0x00800000u;

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

float floatFromBits (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace

bool SubnormalArithmetic::threadKeepsSubnormals()
{
    // Volatile, so the sums are worked out now, in this thread's mode, and not
    // folded by the compiler in its own.
    volatile float smallestSubnormal = std::numeric_limits<float>::denorm_min();
    volatile float one = 1.0f;
    volatile float halfStep = 0x1p-24f;
    volatile float threeQuarterStep = 0x1.8p-24f;

    return smallestSubnormal + 0.0f != 0.0f
        && one + halfStep == 1.0f
        && one + threeQuarterStep == 0x1.000002p0f;
}

bool SubnormalArithmetic::isTiny (float value)
{
    return bitsOf (value) < smallestNormalBits;
}

// A tiny value is its bit pattern m times 2^-149. The product with the
// coefficient stays below the smallest normal, so the float multiplication
// rounds it to a whole multiple of 2^-149: m * coefficient rounded to the
// nearest integer, ties to even, which the double product (exact, as both
// factors have at most 24 significant bits) and nearbyint give. The
// subtraction of two such multiples is exact.
float SubnormalArithmetic::decayTowardZero (float value, float coefficient)
{
    const auto steps = bitsOf (value);
    const auto removed = static_cast<std::uint32_t> (std::nearbyint (static_cast<double> (coefficient) * steps));
    return floatFromBits (steps - removed);
}
