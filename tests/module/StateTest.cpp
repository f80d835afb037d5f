#include "ParameterValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
template <typename Integer>
Integer littleEndianAt (const std::vector<char>& bytes, size_t offset)
{
    Integer value = 0;

    for (size_t i = sizeof (Integer); i-- > 0;)
        value = static_cast<Integer> ((value << 8) | static_cast<unsigned char> (bytes[offset + i]));

    return value;
}

class StateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (loadedModule().isLoaded()) << loadedModule().getLoadError();
        ASSERT_TRUE (saved.isValid());
        ASSERT_TRUE (restored.isValid());
    }

    // Saves every setting away from its default, the bypass on, and switches
    // the restored instance's bypass off; expected is then what a restore that
    // ignores the trailer leaves in the restored instance.
    std::vector<char> saveWithBypassOn()
    {
        expected = settingsAwayFromDefaults (*saved.controller);
        changeSettings (*saved.controller, expected);
        bypass = bypassId (*restored.controller);
        EXPECT_NE (bypass, Vst::kNoParamId);
        EXPECT_EQ (expected.at (bypass), 1.0) << "the saved state must carry the bypass switched on";

        expected[bypass] = 0.0;
        restored.controller->setParamNormalized (bypass, 0.0);
        return hostState (saved);
    }

    PluginInstance saved;
    PluginInstance restored;
    Values expected;
    Vst::ParamID bypass = Vst::kNoParamId;
};
} // namespace

