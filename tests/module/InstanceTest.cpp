/*
 * Checks what a freshly loaded instance reports and does: one stereo audio bus each way with no
 * event buses, the controller's nine parameters with their titles, step counts and defaults, and
 * one processed block followed by a full release. Each test gets its own instance from
 * InstanceFixture, whose SetUp stops the test if loading failed.
 */
#include "AsciiText.h"
#include "InstanceFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Steinberg;

using InstanceTest = InstanceFixture;

TEST_F (InstanceTest, OffersOneStereoBusEachWayAndNoEvents)
{
    struct Expected
    {
        Vst::BusDirection direction;
        const char* name;
    };

    // Both directions go through the same checks, and SCOPED_TRACE labels any failure with the bus
    // name.
    for (auto expected : { Expected { Vst::kInput, "Input" }, Expected { Vst::kOutput, "Output" } })
    {
        SCOPED_TRACE (expected.name);
        ASSERT_EQ (instance.component->getBusCount (Vst::kAudio, expected.direction), 1);

        Vst::BusInfo info {};
        ASSERT_EQ (instance.component->getBusInfo (Vst::kAudio, expected.direction, 0, info), kResultOk);
        EXPECT_EQ (narrow (info.name), expected.name);
        EXPECT_EQ (info.channelCount, 2);
        EXPECT_EQ (info.busType, Vst::kMain);
        // Only the default-active bit is tested, so other flags may also be set.
        EXPECT_TRUE ((info.flags & Vst::BusInfo::kDefaultActive) != 0);

        EXPECT_EQ (instance.component->getBusCount (Vst::kEvent, expected.direction), 0);
    }
}

TEST_F (InstanceTest, ControllerListsTheEightParametersThenBypass)
{
    struct Expected
    {
        const char* title;
        int32 stepCount;
        double defaultNormalised;
    };

    // Defaults are normalised values, written as fractions of each range; a step count of 2 gives
    // three choices and 1 gives a two-way switch.
    const Expected expected[] {
        // The framework presents the 0.1 dB grid to hosts as a continuous range.
        { "Input Gain", 0, 0.5 },
        { "Low Gain", 0, 6.0 / 18.0 },
        { "Low Threshold", 0, 24.0 / 36.0 },
        { "Comp Threshold", 0, 1.0 },
        { "Comp Ratio", 2, 0.0 },
        { "Comp Attack", 1, 0.0 },
        { "Comp Release", 1, 0.0 },
        { "Makeup Gain", 0, 0.5 },
        { "Bypass", 1, 0.0 },
    };

    ASSERT_EQ (instance.controller->getParameterCount(), 9);

    for (int32 index = 0; index < 9; ++index)
    {
        SCOPED_TRACE (expected[index].title);
        Vst::ParameterInfo info {};
        ASSERT_EQ (instance.controller->getParameterInfo (index, info), kResultOk);
        EXPECT_EQ (narrow (info.title), expected[index].title);
        EXPECT_EQ (info.stepCount, expected[index].stepCount);
        EXPECT_NEAR (info.defaultNormalizedValue, expected[index].defaultNormalised, 1.0e-6);
        // A new instance's controller must already hold the default, not only advertise it.
        EXPECT_NEAR (instance.controller->getParamNormalized (info.id), expected[index].defaultNormalised, 1.0e-6);
        // Only the last entry, index 8, may carry the bypass flag.
        EXPECT_EQ ((info.flags & Vst::ParameterInfo::kIsBypass) != 0, index == 8);
    }
}

TEST_F (InstanceTest, ProcessesAStereoBlockAndReleasesEverything)
{
    constexpr int blockSize = 256;
    ASSERT_TRUE (instance.activate (48000.0, blockSize));

    std::vector<float> left (blockSize), right (blockSize);
    for (int i = 0; i < blockSize; ++i)
        left[size_t (i)] = right[size_t (i)] = 0.5f * std::sin (0.05f * float (i));

    // The output is written back into left and right, which the loop below then inspects.
    EXPECT_EQ (instance.process (left, right), kResultOk);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_TRUE (std::isfinite (left[size_t (i)]) && std::isfinite (right[size_t (i)]));

    // Deactivation comes first, then shutDown must report that everything was released.
    instance.deactivate();
    EXPECT_TRUE (instance.shutDown());
}
