/*
 * Covers opening and closing the editor. The processor hands out its own editor type with a 33 ms
 * timer, and a reopened editor starts with empty histories and unlatched clip boxes. Repeated
 * reopening must keep working while a second thread feeds audio through processBlock. That thread
 * shares the processor with the test thread and holds the processor's callback lock around each
 * block.
 */
#include "EditorFixture.h"
#include "support/ImageComparison.h"

#include <atomic>
#include <thread>

class EditorLifecycle : public EditorFixture
{
};

TEST_F (EditorLifecycle, ProcessorOpensItsOwnEditor)
{
    // Closing the fixture's editor first leaves the processor without an active editor, so
    // createEditorIfNeeded builds a new one, which the unique_ptr here then owns.
    closeEditor();
    EXPECT_TRUE (processor.hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> opened (processor.createEditorIfNeeded());
    auto* corvelEditor = dynamic_cast<CorvelAudioProcessorEditor*> (opened.get());

    ASSERT_NE (corvelEditor, nullptr);
    EXPECT_EQ (processor.getActiveEditor(), opened.get());
    EXPECT_EQ (&opened->processor, &processor);
    EXPECT_TRUE (corvelEditor->isTimerRunning());
    EXPECT_EQ (corvelEditor->getTimerInterval(), 33);

    // Destroying the editor must clear the processor's active-editor pointer.
    opened.reset();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

TEST_F (EditorLifecycle, ReopeningStartsWithEmptyHistoryAndReleasedClips)
{
    // Snapshots of meters that never clipped are the reference that the reopened editor must match
    // pixel for pixel.
    const auto freshInputMeter = snapshotOf (child<FlatLevelMeter> (inputMeter));
    const auto freshOutputMeter = snapshotOf (child<FlatLevelMeter> (outputMeter));

    // Levels above the meters' tops latch both clip indicators.
    processor.inputLevelDb = 3.0f;
    processor.outputLevelDb = 1.0f;
    // Twelve ticks in all give six history samples. The last two, at -60 dB, show that the clip
    // latch outlives the loud readings.
    tick (10);
    processor.inputLevelDb = -60.0f;
    processor.outputLevelDb = -60.0f;
    tick (2);

    ASSERT_EQ (editor->getInputHistory().size(), 6u);
    // (25, 6) lies in the input meter's clip box, so a changed pixel there proves the latch is set
    // before the editor closes.
    ASSERT_NE (snapshotOf (child<FlatLevelMeter> (inputMeter)).getPixelAt (25, 6), freshInputMeter.getPixelAt (25, 6));

    closeEditor();
    openEditor();

    for (const auto* history : { &editor->getInputHistory(), &editor->getOutputHistory(),
                                 &editor->getLowBoostHistory(), &editor->getLowThresholdHistory(),
                                 &editor->getCompThresholdHistory() })
        EXPECT_TRUE (history->empty());

    EXPECT_TRUE (haveSamePixels (snapshotOf (child<FlatLevelMeter> (inputMeter)), freshInputMeter));
    EXPECT_TRUE (haveSamePixels (snapshotOf (child<FlatLevelMeter> (outputMeter)), freshOutputMeter));
}

TEST_F (EditorLifecycle, OpensAndClosesWhileAudioRuns)
{
    constexpr int blockSize = 256;
    processor.prepareToPlay (48000.0, blockSize);
    std::atomic<bool> running { true };

    // Fills each block with seeded noise between -0.5 and 0.5 and processes it under the callback
    // lock until running is cleared. The fixed seed feeds the same samples on every run.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (1);

        while (running)
        {
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, random.nextFloat() - 0.5f);

            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }
    });

    for (int cycle = 0; cycle < 10; ++cycle)
    {
        closeEditor();
        openEditor();
        tick (20);
        paintEditorSurface();
        // Each freshly opened editor starts empty, so 20 ticks give exactly 10 samples in every
        // cycle.
        EXPECT_EQ (editor->getInputHistory().size(), 10u);
    }

    // The flag must be cleared before join, or the audio loop never ends and join waits forever.
    running = false;
    audio.join();
}
