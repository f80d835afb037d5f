#include "processor/ParameterIds.h"
#include "support/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using ProcessorTestSupport::makePreparedProcessor;
using ProcessorTestSupport::sampleRate;
using ProcessorTestSupport::setParameter;

// Every output sample and every meter value of whole programmes, folded into
// one hash. The hashes were taken from the audio path as it was before any
// speed work: a change that alters a single bit anywhere fails here. Only a
// change meant to alter the sound may take new hashes from its own output.
namespace
{
constexpr int blockSize = 512;

// Long stretches on purpose: loud noise keeps the lift's target at 0 long
// enough for its smoothed gain to decay into subnormal numbers, and the silence
// lets the envelopes follow it there, before the noise comes back.
juce::AudioBuffer<float> makeProgramme()
{
    const auto seconds = [] (double s) { return static_cast<int> (s * sampleRate); };
    const auto loud = seconds (3.0), sine = seconds (1.0), bursts = seconds (1.0);
    const auto silence = seconds (10.0), tail = seconds (0.5);
    juce::AudioBuffer<float> programme (2, loud + sine + bursts + silence + tail);
    programme.clear();
    juce::Random random (20261212);

    const auto addNoise = [&] (int start, int length, float level) {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = start; i < start + length; ++i)
                programme.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));
    };

    addNoise (0, loud, 0.25f);

    for (int i = 0; i < sine; ++i)
    {
        const auto amplitude = 0.5 * std::pow (10.0, -3.0 * i / sine);
        const auto phase = juce::MathConstants<double>::twoPi * 440.0 * i / sampleRate;
        programme.setSample (0, loud + i, static_cast<float> (amplitude * std::sin (phase)));
        programme.setSample (1, loud + i, static_cast<float> (amplitude * std::cos (phase)));
    }

    for (int burst = 0; burst < 10; ++burst)
        addNoise (loud + sine + burst * bursts / 10, bursts / 10, burst % 2 == 0 ? 0.7f : 0.002f);

    addNoise (loud + sine + bursts + silence, tail, 0.3f);
    return programme;
}

// FNV-1a over the bit patterns, so -0 and 0, or two NaNs, never pass for each other.
class BitHash
{
public:
    void add (float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));

        for (int byte = 0; byte < 4; ++byte)
        {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 0x100000001b3u;
        }
    }

    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325u;
};

struct Settings
{
    const char* name;
    float inputGainDb, lowGainDb, lowThresholdDb, compThresholdDb;
    int ratio, attack, release;
    float makeupGainDb;
    std::uint64_t expectedHash;
};

struct ProgrammeResult
{
    std::uint64_t hash;
    bool liftWentSubnormal;
};

ProgrammeResult processProgramme (const Settings& settings)
{
    auto processor = makePreparedProcessor (blockSize);
    setParameter (*processor, ParameterIds::inputGain, settings.inputGainDb);
    setParameter (*processor, ParameterIds::lowGain, settings.lowGainDb);
    setParameter (*processor, ParameterIds::lowThreshold, settings.lowThresholdDb);
    setParameter (*processor, ParameterIds::compThreshold, settings.compThresholdDb);
    setParameter (*processor, ParameterIds::compRatio, static_cast<float> (settings.ratio));
    setParameter (*processor, ParameterIds::compAttack, static_cast<float> (settings.attack));
    setParameter (*processor, ParameterIds::compRelease, static_cast<float> (settings.release));
    setParameter (*processor, ParameterIds::makeupGain, settings.makeupGainDb);

    const auto programme = makeProgramme();
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    BitHash hash;
    auto liftWentSubnormal = false;

    for (int start = 0; start + blockSize <= programme.getNumSamples(); start += blockSize)
    {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, programme, channel, start, blockSize);

        processor->processBlock (block, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                hash.add (block.getSample (channel, i));

        for (const auto* meter : { &processor->inputLevelDb, &processor->lowBoostDb,
                                   &processor->gainReductionDb, &processor->outputLevelDb })
            hash.add (meter->load());

        liftWentSubnormal = liftWentSubnormal || std::fpclassify (processor->lowBoostDb.load()) == FP_SUBNORMAL;
    }

    return { hash.value(), liftWentSubnormal };
}
} // namespace

TEST (OutputBitIdentity, ProgrammesHashAsTheyDidBeforeAnySpeedWork)
{
   #if ! (defined (__GLIBC__) && defined (__x86_64__))
    GTEST_SKIP() << "the hashes hold for glibc's single-precision maths on x86-64";
   #endif

    const Settings cases[] = {
        { "defaults", 0.0f, 6.0f, -24.0f, 0.0f, 0, 0, 0, 0.0f, 0x72cad96edfb82bc4 },
        { "peer comparison", 0.0f, 6.0f, -24.0f, -20.0f, 0, 0, 0, 0.0f, 0xcc26011a389e2ba9 },
        { "full lift, hard and slow", 6.0f, 18.0f, -12.0f, -30.0f, 1, 1, 1, -3.0f, 0xd563493efbdccdad },
        { "deep lift threshold, limiter", -12.0f, 18.0f, -48.0f, -10.0f, 2, 0, 1, 12.0f, 0x46e43d6cebc601cf },
        { "no lift", 0.0f, 0.0f, -24.0f, -20.0f, 0, 1, 0, 6.0f, 0x5b7cd9447630f18f },
    };

    for (const auto& settings : cases)
    {
        SCOPED_TRACE (settings.name);
        EXPECT_EQ (processProgramme (settings).hash, settings.expectedHash);
    }
}

// Without this the hashes would not cover the lift's slowest state at all.
TEST (OutputBitIdentity, ProgrammeDrivesTheLiftIntoSubnormalNumbers)
{
    const Settings defaults { "defaults", 0.0f, 6.0f, -24.0f, 0.0f, 0, 0, 0, 0.0f, 0 };
    EXPECT_TRUE (processProgramme (defaults).liftWentSubnormal);
}
