/*
 * Feeds every parameter values that no normalised value can be: not a number, infinities, and
 * numbers below 0 or above 1. These arrive through the processor's parameter changes, the
 * controller's setParamNormalized and its string conversions. SetUp activates the instance and
 * moves the parameter off its default. The checks then look at the controller, the recorded
 * gestures and edits, the saved state, a reopened instance and ten processed blocks.
 */
#include "AsciiText.h"
#include "HostParameterChanges.h"
#include "InstanceFixture.h"
#include "ParameterValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
constexpr int blockSize = 256;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A value that is a number but lies outside 0 to 1, and the end it is held to.
struct OutOfRange
{
    double value;
    double clampedTo;
};

// Each pair holds a raw value and the end of the 0 to 1 range it must be held to.
const std::vector<OutOfRange> outOfRangeValues {
    { infinity, 1.0 }, { -infinity, 0.0 }, { -1.0, 0.0 }, { 2.0, 1.0 }, { 1.0e30, 1.0 },
};

// Every parameter a host may hand a value that is not a number: the faders and
// knobs, and the bypass, which is switched on so that losing it shows.
class NonFiniteParameter : public InstanceFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // The fixture's checks run first, and a fatal failure there stops this SetUp too.
        ASSERT_NO_FATAL_FAILURE (InstanceFixture::SetUp());
        ASSERT_TRUE (instance.activate (48000.0, blockSize));

        id = instance.parameterIdOf (GetParam());
        ASSERT_NE (id, Vst::kNoParamId);
        // Bypass is switched on, and every other parameter starts a quarter of the way up.
        before = std::string (GetParam()) == "Bypass" ? 1.0 : 0.25;
        ASSERT_EQ (instance.controller->setParamNormalized (id, before), kResultOk);
        // Recordings from the setup call are cleared, so only calls made during the test count.
        instance.host.gestures.clear();
        instance.host.edits.clear();
    }

    void processWith (double value)
    {
        HostParameterChanges changes;
        // One change point at sample offset 0 for this parameter, processed over a silent block.
        changes.add (id, 0, value);
        std::vector<float> left (blockSize), right (blockSize);
        ASSERT_EQ (instance.process (left, right, &changes), kResultOk);
    }

    // The processor's value, as a host reopening the saved project finds it.
    double reopenedValue()
    {
        PluginInstance reopened;
        // The reopened instance is built only from the saved state bytes, so it shows what the
        // component saved.
        reopened.restoreState (hostState (instance));
        return reopened.controller->getParamNormalized (id);
    }

    int nonFiniteBlocks()
    {
        int count = 0;

        for (int block = 0; block < 10; ++block)
        {
            std::vector<float> left (blockSize), right (blockSize);

            for (int i = 0; i < blockSize; ++i)
                left[size_t (i)] = right[size_t (i)] = 0.5f * std::sin (0.05f * float (block * blockSize + i));

            EXPECT_EQ (instance.process (left, right), kResultOk);
            const auto isFinite = [] (float sample) { return std::isfinite (sample); };

            if (! std::all_of (left.begin(), left.end(), isFinite) || ! std::all_of (right.begin(), right.end(), isFinite))
                ++count;
        }

        return count;
    }

    // The parameter holds the value it had everywhere a host or listener can see it.
    void expectUnchanged()
    {
        EXPECT_EQ (instance.controller->getParamNormalized (id), before);
        EXPECT_TRUE (instance.host.gestures.empty());
        EXPECT_TRUE (instance.host.edits.empty());

        const auto state = hostState (instance);
        // The saved bytes, read as text, must not contain nan.
        EXPECT_EQ (std::string (state.begin(), state.end()).find ("nan"), std::string::npos);
        EXPECT_NEAR (reopenedValue(), before, 1.0e-6);
        EXPECT_EQ (nonFiniteBlocks(), 0);
    }

    Vst::ParamID id = 0;
    double before = 0.0;
};

// The faders and knobs, whose values a host may also read from typed text.
using NonFiniteText = NonFiniteParameter;

// Comp Ratio, Attack and Release are left out of both lists, and only the faders get the text
// tests.
const char* const faderTitles[] { "Input Gain", "Low Gain", "Low Threshold", "Comp Threshold", "Makeup Gain" };
const char* const allTitles[] { "Input Gain", "Low Gain", "Low Threshold", "Comp Threshold", "Makeup Gain", "Bypass" };

std::string testNameOf (const ::testing::TestParamInfo<const char*>& info)
{
    std::string name (info.param);
    name.erase (std::remove (name.begin(), name.end(), ' '), name.end());
    return name;
}
} // namespace

TEST_P (NonFiniteParameter, PointThatIsNotANumberLeavesTheValue)
{
    processWith (notANumber);
    expectUnchanged();
}

TEST_P (NonFiniteParameter, SetParamNormalizedRefusesNotANumber)
{
    EXPECT_EQ (instance.controller->setParamNormalized (id, notANumber), kInvalidArgument);
    expectUnchanged();
}

TEST_P (NonFiniteParameter, GetParamStringByValueRefusesNonFiniteValues)
{
    for (const auto value : { notANumber, infinity, -infinity })
    {
        SCOPED_TRACE (value);
        Vst::String128 text {};
        EXPECT_EQ (instance.controller->getParamStringByValue (id, value, text), kInvalidArgument);
    }
}

TEST_P (NonFiniteParameter, OutOfRangeValuesAreClampedAtEitherDoor)
{
    for (const auto& [value, clampedTo] : outOfRangeValues)
    {
        SCOPED_TRACE (value);
        EXPECT_EQ (instance.controller->setParamNormalized (id, value), kResultOk);
        EXPECT_EQ (instance.controller->getParamNormalized (id), clampedTo);

        // The processor gets the old value and then the raw one, so the reopened value comes from
        // this iteration's raw point.
        ASSERT_NO_FATAL_FAILURE (processWith (before));
        ASSERT_NO_FATAL_FAILURE (processWith (value));
        EXPECT_NEAR (reopenedValue(), clampedTo, 1.0e-6);
    }
}

TEST_P (NonFiniteText, TextThatReadsAsNotANumberIsNoValue)
{
    for (const auto* typed : { "nan", "NaN", "-nan" })
    {
        SCOPED_TRACE (typed);
        auto text = widen (typed);
        Vst::ParamValue value = before;
        // Text that parses as not a number is rejected with kResultFalse and leaves value as it
        // was.
        EXPECT_EQ (instance.controller->getParamValueByString (id, text.data(), value), kResultFalse);
        EXPECT_EQ (value, before);
    }
}

TEST_P (NonFiniteText, TextBeyondTheRangeIsClamped)
{
    // 1e999 and -1e999 lie beyond a double's range, yet must come back as the ends of the range.
    for (const auto& [typed, clampedTo] : { std::pair { "1e999", 1.0 }, std::pair { "-1e999", 0.0 } })
    {
        SCOPED_TRACE (typed);
        auto text = widen (typed);
        Vst::ParamValue value = before;
        EXPECT_EQ (instance.controller->getParamValueByString (id, text.data(), value), kResultOk);
        EXPECT_EQ (value, clampedTo);
    }
}

// Test names drop the spaces from titles, so Input Gain becomes InputGain.
INSTANTIATE_TEST_SUITE_P (EveryDoor, NonFiniteParameter, ::testing::ValuesIn (allTitles), testNameOf);
INSTANTIATE_TEST_SUITE_P (TypedText, NonFiniteText, ::testing::ValuesIn (faderTitles), testNameOf);
