/*
 * Checks state restores and saves through streams that misbehave in controlled ways. The fixture
 * gives one instance settings away from their defaults with the bypass on, and keeps the host
 * state bytes it saves as the reference. Each restore case starts a new instance with different
 * values and feeds the reference through a MisbehavingStream built with the case's quirks. It
 * expects either every saved value, or the earlier values untouched in both the controller and the
 * component's own saved state. Each save case writes the reference instance's state into an empty
 * quirky stream and, on success, compares the bytes with the reference.
 */
#include "MisbehavingStream.h"
#include "ParameterValues.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Steinberg;

// A host's stream may hand the state over in pieces, state a wrong size or
// none, fail partway or fill up. A restore assembles everything the stream
// holds or says it could not, changing nothing; a save writes the whole
// block or says it did not.
namespace
{
using Quirks = MisbehavingStream::Quirks;

class StateStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (loadedModule().isLoaded()) << loadedModule().getLoadError();
        ASSERT_TRUE (saved.isValid());

        // savedValues keys every setting by ID; the restore tests compare against it.
        savedValues = settingsAwayFromDefaults (*saved.controller);
        changeSettings (*saved.controller, savedValues);
        // at() throws when the bypass ID is missing from the map, which also fails the set-up.
        ASSERT_EQ (savedValues.at (bypassId (*saved.controller)), 1.0) << "the saved state must carry the bypass on";
        savedState = hostState (saved);
    }

    // Three quarters of the way up every fader and knob, every switch and the
    // bypass off: no value the saved state holds.
    static Values valuesBeforeRestore (Vst::IEditController& controller)
    {
        // A switch saved as 1.0 becomes 0.0, and every other value becomes 0.75, so a restore that
        // changes nothing is told apart from one that succeeds.
        auto values = settingsAwayFromDefaults (controller);
        for (auto& [id, value] : values)
            value = value == 1.0 ? 0.0 : 0.75;
        return values;
    }

    // The values the component holds, as a host sees them when it loads what
    // the component saves into a new instance.
    static void expectComponentValues (PluginInstance& instance, const Values& expected)
    {
        // A second instance that loads what the component saves shows the component's values,
        // which the controller alone would not show.
        PluginInstance reloaded;
        ASSERT_TRUE (reloaded.isValid());
        reloaded.restoreState (hostState (instance));
        expectValues (*reloaded.controller, expected);
    }

    PluginInstance saved;
    Values savedValues;
    std::vector<char> savedState;
};
} // namespace

TEST_F (StateStreamTest, ARestoreReadsTheWholeStreamOrChangesNothing)
{
    const auto size = static_cast<int64> (savedState.size());
    // For a 400-byte state, half is 200: the stated size or the first failing read falls
    // mid-block.
    const auto half = size / 2;

    struct Case
    {
        const char* name;
        Quirks quirks;
        bool restores;
    };

    const Case cases[] = {
        { "whole reads, size told", Quirks(), true },
        { "1-byte reads, no size", Quirks().readingAtMost (1).withoutSize(), true },
        { "7-byte reads, no size", Quirks().readingAtMost (7).withoutSize(), true },
        { "1-byte reads, size told", Quirks().readingAtMost (1), true },
        { "7-byte reads, size told", Quirks().readingAtMost (7), true },
        { "256-byte reads, size told", Quirks().readingAtMost (256), true },
        { "size stated as half the real one", Quirks().statingSize (half), true },
        { "size stated as half the real one, 7-byte reads", Quirks().statingSize (half).readingAtMost (7), true },
        { "size stated as twice the real one", Quirks().statingSize (2 * size), true },
        { "reads past the end fail, size told", Quirks().failingReadsFrom (size), true },
        { "a read fails halfway, size told", Quirks().failingReadsFrom (half), false },
        { "a read fails halfway, no size", Quirks().failingReadsFrom (half).withoutSize(), false },
        { "a read fails halfway, 7-byte reads, size told", Quirks().failingReadsFrom (half).readingAtMost (7), false },
        { "the first read fails, size told", Quirks().failingReadsFrom (0), false },
    };

    for (const auto& stream : cases)
    {
        SCOPED_TRACE (stream.name);
        // A new instance for each case, so one case's leftovers cannot pass the next.
        PluginInstance instance;
        ASSERT_TRUE (instance.isValid());
        const auto before = valuesBeforeRestore (*instance.controller);
        changeSettings (*instance.controller, before);

        MisbehavingStream state (savedState, stream.quirks);
        // Only the component's answer is checked, because restoreState returns that alone.
        EXPECT_EQ (instance.restoreState (state), stream.restores ? kResultOk : kResultFalse);

        // A failed restore must leave exactly the values set just before it.
        const auto& expected = stream.restores ? savedValues : before;
        expectValues (*instance.controller, expected);
        expectComponentValues (instance, expected);
    }
}

TEST_F (StateStreamTest, ASaveWritesTheWholeBlockOrFails)
{
    // Stated as int32, the type of the quirk's limits; for a 400-byte state it is 200.
    const auto half = static_cast<int32> (savedState.size() / 2);

    struct Case
    {
        const char* name;
        Quirks quirks;
        bool writes;
    };

    const Case cases[] = {
        { "whole writes", Quirks(), true },
        { "whole writes, not counted", Quirks().withoutWriteCounts(), true },
        { "1-byte writes", Quirks().writingAtMost (1), true },
        { "7-byte writes", Quirks().writingAtMost (7), true },
        { "writes of half the block", Quirks().writingAtMost (half), true },
        { "full halfway, the write failing", Quirks().fullFrom (half, true), false },
        { "full halfway, the write storing nothing", Quirks().fullFrom (half, false), false },
        { "7-byte writes, full halfway, storing nothing", Quirks().writingAtMost (7).fullFrom (half, false), false },
        { "full from the start, storing nothing", Quirks().fullFrom (0, false), false },
    };

    for (const auto& stream : cases)
    {
        SCOPED_TRACE (stream.name);
        // Starts empty, so the stream ends up holding only what getState wrote.
        MisbehavingStream state ({}, stream.quirks);
        // The same saved component writes each time, so a successful case must produce the
        // reference bytes again.
        EXPECT_EQ (saved.component->getState (&state), stream.writes ? kResultOk : kResultFalse);

        if (stream.writes)
        {
            // Bytes are compared only on success; a failed save may leave any partial content.
            EXPECT_TRUE (state.getBytes() == savedState)
                << state.getBytes().size() << " of " << savedState.size() << " bytes written";
        }
    }
}