TEST_F (StateTest, HostStoresOurBlockFollowedByTheFrameworkTrailer)
{
    const auto bytes = hostState (saved);
    const std::string trailerEnd = "JUCEPrivateData";
    ASSERT_GT (bytes.size(), 8u);

    EXPECT_EQ (std::string (bytes.data(), 4), "VC2!");
    const auto textSize = littleEndianAt<std::uint32_t> (bytes, 4);
    const auto blockSize = size_t (textSize) + 9;
    EXPECT_EQ (blockSize, 364u) << "a new instance saves the default block";
    ASSERT_GT (bytes.size(), blockSize + 8 + 8 + trailerEnd.size());

    const std::string text (bytes.data() + 8, textSize);
    EXPECT_EQ (text.rfind (R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMS>)", 0), 0u);
    EXPECT_EQ (bytes[blockSize - 1], 0);

    // Eight zero bytes, the framework's record of its bypass state, that
    // record's size and the marker the framework looks for when restoring.
    const auto recordStart = blockSize + 8;
    const auto sizeField = bytes.size() - trailerEnd.size() - 8;
    EXPECT_EQ (std::vector<char> (bytes.begin() + long (blockSize), bytes.begin() + long (recordStart)),
               std::vector<char> (8, 0));
    EXPECT_EQ (littleEndianAt<std::int64_t> (bytes, sizeField), std::int64_t (sizeField - recordStart));
    EXPECT_EQ (std::string (bytes.data() + sizeField + 8, trailerEnd.size()), trailerEnd);
}

TEST_F (StateTest, AFreshInstanceRestoresEverySetting)
{
    const auto settings = settingsAwayFromDefaults (*saved.controller);
    changeSettings (*saved.controller, settings);
    const auto bytes = hostState (saved);

    restored.restoreState (bytes);

    expectValues (*restored.controller, settings);
    EXPECT_EQ (hostState (restored), bytes);
}

TEST_F (StateTest, UnreadableDataChangesNothing)
{
    changeSettings (*restored.controller, settingsAwayFromDefaults (*restored.controller));
    const auto before = valuesOf (*restored.controller);
    const auto stateBefore = hostState (restored);

    const auto defaultState = hostState (saved);
    std::vector<char> randomBytes (512);
    std::mt19937 random (5);
    for (auto& byte : randomBytes)
        byte = static_cast<char> (random());

    struct Case
    {
        const char* name;
        std::vector<char> bytes;
    };

    const Case cases[] = {
        { "empty stream", {} },
        { "random bytes", randomBytes },
        { "block cut off halfway", std::vector<char> (defaultState.begin(), defaultState.begin() + 182) },
    };

    for (const auto& unreadable : cases)
    {
        SCOPED_TRACE (unreadable.name);
        restored.restoreState (unreadable.bytes);

        expectValues (*restored.controller, before);
        EXPECT_EQ (hostState (restored), stateBefore);
    }
}

// The trailer's size field is the last thing a damaged project file can get
// wrong: whatever it states, nothing outside the stream is read, the bypass
// stays as it was and our block in front of the trailer still loads.
TEST_F (StateTest, ADamagedTrailerIsIgnoredAndTheBlockBeforeItStillLoads)
{
    const auto intact = saveWithBypassOn();

    const std::string trailerEnd = "JUCEPrivateData";
    const auto sizeField = intact.size() - trailerEnd.size() - 8;
    const auto recordSize = littleEndianAt<std::int64_t> (intact, sizeField);
    // The largest size that still leaves room for the eight zero bytes in front of the record.
    const auto roomForRecord = std::int64_t (sizeField) - 8;

    struct Case
    {
        const char* name;
        std::int64_t statedSize;
    };

    const Case cases[] = {
        { "zero, where the record must be", 0 },
        { "one byte more than the record", recordSize + 1 },
        { "one byte less than the record", recordSize - 1 },
        { "one byte more than the stream has room for", roomForRecord + 1 },
        { "the whole stream", std::int64_t (intact.size()) },
        { "2^31", std::int64_t (1) << 31 },
        { "2^63 - 1", std::numeric_limits<std::int64_t>::max() },
        { "-1", -1 },
        { "-2^63", std::numeric_limits<std::int64_t>::min() },
    };

    for (const auto& damaged : cases)
    {
        SCOPED_TRACE (damaged.name);
        auto bytes = intact;

        for (size_t i = 0; i < 8; ++i)
            bytes[sizeField + i] = static_cast<char> (static_cast<std::uint64_t> (damaged.statedSize) >> (8 * i));

        restored.controller->setParamNormalized (bypass, 0.0);
        restored.restoreState (bytes);

        expectValues (*restored.controller, expected);
        const auto after = hostState (restored);
        ASSERT_FALSE (after.empty());

        restored.restoreState (intact);
        expected[bypass] = 1.0;
        expectValues (*restored.controller, expected);
        expected[bypass] = 0.0;
    }
}

// The framework's bypass record is a few dozen bytes. One that a damaged file
// nests two hundred thousand levels deep, its size stated correctly, must be
// ignored like any other damaged trailer rather than read level by level.
TEST_F (StateTest, ADeeplyNestedTrailerRecordIsIgnored)
{
    const auto intact = saveWithBypassOn();

    // The record in the framework's binary tree format: a type name, a count of
    // properties ("Bypass", a var holding true), then a count of children, each
    // a tree "a" with no properties and one child of its own.
    const std::string oneChild ("\x01\x01", 2);
    std::string record = std::string ("JUCEPrivateData\0", 16) + oneChild + std::string ("Bypass\0", 7)
                         + oneChild + '\x02' + oneChild;
    for (int level = 0; level < 200000; ++level)
        record += std::string ("a\0\0", 3) + oneChild;
    record += std::string ("a\0\0\0", 4);

    const auto blockSize = size_t (littleEndianAt<std::uint32_t> (intact, 4)) + 9;
    std::vector<char> bytes (intact.begin(), intact.begin() + long (blockSize));
    bytes.insert (bytes.end(), 8, 0);
    bytes.insert (bytes.end(), record.begin(), record.end());
    for (size_t i = 0; i < 8; ++i)
        bytes.push_back (static_cast<char> (std::uint64_t (record.size()) >> (8 * i)));
    const std::string trailerEnd = "JUCEPrivateData";
    bytes.insert (bytes.end(), trailerEnd.begin(), trailerEnd.end());

    restored.restoreState (bytes);

    expectValues (*restored.controller, expected);
}
