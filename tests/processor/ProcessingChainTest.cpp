/*
 * Drives a prepared CorvelAudioProcessor through processBlock with synthetic buffers and checks
 * the signal chain and its meters sample by sample. The chain covers input gain, the lift stage,
 * the compressor and makeup gain, and the meters are the level, boost and reduction atomics it
 * publishes. Each test builds its processor through the shared support helpers and sets it into a
 * known state with setParameter and warm-up blocks from processSine. It then compares the output
 * with a scaled copy of the input, with a second processor fed the same data, or with
 * juce::dsp::Compressor. Parameter changes are made between processBlock calls, as a host makes
 * them.
 */
#include "processor/ParameterIds.h"
#include "support/ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace ProcessorTestSupport;

namespace
{
// Every prepared processor and every generated buffer below uses this length, so processed and
// expected buffers line up block for block.
constexpr int blockSize = 512;

// With no lift range and the compressor's threshold at 0 dB, samples within
// -1 to 1 pass the lift stage and the compressor untouched.
void makeTransparent (CorvelAudioProcessor& processor)
{
    // A lift range of 0 dB means the lift stage adds no gain even while the input sits below its
    // threshold; the compressor threshold stays at its 0 dB default.
    setParameter (processor, ParameterIds::lowGain, 0.0f);
}

// Peaks stay below 0.8, under full scale, and the seed makes the noise repeatable, so two buffers
// built with the same seed match exactly.
juce::AudioBuffer<float> makeNoiseBursts (int numChannels, int numSamples, int seed)
{
    juce::Random random (seed);

    return makeBuffer (numChannels, numSamples, [&random] (int, int i) {
        const auto inBurst = (i / 1000) % 2 == 0;
        return inBurst ? 0.8f * (2.0f * random.nextFloat() - 1.0f) : 0.0f;
    });
}

// Requires bit-exact equality, not a tolerance. A failing ASSERT ends only this helper at the
// first mismatch, not the calling test, so callers still go on to later blocks or cases.
void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

    for (int channel = 0; channel < actual.getNumChannels(); ++channel)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i))
                << "channel " << channel << ", sample " << i;
}
} // namespace

