/*
 * Parametrised tests that make forbidden or malformed calls on a plug-in instance. ProcessCallTest
 * brings the instance to a chosen stage, breaks one field of a valid host block and calls process
 * directly. It expects the case's error code and buffers left as they were. RefusedSetupTest
 * applies a good setup and then a bad one. It requires the instance to then process a sine exactly
 * like an instance that was only ever set up well.
 */
#include "CaseName.h"
#include "HostAudioBlock.h"
#include "InstanceFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Steinberg;

// Calls the workflow forbids, which a host may still make: each is refused
// with an error code, and the host's audio is left as it was.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int32 announcedBlockSize = 64;
// Both buffers start at this value, so any write by process shows up as a difference.
constexpr float untouched = 0.25f;

// How far the instance is taken before process: nothing, setupProcessing only, activated, or
// activated and then deactivated.
enum class Preparation
{
    none,
    setUpOnly,
    activated,
    deactivated
};

struct ProcessCase
{
    const char* name;
    Preparation preparation;
    // Alters the ProcessData of a valid HostAudioBlock after it is built, so each case breaks one
    // field.
    void (*bend) (Vst::ProcessData&);
    tresult expected;
};

// The first three cases are refused because processing never started or was stopped. The rest are
// activated instances with one bad field, refused as invalid arguments.
const ProcessCase processCases[] {
    { "OnAFreshInstance", Preparation::none, [] (Vst::ProcessData&) {}, kNotInitialized },
    { "SetUpButNeverActivated", Preparation::setUpOnly, [] (Vst::ProcessData&) {}, kNotInitialized },
    { "AfterDeactivation", Preparation::deactivated, [] (Vst::ProcessData&) {}, kNotInitialized },
    { "NegativeSampleCount", Preparation::activated, [] (Vst::ProcessData& d) { d.numSamples = -1; }, kInvalidArgument },
    { "LowestSampleCount", Preparation::activated,
      [] (Vst::ProcessData& d) { d.numSamples = std::numeric_limits<int32>::min(); }, kInvalidArgument },
    { "NoBusArrays", Preparation::activated, [] (Vst::ProcessData& d) { d.inputs = d.outputs = nullptr; }, kInvalidArgument },
    { "NoInputBusArray", Preparation::activated, [] (Vst::ProcessData& d) { d.inputs = nullptr; }, kInvalidArgument },
    { "NoOutputBusArray", Preparation::activated, [] (Vst::ProcessData& d) { d.outputs = nullptr; }, kInvalidArgument },
    { "NegativeBusCounts", Preparation::activated,
      [] (Vst::ProcessData& d) { d.numInputs = d.numOutputs = -1; }, kInvalidArgument },
};

class ProcessCallTest : public InstanceFixture, public ::testing::WithParamInterface<ProcessCase>
{
};

// Fields in aggregate order: process mode, sample size, maximum samples per block, sample rate.
Vst::ProcessSetup setupWith (double rate, int32 maxBlockSize)
{
    return { Vst::kRealtime, Vst::kSample32, maxBlockSize, rate };
}

struct SetupCase
{
    const char* name;
    Vst::ProcessSetup setup;
};

// Each setup is valid except for one field.
const SetupCase setupCases[] {
    { "NoSamplesPerBlock", setupWith (sampleRate, 0) },
    { "NegativeSamplesPerBlock", setupWith (sampleRate, -1) },
    { "ZeroSampleRate", setupWith (0.0, announcedBlockSize) },
    { "NegativeSampleRate", setupWith (-sampleRate, announcedBlockSize) },
    { "NaNSampleRate", setupWith (std::numeric_limits<double>::quiet_NaN(), announcedBlockSize) },
    { "InfiniteSampleRate", setupWith (std::numeric_limits<double>::infinity(), announcedBlockSize) },
};

class RefusedSetupTest : public InstanceFixture, public ::testing::WithParamInterface<SetupCase>
{
};

// A second of a loud sine near 1 kHz, which the compressor works on, block by block.
std::vector<float> processedSine (PluginInstance& instance)
{
    std::vector<float> result;

    // 48000 / 64 = 750 blocks, one second of samples. At 0.13 radians per sample and 48 kHz, the
    // sine is about 993 Hz.
    for (int block = 0; block < int (sampleRate) / announcedBlockSize; ++block)
    {
        std::vector<float> left (announcedBlockSize), right (announcedBlockSize);

        for (int i = 0; i < announcedBlockSize; ++i)
            left[size_t (i)] = right[size_t (i)] = 0.9f * float (std::sin (0.13 * (block * announcedBlockSize + i)));

        EXPECT_EQ (instance.process (left, right), kResultOk);
        // Both channels are fed the same signal, so the left channel alone is collected.
        result.insert (result.end(), left.begin(), left.end());
    }

    return result;
}

TEST_P (ProcessCallTest, IsRefusedAndLeavesTheAudioAlone)
{
    if (GetParam().preparation == Preparation::setUpOnly)
    {
        auto setup = setupWith (sampleRate, announcedBlockSize);
        ASSERT_EQ (instance.processor->setupProcessing (setup), kResultOk);
    }
    else if (GetParam().preparation != Preparation::none)
    {
        ASSERT_TRUE (instance.activate (sampleRate, announcedBlockSize));

        if (GetParam().preparation == Preparation::deactivated)
            instance.deactivate();
    }

    std::vector<float> left (announcedBlockSize, untouched), right (announcedBlockSize, untouched);
    HostAudioBlock block (left, right);
    // Bent after construction, so the buffers are still the ones holding untouched.
    GetParam().bend (block.data);

    // Calls the processor directly with the bent data.
    EXPECT_EQ (instance.processor->process (block.data), GetParam().expected);
    EXPECT_EQ (left, std::vector<float> (announcedBlockSize, untouched));
    EXPECT_EQ (right, std::vector<float> (announcedBlockSize, untouched));
}

INSTANTIATE_TEST_SUITE_P (Calls, ProcessCallTest, ::testing::ValuesIn (processCases), CaseName());

TEST_P (RefusedSetupTest, KeepsThePreviousSetup)
{
    auto good = setupWith (sampleRate, announcedBlockSize);
    auto bad = GetParam().setup;
    ASSERT_EQ (instance.processor->setupProcessing (good), kResultOk);
    EXPECT_EQ (instance.processor->setupProcessing (bad), kInvalidArgument);
    // The output below must match a 48 kHz, 64-sample instance. That holds only if the refused
    // setup left the good one in place.
    ASSERT_TRUE (instance.activate());

    PluginInstance wellSetUp;
    ASSERT_TRUE (wellSetUp.activate (sampleRate, announcedBlockSize));
    // Compares every sample exactly, not within a tolerance.
    EXPECT_EQ (processedSine (instance), processedSine (wellSetUp));
}

INSTANTIATE_TEST_SUITE_P (Calls, RefusedSetupTest, ::testing::ValuesIn (setupCases), CaseName());
} // namespace
