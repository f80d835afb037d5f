/*
 * Checks how the editor turns the processor's level readings and two threshold parameters into
 * live meters and five history buffers. A helper writes the four meter fields straight into the
 * processor. Each test then advances the editor with tick() and reads the meters back as pixels or
 * the histories as vectors. The expectations fix the editor's cadence: meters follow every tick,
 * each second tick appends one sample to every history, and each history keeps only its newest 240
 * entries.
 */
#include "EditorFixture.h"

#include "processor/ParameterIds.h"

class EditorHistory : public EditorFixture
{
protected:
    void setMeterValues (float input, float lowBoost, float gainReduction, float output)
    {
        processor.inputLevelDb = input;
        processor.lowBoostDb = lowBoost;
        processor.gainReductionDb = gainReduction;
        processor.outputLevelDb = output;
    }

    // Collects all five history vectors in one list, so a length check covers every one of them.
    std::vector<const std::vector<float>*> histories() const
    {
        return { &editor->getInputHistory(), &editor->getOutputHistory(), &editor->getLowBoostHistory(),
                 &editor->getLowThresholdHistory(), &editor->getCompThresholdHistory() };
    }

    void expectHistoryLength (size_t length)
    {
        for (const auto* history : histories())
            EXPECT_EQ (history->size(), length);
    }

    // A pixel in the middle of a meter's trough, at the given row of the meter.
    static juce::Colour meterPixel (FlatLevelMeter& meter, int y) { return snapshotOf (meter).getPixelAt (37, y); }
};

TEST_F (EditorHistory, MetersFollowEveryTickAndHistoriesEverySecond)
{
    // Pairs a meter child with its bar colour and two rows: one that the bar covers at half range
    // and one that it must not cover. Together they tell a half bar from a full or an empty one.
    struct Meter
    {
        Child meter;
        juce::Colour bar;
        int rowInsideBar, rowOutsideBar;
    };

    // Half of each meter's range: the rising bars cover rows 137 to 260, the hanging gain-reduction bar rows 14 to 137.
    const std::vector<Meter> meters {
        { inputMeter, juce::Colour (0xff4cc96a), 200, 100 },
        { lowBoostMeter, juce::Colour (0xffe05a5a), 200, 100 },
        { gainReductionMeter, juce::Colour (0xff2a6a9a), 100, 200 },
        { outputMeter, juce::Colour (0xffd4c84a), 200, 100 },
    };

    const auto expectMetersAtHalfRange = [&] (bool atHalf)
    {
        for (const auto& m : meters)
        {
            SCOPED_TRACE (m.meter);
            auto& meter = child<FlatLevelMeter> (m.meter);
            EXPECT_EQ (meterPixel (meter, m.rowInsideBar) == m.bar, atHalf);
            EXPECT_NE (meterPixel (meter, m.rowOutsideBar), m.bar);
        }
    };

    for (int tickNumber = 1; tickNumber <= 6; ++tickNumber)
    {
        SCOPED_TRACE (tickNumber);
        // Ticks 3 and 6 drop all four readings to the bottom of their ranges, so the meters must
        // empty again on that same tick.
        const auto atHalf = tickNumber % 3 != 0;

        if (atHalf)
            setMeterValues (-30.0f, 9.0f, -9.0f, -30.0f);
        else
            setMeterValues (-60.0f, 0.0f, 0.0f, -60.0f);

        tick();

        expectMetersAtHalfRange (atHalf);
        // Integer halving encodes one history sample per two ticks: ticks 1 to 6 expect 0, 1, 1,
        // 2, 2 and 3 entries.
        expectHistoryLength ((size_t) tickNumber / 2);
    }
}

TEST_F (EditorHistory, HistoriesKeepTheNewest240Samples)
{
    // Each step derives every reading and a compressor threshold of -(n % 48) from n, then runs
    // two ticks, which adds exactly one sample to each history.
    const auto step = [this] (int n)
    {
        setMeterValues ((float) -n, (float) n, 0.0f, (float) n * 0.5f);
        setParameter (ParameterIds::compThreshold, (float) -(n % 48));
        tick (2);
    };

    for (int n = 1; n <= 240; ++n)
        step (n);

    expectHistoryLength (240);
    EXPECT_EQ (editor->getInputHistory().front(), -1.0f);
    EXPECT_EQ (editor->getInputHistory().back(), -240.0f);

    // The 241st sample pushes out the oldest one, so every history shifts by one. Input now runs
    // from -2 to -241, output from 1.0 (step 2 times 0.5) to 120.5, and the threshold from -(2 %
    // 48) = -2 to -(241 % 48) = -1.
    step (241);

    expectHistoryLength (240);
    EXPECT_EQ (editor->getInputHistory().front(), -2.0f);
    EXPECT_EQ (editor->getInputHistory().back(), -241.0f);
    EXPECT_EQ (editor->getLowBoostHistory().front(), 2.0f);
    EXPECT_EQ (editor->getLowBoostHistory().back(), 241.0f);
    EXPECT_EQ (editor->getOutputHistory().front(), 1.0f);
    EXPECT_EQ (editor->getOutputHistory().back(), 120.5f);
    EXPECT_EQ (editor->getCompThresholdHistory().front(), -2.0f);
    EXPECT_EQ (editor->getCompThresholdHistory().back(), -1.0f);
}

TEST_F (EditorHistory, ThresholdsAreSampledFromTheParameters)
{
    // Four ticks give two samples, both taken at the parameters' starting values of -24 dB and 0
    // dB.
    tick (4);
    EXPECT_EQ (editor->getLowThresholdHistory(), std::vector<float> ({ -24.0f, -24.0f }));
    EXPECT_EQ (editor->getCompThresholdHistory(), std::vector<float> ({ 0.0f, 0.0f }));

    // New parameter values appear only in samples taken after the change, and the earlier entries
    // keep what was read then.
    setParameter (ParameterIds::lowThreshold, -40.0f);
    setParameter (ParameterIds::compThreshold, -12.5f);
    tick (2);

    EXPECT_EQ (editor->getLowThresholdHistory(), std::vector<float> ({ -24.0f, -24.0f, -40.0f }));
    EXPECT_EQ (editor->getCompThresholdHistory(), std::vector<float> ({ 0.0f, 0.0f, -12.5f }));
}

TEST_F (EditorHistory, ValuesOutsideTheMetersRangesAreKeptAsRead)
{
    // Readings beyond what the meters can show are stored unclamped, so the histories keep the raw
    // 6 dB input, 25 dB boost and -80 dB output.
    setMeterValues (6.0f, 25.0f, -30.0f, -80.0f);
    tick (2);

    EXPECT_EQ (editor->getInputHistory().back(), 6.0f);
    EXPECT_EQ (editor->getLowBoostHistory().back(), 25.0f);
    EXPECT_EQ (editor->getOutputHistory().back(), -80.0f);
}