// Four warm-up blocks at 0 dB give any gain smoothing a settled start, then one gain changes and
// the very next block is checked. Every sample, sample 0 included, must equal the input times
// 10^(dB/20): -12 dB gives 0.25119 and 6 dB gives 1.99526. A ramp toward the new gain would fail
// at the first samples.
TEST (ProcessingChain, GainsApplyInFullFromTheFirstSampleAfterAChange)
{
    const struct
    {
        const char* id;
        float decibels;
        float factor;
    } cases[] = {
        { ParameterIds::inputGain, -12.0f, 0.25119f },
        { ParameterIds::inputGain, 0.0f, 1.0f },
        { ParameterIds::inputGain, 6.0f, 1.99526f },
        { ParameterIds::makeupGain, -12.0f, 0.25119f },
        { ParameterIds::makeupGain, 6.0f, 1.99526f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.id << " " << c.decibels);
        auto processor = makePreparedProcessor (blockSize);
        makeTransparent (*processor);
        processSine (*processor, 2, blockSize, 4, 0.4f);

        setParameter (*processor, c.id, c.decibels);
        const auto input = makeSine (2, blockSize, 0.4f, 4 * blockSize);
        auto output = input;
        juce::MidiBuffer midi;
        processor->processBlock (output, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_NEAR (output.getSample (channel, i), input.getSample (channel, i) * c.factor, 1.0e-6f)
                    << "channel " << channel << ", sample " << i;
    }
}

// Each case runs one constant block. Both level meters read the mean of the channels' RMS values
// in dB, held at a -60 dB floor. Left 1 and right 0 give (1 + 0) / 2 = 0.5, and both at 0.5 also
// give 0.5, each 20·log10(0.5) = -6.0206 dB. A level of 1e-4 is -80 dB and reads as the floor.
// Lift and gain reduction stay exactly 0.
TEST (ProcessingChain, MetersOfSteadyBlocks)
{
    const struct
    {
        const char* name;
        float left;
        float right;
        MeterValues expected;
    } cases[] = {
        { "silence", 0.0f, 0.0f, { -60.0f, 0.0f, 0.0f, -60.0f } },
        { "one full channel reads as the mean of the RMS values", 1.0f, 0.0f, { -6.0206f, 0.0f, 0.0f, -6.0206f } },
        { "both at half", 0.5f, 0.5f, { -6.0206f, 0.0f, 0.0f, -6.0206f } },
        { "below the floor", 1.0e-4f, 1.0e-4f, { -60.0f, 0.0f, 0.0f, -60.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = makePreparedProcessor (blockSize);
        makeTransparent (*processor);
        // With a constant block, each channel's RMS equals its constant value, so the expected
        // readings follow directly from left and right.
        auto buffer = makeBuffer (2, blockSize, [&c] (int channel, int) { return channel == 0 ? c.left : c.right; });
        juce::MidiBuffer midi;

        processor->processBlock (buffer, midi);

        const auto meters = readMeters (*processor);
        EXPECT_NEAR (meters.inputLevel, c.expected.inputLevel, 1.0e-3f);
        EXPECT_EQ (meters.lowBoost, c.expected.lowBoost);
        EXPECT_EQ (meters.gainReduction, c.expected.gainReduction);
        EXPECT_NEAR (meters.outputLevel, c.expected.outputLevel, 1.0e-3f);
    }
}

// The check repeats for 20 blocks so that envelope state carried from one block into the next
// cannot creep into a later block's output or its reduction reading.
TEST (ProcessingChain, CompressorAtZeroThresholdLeavesFullScaleSignalAlone)
{
    auto processor = makePreparedProcessor (blockSize);
    makeTransparent (*processor);
    juce::MidiBuffer midi;

    for (int block = 0; block < 20; ++block)
    {
        const auto input = makeSine (2, blockSize, 0.99f, block * blockSize);
        auto output = input;
        processor->processBlock (output, midi);

        ASSERT_EQ (processor->gainReductionDb.load(), 0.0f) << "block " << block;
        expectSameSamples (output, input);
    }
}

// The ratio parameter holds a preset index, and index 2 maps to 20:1 (see the presets test). A
// full-scale sine is up to 48 dB above the threshold, which asks for far more than 18 dB of
// reduction, so after 20 blocks the meter must read exactly its lower end of -18.
TEST (ProcessingChain, GainReductionReadingStopsAtMinus18)
{
    auto processor = makePreparedProcessor (blockSize);
    setParameter (*processor, ParameterIds::compThreshold, -48.0f);
    setParameter (*processor, ParameterIds::compRatio, 2.0f);
    processSine (*processor, 2, blockSize, 20, 1.0f);

    EXPECT_EQ (processor->gainReductionDb.load(), -18.0f);
}

// Ratio, attack and release parameters are indices into fixed presets. Index 0 of each gives 2:1,
// 10 ms and 100 ms. Ratio index 1 gives 8:1 and index 2 gives 20:1. Attack index 1 gives 40 ms and
// release index 1 gives 200 ms. Each case sets the indices on the processor and the mapped values
// on juce::dsp::Compressor, then requires identical samples.
TEST (ProcessingChain, CompressorPresetsMapToRatioAttackAndRelease)
{
    const struct
    {
        int ratioIndex, attackIndex, releaseIndex;
        float ratio, attackMs, releaseMs;
    } cases[] = {
        { 0, 0, 0, 2.0f, 10.0f, 100.0f },
        { 1, 0, 0, 8.0f, 10.0f, 100.0f },
        { 2, 0, 0, 20.0f, 10.0f, 100.0f },
        { 0, 1, 0, 2.0f, 40.0f, 100.0f },
        { 0, 0, 1, 2.0f, 10.0f, 200.0f },
        { 2, 1, 1, 20.0f, 40.0f, 200.0f },
    };
    // The noise peaks near 0.8, about -2 dB, so both compressors are driven well past this
    // threshold.
    constexpr float thresholdDb = -30.0f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "ratio " << c.ratioIndex << ", attack " << c.attackIndex
                                         << ", release " << c.releaseIndex);
        auto processor = makePreparedProcessor (blockSize);
        makeTransparent (*processor);
        setParameter (*processor, ParameterIds::compThreshold, thresholdDb);
        setParameter (*processor, ParameterIds::compRatio, static_cast<float> (c.ratioIndex));
        setParameter (*processor, ParameterIds::compAttack, static_cast<float> (c.attackIndex));
        setParameter (*processor, ParameterIds::compRelease, static_cast<float> (c.releaseIndex));

        juce::dsp::Compressor<float> reference;
        reference.prepare ({ sampleRate, static_cast<juce::uint32> (blockSize), 2 });
        reference.setThreshold (thresholdDb);
        reference.setRatio (c.ratio);
        reference.setAttack (c.attackMs);
        reference.setRelease (c.releaseMs);

        juce::MidiBuffer midi;

        // Envelope state carries across blocks in both compressors, so eight blocks compare attack
        // and release over time and not only the first response.
        for (int block = 0; block < 8; ++block)
        {
            // Seeding with the block number gives each block different noise, the same for
            // processor and reference.
            auto output = makeNoiseBursts (2, blockSize, block);
            auto expected = output;
            processor->processBlock (output, midi);

            juce::dsp::AudioBlock<float> expectedBlock (expected);
            reference.process (juce::dsp::ProcessContextReplacing<float> (expectedBlock));

            expectSameSamples (output, expected);
        }
    }
}

// Silence sits below the lift threshold, so the boost rises toward its range, and how far it gets
// in one 512-sample block depends on the sample rate. At 48 kHz the block lasts 10.67 ms and 6·(1
// − e^(−10.67/13.8)) ≈ 3.22 dB. At 96 kHz it lasts only 5.33 ms, giving 1.92 dB. The silent output
// must stay exactly zero whatever boost is applied.
TEST (ProcessingChain, LiftRisesInSilenceAtThePreparedSampleRate)
{
    // At the default 6 dB range the lift approaches 6 dB with a 13.8 ms time constant.
    const struct
    {
        double sampleRate;
        float boostAfterOneBlock;
    } cases[] = { { 48000.0, 3.22f }, { 96000.0, 1.92f }, { 44100.0, 3.40f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        // Built directly rather than through makePreparedProcessor so that each case can prepare
        // at its own sample rate.
        CorvelAudioProcessor processor;
        processor.prepareToPlay (c.sampleRate, blockSize);
        auto silence = makeConstant (2, blockSize, 0.0f);
        juce::MidiBuffer midi;

        processor.processBlock (silence, midi);

        EXPECT_NEAR (processor.lowBoostDb.load(), c.boostAfterOneBlock, 0.01f);
        EXPECT_EQ (peakOf (silence, 0), 0.0f);
    }
}

// A mono-in, mono-out processor must give the same samples and meters as a stereo one fed the same
// tone, so the mono path neither skips a stage nor changes the level. Forty blocks of a 0.01 sine,
// about -40 dB and below the default -24 dB lift threshold, let the boost settle near its 6 dB
// range.
TEST (ProcessingChain, MonoBufferIsProcessedAsItsOnlyChannel)
{
    auto mono = makePreparedProcessor (blockSize, { juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() });
    auto stereo = makePreparedProcessor (blockSize);

    const auto monoOutput = processSine (*mono, 1, blockSize, 40, 0.01f);
    const auto stereoOutput = processSine (*stereo, 2, blockSize, 40, 0.01f);

    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (monoOutput.getSample (0, i), stereoOutput.getSample (0, i));

    const auto monoMeters = readMeters (*mono);
    const auto stereoMeters = readMeters (*stereo);
    // Meters are compared exactly, not within a tolerance.
    EXPECT_EQ (monoMeters.inputLevel, stereoMeters.inputLevel);
    EXPECT_EQ (monoMeters.lowBoost, stereoMeters.lowBoost);
    EXPECT_EQ (monoMeters.outputLevel, stereoMeters.outputLevel);
    EXPECT_NEAR (monoMeters.lowBoost, 6.0f, 0.05f);
}

TEST (ProcessingChain, ThirdChannelIsCompressedAndGainedButNotLifted)
{
    const auto threeChannels = juce::AudioChannelSet::createLCR();
    auto processor = makePreparedProcessor (blockSize, { threeChannels, threeChannels });
    setParameter (*processor, ParameterIds::makeupGain, 6.0f);

    const auto output = processSine (*processor, 3, blockSize, 40, 0.01f);

    EXPECT_NEAR (peakOf (output, 0), 0.01f * 1.99526f * 1.99526f, 1.0e-4f);
    EXPECT_NEAR (peakOf (output, 1), 0.01f * 1.99526f * 1.99526f, 1.0e-4f);
    EXPECT_NEAR (peakOf (output, 2), 0.01f * 1.99526f, 1.0e-4f);

    const auto rmsOf = [&output] (int channel) { return output.getRMSLevel (channel, 0, blockSize); };
    // The output meter averages RMS over all three channels, the unlifted one included.
    const auto meanRms = (rmsOf (0) + rmsOf (1) + rmsOf (2)) / 3.0f;
    EXPECT_NEAR (processor->outputLevelDb.load(), juce::Decibels::gainToDecibels (meanRms), 1.0e-4f);
}

// Each case feeds, after warm-up, a block with no channels, no samples, or neither. The meters
// must drop to the floor with zero reduction, and the boost must hold its last value. The next
// real block must also match a twin that never saw the empty block, showing that no filter or
// envelope state moved.
TEST (ProcessingChain, EmptyBlocksStoreFloorMetersAndKeepTheState)
{
    const struct
    {
        int numChannels;
        int numSamples;
    } cases[] = { { 0, blockSize }, { 2, 0 }, { 0, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.numChannels << " channels, " << c.numSamples << " samples");
        auto processor = makePreparedProcessor (blockSize);
        auto twin = makePreparedProcessor (blockSize);

        // Both processors get the same settings and warm-up, so any later difference can come only
        // from the empty block.
        for (auto* p : { processor.get(), twin.get() })
        {
            setParameter (*p, ParameterIds::compThreshold, -30.0f);
            processSine (*p, 2, blockSize, 3, 0.5f);
        }

        const auto boostBefore = processor->lowBoostDb.load();
        juce::AudioBuffer<float> empty (c.numChannels, c.numSamples);
        juce::MidiBuffer midi;
        processor->processBlock (empty, midi);

        const auto meters = readMeters (*processor);
        EXPECT_EQ (meters.inputLevel, -60.0f);
        EXPECT_EQ (meters.lowBoost, boostBefore);
        EXPECT_EQ (meters.gainReduction, 0.0f);
        EXPECT_EQ (meters.outputLevel, -60.0f);

        auto output = makeSine (2, blockSize, 0.01f);
        auto twinOutput = output;
        processor->processBlock (output, midi);
        twin->processBlock (twinOutput, midi);
        expectSameSamples (output, twinOutput);
    }
}

// releaseResources followed by prepareToPlay must leave the published meter values as they were,
// yet clear all processing state.
TEST (ProcessingChain, ReactivationResetsTheStateButKeepsTheMeters)
{
    auto processor = makePreparedProcessor (blockSize);
    setParameter (*processor, ParameterIds::compThreshold, -30.0f);
    processSine (*processor, 2, blockSize, 10, 0.5f);
    const auto metersBefore = readMeters (*processor);

    processor->releaseResources();
    processor->prepareToPlay (sampleRate, blockSize);

    const auto metersAfter = readMeters (*processor);
    EXPECT_EQ (metersAfter.inputLevel, metersBefore.inputLevel);
    EXPECT_EQ (metersAfter.lowBoost, metersBefore.lowBoost);
    EXPECT_EQ (metersAfter.gainReduction, metersBefore.gainReduction);
    EXPECT_EQ (metersAfter.outputLevel, metersBefore.outputLevel);

    auto fresh = makePreparedProcessor (blockSize);
    setParameter (*fresh, ParameterIds::compThreshold, -30.0f);
    // The re-prepared processor's first block is compared with fresh's very first block; any
    // filter or envelope state left over from before would make them differ.
    const auto output = processSine (*processor, 2, blockSize, 1, 0.5f);
    const auto freshOutput = processSine (*fresh, 2, blockSize, 1, 0.5f);
    expectSameSamples (output, freshOutput);
}

// Although the processor accepts no MIDI, processBlock must leave the buffer's events alone,
// checked in order by count, position and description.
TEST (ProcessingChain, MidiPassesUntouched)
{
    auto processor = makePreparedProcessor (blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 100), 300);
    const juce::MidiBuffer original (midi);

    auto buffer = makeSine (2, blockSize, 0.5f);
    processor->processBlock (buffer, midi);

    ASSERT_EQ (midi.getNumEvents(), original.getNumEvents());
    auto expected = original.begin();

    for (const auto event : midi)
    {
        const auto want = *expected++;
        EXPECT_EQ (event.samplePosition, want.samplePosition);
        EXPECT_EQ (event.getMessage().getDescription(), want.getMessage().getDescription());
    }
}

// Mono in, stereo out: the host passes two channels, and the second holds 0.7 as leftover data.
// processBlock must zero that channel before use, so it peaks at 0. The whole result must then
// match a twin whose second channel started silent.
TEST (ProcessingChain, OutputChannelWithoutInputStartsSilent)
{
    auto processor = makePreparedProcessor (blockSize, { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() });
    auto cleanTwin = makePreparedProcessor (blockSize, { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() });

    // The second channel is the framework's scratch memory: anything may be in it.
    auto buffer = makeBuffer (2, blockSize, [] (int channel, int i) {
        return channel == 0 ? 0.01f * std::sin (0.1f * static_cast<float> (i)) : 0.7f;
    });
    auto cleanBuffer = makeBuffer (2, blockSize, [&buffer] (int channel, int i) {
        return channel == 0 ? buffer.getSample (0, i) : 0.0f;
    });
    juce::MidiBuffer midi;

    processor->processBlock (buffer, midi);
    cleanTwin->processBlock (cleanBuffer, midi);

    EXPECT_EQ (peakOf (buffer, 1), 0.0f);
    expectSameSamples (buffer, cleanBuffer);
}

// With a stereo input and a disabled or mono output, the buffer still carries both input channels.
// Each of them must come out exactly as from a plain stereo processor with the same threshold and
// ratio index.
TEST (ProcessingChain, EveryInputChannelIsCompressedWhenOutputsAreFewer)
{
    const struct
    {
        const char* name;
        juce::AudioChannelSet output;
    } cases[] = { { "output switched off", juce::AudioChannelSet::disabled() },
                  { "mono output", juce::AudioChannelSet::mono() } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = makePreparedProcessor (blockSize, { juce::AudioChannelSet::stereo(), c.output });
        auto reference = makePreparedProcessor (blockSize);

        for (auto* p : { processor.get(), reference.get() })
        {
            setParameter (*p, ParameterIds::compThreshold, -30.0f);
            setParameter (*p, ParameterIds::compRatio, 2.0f);
        }

        const auto output = processSine (*processor, 2, blockSize, 8, 0.5f);
        const auto expected = processSine (*reference, 2, blockSize, 8, 0.5f);
        expectSameSamples (output, expected);
    }
}
