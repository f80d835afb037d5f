/*
 * Checks CorvelAudioProcessor's parameters as a host sees them: eight parameters in a fixed order
 * with their IDs, names, defaults and texts; the float ranges on a 0.1 grid without skew; and how
 * normalised host values and typed text turn into plain values. Each test gets a fresh processor
 * from the fixture, so values set by one test never reach another.
 */
#include "processor/CorvelAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float defaultValue;
    const char* defaultText;
    juce::StringArray choices;
};

// Entry i must match parameter i of getParameters; choice parameters default to index 0, their
// first choice.
const ExpectedParameter expectedParameters[] {
    { "INPUT_GAIN", "Input Gain", 0.0f, "0.0", {} },
    { "LOW_GAIN", "Low Gain", 6.0f, "6.0", {} },
    { "LOW_THRESHOLD", "Low Threshold", -24.0f, "-24.0", {} },
    { "COMP_THRESHOLD", "Comp Threshold", 0.0f, "0.0", {} },
    { "COMP_RATIO", "Comp Ratio", 0.0f, "Soft", { "Soft", "Hard", "Limiter" } },
    { "COMP_ATTACK", "Comp Attack", 0.0f, "Fast", { "Fast", "Slow" } },
    { "COMP_RELEASE", "Comp Release", 0.0f, "Fast", { "Fast", "Slow" } },
    { "MAKEUP_GAIN", "Makeup Gain", 0.0f, "0.0", {} },
};

class ParameterLayoutTest : public ::testing::Test
{
protected:
    // Looks the parameter up by ID in the processor's parameters state.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameters.getParameter (id); }

    CorvelAudioProcessor processor;
};
} // namespace

TEST_F (ParameterLayoutTest, ListsTheEightParametersInHostOrderWithTheirDefaults)
{
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 8);

    for (int index = 0; index < 8; ++index)
    {
        const auto& expected = expectedParameters[index];
        SCOPED_TRACE (expected.id);

        // A parameter that is not ranged fails here rather than in the checks after it.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), expected.id);
        EXPECT_EQ (ranged->getName (64), expected.name);
        EXPECT_EQ (ranged->getLabel(), juce::String()) << "no unit text";
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ (ranged->getCurrentValueAsText(), expected.defaultText);
        // The raw value is the plain value, not the normalised 0..1 one.
        EXPECT_EQ (processor.parameters.getRawParameterValue (expected.id)->load(), expected.defaultValue);

        // Only choice parameters may list choices; the rest expect an empty list.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged))
            EXPECT_EQ (choice->choices, expected.choices);
        else
            EXPECT_TRUE (expected.choices.isEmpty());
    }
}

TEST_F (ParameterLayoutTest, FloatParametersSpanTheirRangesOnATenthOfADecibelGrid)
{
    struct Range
    {
        const char* id;
        float start;
        float end;
    };

    for (auto range : { Range { "INPUT_GAIN", -12.0f, 12.0f }, Range { "LOW_GAIN", 0.0f, 18.0f },
                        Range { "LOW_THRESHOLD", -48.0f, -12.0f }, Range { "COMP_THRESHOLD", -48.0f, 0.0f },
                        Range { "MAKEUP_GAIN", -12.0f, 12.0f } })
    {
        SCOPED_TRACE (range.id);
        const auto& normalisable = parameter (range.id).getNormalisableRange();
        EXPECT_EQ (normalisable.start, range.start);
        EXPECT_EQ (normalisable.end, range.end);
        // An interval of 0.1 puts every value on a tenth-of-a-dB step, and a skew of 1 keeps the
        // mapping linear.
        EXPECT_EQ (normalisable.interval, 0.1f);
        EXPECT_EQ (normalisable.skew, 1.0f);
    }
}

TEST_F (ParameterLayoutTest, HostValuesMapLinearlyAndSnapToTheGrid)
{
    struct Case
    {
        const char* id;
        float normalised;
        float plain;
        const char* text;
    };

    // LOW_GAIN spans 0..18, so 0.5004 gives 9.0072, which snaps to 9.0; choice parameters map 0.5
    // to index 1 and 1.0 to index 2.
    const Case cases[] {
        { "INPUT_GAIN", 0.5f, 0.0f, "0.0" },
        { "INPUT_GAIN", 1.0f, 12.0f, "12.0" },
        { "INPUT_GAIN", 0.0f, -12.0f, "-12.0" },
        { "LOW_THRESHOLD", 0.0f, -48.0f, "-48.0" },
        { "LOW_GAIN", 0.5004f, 9.0f, "9.0" },
        { "COMP_RATIO", 1.0f, 2.0f, "Limiter" },
        { "COMP_RATIO", 0.5f, 1.0f, "Hard" },
        { "COMP_ATTACK", 1.0f, 1.0f, "Slow" },
        { "COMP_RELEASE", 1.0f, 1.0f, "Slow" },
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE (juce::String (testCase.id) + " at " + juce::String (testCase.normalised));
        auto& target = parameter (testCase.id);
        // Setting through the host path updates the raw value that the processor reads.
        target.setValueNotifyingHost (testCase.normalised);
        EXPECT_NEAR (processor.parameters.getRawParameterValue (testCase.id)->load(), testCase.plain, 1.0e-5f);
        EXPECT_EQ (target.getCurrentValueAsText(), testCase.text);
    }
}

TEST_F (ParameterLayoutTest, AttackAndReleaseAreSeparateParameters)
{
    // Only attack moves; release stays at its default of 0, so the two are stored apart.
    parameter ("COMP_ATTACK").setValueNotifyingHost (1.0f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("COMP_ATTACK")->load(), 1.0f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("COMP_RELEASE")->load(), 0.0f);
}

TEST_F (ParameterLayoutTest, TypedTextIsReadThroughTheParameter)
{
    struct Case
    {
        const char* id;
        const char* text;
        float plain;
    };

    // 7.25 falls midway between grid steps and is expected to come out as 7.3; choice texts map to
    // their index.
    for (auto testCase : { Case { "LOW_GAIN", "7.25", 7.3f }, Case { "COMP_RATIO", "Limiter", 2.0f },
                           Case { "COMP_RELEASE", "Slow", 1.0f } })
    {
        SCOPED_TRACE (testCase.text);
        auto& target = parameter (testCase.id);
        // Text goes through getValueForText to a normalised value, then through the same host path
        // as a slider move.
        target.setValueNotifyingHost (target.getValueForText (testCase.text));
        EXPECT_NEAR (processor.parameters.getRawParameterValue (testCase.id)->load(), testCase.plain, 1.0e-5f);
    }
}
