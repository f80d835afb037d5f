/*
 * Checks the fixed answers CorvelAudioProcessor gives the framework before any audio runs: its
 * name, MIDI and precision flags, tail and latency, its single program, its meter values after
 * construction, its bus declaration and the bus layouts it accepts. Each test builds its own
 * processor and calls no prepareToPlay.
 */
#include "processor/CorvelAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// One input and one output bus with the given channel sets, the shape a host proposes; a disabled
// set means that bus is switched off.
juce::AudioProcessor::BusesLayout makeLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}
} // namespace

// A null bypass parameter means the processor exposes no parameter of its own for bypass.
TEST (ProcessorLifecycle, AnswersTheFrameworksFixedQuestions)
{
    CorvelAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Corvel-One");
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
}

// setCurrentProgram with an index that does not exist leaves program 0 current. Renaming has no
// effect, and any index, in range or not, yields an empty name.
TEST (ProcessorLifecycle, HasOneProgramThatCannotBeRenamedOrSwitched)
{
    CorvelAudioProcessor processor;

    EXPECT_EQ (processor.getNumPrograms(), 1);
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.changeProgramName (0, "Renamed");
    for (int index : { 0, 7 })
        EXPECT_EQ (processor.getProgramName (index), juce::String());
}

// Before any block runs, both level meters sit at their -60 dB floor, and lift and reduction sit
// at 0.
TEST (ProcessorLifecycle, StartsWithQuietMetersAndNoLift)
{
    CorvelAudioProcessor processor;

    EXPECT_EQ (processor.inputLevelDb.load(), -60.0f);
    EXPECT_EQ (processor.lowBoostDb.load(), 0.0f);
    EXPECT_EQ (processor.gainReductionDb.load(), 0.0f);
    EXPECT_EQ (processor.outputLevelDb.load(), -60.0f);
}

TEST (ProcessorLifecycle, DeclaresOneStereoBusEachWay)
{
    CorvelAudioProcessor processor;

    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);

    for (bool isInput : { true, false })
    {
        const auto* bus = processor.getBus (isInput, 0);
        EXPECT_EQ (bus->getName(), isInput ? "Input" : "Output");
        EXPECT_EQ (bus->getDefaultLayout(), juce::AudioChannelSet::stereo());
        EXPECT_TRUE (bus->isEnabled());
        EXPECT_TRUE (bus->isEnabledByDefault());
    }
}

// Every proposal, including a disabled bus or different channel counts on the two sides, must be
// accepted and then read back unchanged.
TEST (ProcessorLifecycle, AcceptsWhateverLayoutTheHostProposes)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto disabled = juce::AudioChannelSet::disabled();

    struct Case
    {
        const char* name;
        juce::AudioProcessor::BusesLayout layout;
    };

    const Case cases[] {
        { "mono in, stereo out", makeLayout (mono, stereo) },
        { "input bus off", makeLayout (disabled, stereo) },
        { "output bus off", makeLayout (stereo, disabled) },
        { "mono both ways", makeLayout (mono, mono) },
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE (testCase.name);
        CorvelAudioProcessor processor;
        EXPECT_TRUE (processor.setBusesLayout (testCase.layout));
        EXPECT_EQ (processor.getBusesLayout(), testCase.layout);
    }
}
