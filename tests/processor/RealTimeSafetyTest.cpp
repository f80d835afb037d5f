/*
 * Checks that processBlock makes no heap allocation, using ScopedAllocationCounter, and first
 * checks the counter itself. countAllocations wraps a callable in a counter. The counter test
 * feeds it each kind of allocation, and also another thread's allocations, which it must not
 * count. The processor tests create the counter only after the parameters are set, so only
 * processBlock is measured, across block sizes, layouts, ratio indices and a NaN input. A last
 * test checks that processBlock takes parameter values from the raw atomics.
 */
#include "processor/ParameterIds.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace ProcessorTestSupport;

namespace
{
// Where an allocation escapes to, so the compiler cannot leave it out.
void* volatile escaped = nullptr;

// Returns how many allocations the calling thread made while allocate ran; the counter lives
// exactly as long as that call.
template <typename Allocate>
int countAllocations (Allocate&& allocate)
{
    ScopedAllocationCounter counter;
    allocate();
    return counter.getNumAllocations();
}
} // namespace

// Each of the four allocation kinds must count exactly once, so none slips past the counter.
// Storing each result in escaped keeps it observable.
TEST (AllocationCounter, SeesEveryKindOfHeapAllocationOnItsOwnThreadOnly)
{
    std::unique_ptr<int> object;
    juce::HeapBlock<float> block;
    juce::String text;

    EXPECT_EQ (countAllocations ([&] { object = std::make_unique<int> (1); escaped = object.get(); }), 1)
        << "operator new";
    EXPECT_EQ (countAllocations ([&] { block.malloc (64); escaped = block.get(); }), 1)
        << "the framework's malloc";
    EXPECT_EQ (countAllocations ([&] { text = juce::String (42); escaped = &text; }), 1)
        << "a string made at run time";
    EXPECT_EQ (countAllocations ([&] { block.realloc (4096); escaped = block.get(); }), 1)
        << "realloc";

    // The other thread waits on go, so its 100 allocations happen while the counter is live. The
    // counting thread spins until done, and its count must still be 0.
    std::atomic<bool> go { false }, done { false };
    std::thread other ([&] {
        while (! go)
            std::this_thread::yield();

        for (int i = 0; i < 100; ++i)
        {
            escaped = new int (i);
            delete static_cast<int*> (escaped);
        }

        done = true;
    });

    EXPECT_EQ (countAllocations ([&] { go = true; while (! done) std::this_thread::yield(); }), 0)
        << "another thread's allocations";
    // Joined outside the counted call, so the join itself is not measured.
    other.join();

    // An empty call must count 0, so the counter adds no allocations of its own.
    EXPECT_EQ (countAllocations ([] {}), 0);
}

// Ratio indices 0, 1 and 2 cover the three compressor presets, and a -30 dB threshold against a
// 0.5 sine puts the compressor into reduction. The NaN case puts one NaN in the middle of channel
// 0, so the blocks that follow must recover without allocating either.
TEST (RealTimeSafety, ProcessBlockAllocatesNothing)
{
    const auto threeChannels = juce::AudioChannelSet::createLCR();

    const struct
    {
        const char* name;
        Layout layout;
        int numChannels;
        int blockSize;
        float compThresholdDb;
        float ratio;
        bool withNaN;
    } cases[] = {
        { "defaults", {}, 2, 512, 0.0f, 0.0f, false },
        { "smallest blocks", {}, 2, 32, 0.0f, 0.0f, false },
        { "largest blocks", {}, 2, 4096, 0.0f, 0.0f, false },
        { "Soft, compressing", {}, 2, 512, -30.0f, 0.0f, false },
        { "Hard, compressing", {}, 2, 512, -30.0f, 1.0f, false },
        { "Limiter, compressing", {}, 2, 512, -30.0f, 2.0f, false },
        { "mono", { juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() }, 1, 512, 0.0f, 0.0f, false },
        { "mono in, stereo out", { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() }, 2, 512, 0.0f, 0.0f, false },
        { "three channels", { threeChannels, threeChannels }, 3, 512, -30.0f, 2.0f, false },
        { "a NaN to recover from", {}, 2, 512, -30.0f, 0.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = makePreparedProcessor (c.blockSize, c.layout);
        setParameter (*processor, ParameterIds::compThreshold, c.compThresholdDb);
        setParameter (*processor, ParameterIds::compRatio, c.ratio);
        juce::MidiBuffer midi;

        // Four blocks per case, each with a new makeup gain, so both the first block and the
        // blocks after a parameter change are measured.
        for (int block = 0; block < 4; ++block)
        {
            auto buffer = makeSine (c.numChannels, c.blockSize, 0.5f, block * c.blockSize);

            if (c.withNaN)
                buffer.setSample (0, c.blockSize / 2, std::numeric_limits<float>::quiet_NaN());

            // A host changes parameters between blocks.
            setParameter (*processor, ParameterIds::makeupGain, static_cast<float> (block));

            // Created after the parameter change, so that only processBlock's allocations are
            // counted.
            ScopedAllocationCounter counter;
            processor->processBlock (buffer, midi);
            ASSERT_EQ (counter.getNumAllocations(), 0) << "block " << block;
        }
    }
}

// The makeup atomic is set to 6 dB directly, while the parameter object keeps its old normalised
// value. The last sample of each channel must still show the 1.99526 factor, so processBlock must
// read the atomic rather than the parameter object. With lift off, the makeup gain is the only
// change to the 0.25 input.
TEST (RealTimeSafety, ProcessBlockReadsTheValuesBehindTheStoredPointers)
{
    auto processor = makePreparedProcessor (512);
    setParameter (*processor, ParameterIds::lowGain, 0.0f);
    auto* parameter = processor->parameters.getParameter (ParameterIds::makeupGain);
    const auto normalisedBefore = parameter->getValue();

    // Written straight into the atomic the processor took at construction,
    // bypassing the parameter object and its listeners.
    processor->parameters.getRawParameterValue (ParameterIds::makeupGain)->store (6.0f);

    const auto input = makeConstant (2, 512, 0.25f);
    auto output = input;
    juce::MidiBuffer midi;
    processor->processBlock (output, midi);

    EXPECT_EQ (parameter->getValue(), normalisedBefore) << "the parameter object itself never heard of it";
    EXPECT_NEAR (output.getSample (0, 511), 0.25f * 1.99526f, 1.0e-5f);
    EXPECT_NEAR (output.getSample (1, 511), 0.25f * 1.99526f, 1.0e-5f);
}
