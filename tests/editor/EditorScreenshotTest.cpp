/*
 * Renders a screenshot of the editor after 16.5 seconds of synthetic audio. A seeded bass signal
 * is pushed through processBlock in three 528-sample blocks between timer ticks, so the meters and
 * histories fill as in a running session. After 500 ticks the test checks that the histories
 * reached their cap and checks the state of both clip boxes. It then writes the window snapshot as
 * a PNG next to the test executable.
 */
#include "EditorFixture.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 528;
constexpr int blocksPerTick = 3; // 33 ms of audio between timer ticks

// A plucked bass line: a quiet intro, a build-up, a loud passage, a fade and a last loud hit.
class DemoSignal
{
public:
    // Returns one sample: a six-harmonic tone with amplitudes falling as 1/h, on a four-note cycle
    // rooted at 55 Hz. The tone is shaped by a per-note pluck and the level envelope, and a little
    // seeded noise is added.
    float next()
    {
        const auto t = (double) sampleIndex++ / sampleRate;
        // The note index changes every half second and cycles from 0 to 3. Notes 0 to 2 rise 0, 2
        // and 4 semitones and note 3 jumps to 7, so note 1 plays 55 × 2^(2/12) ≈ 61.7 Hz.
        const auto note = (int) (t * 2.0) % 4;
        const auto frequency = 55.0 * std::pow (2.0, (double) (note == 3 ? 7 : note * 2) / 12.0);
        // Phase accumulates in cycles and wraps at 1, so the waveform stays continuous when the
        // note changes.
        phase = std::fmod (phase + frequency / sampleRate, 1.0);

        auto tone = 0.0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            tone += std::sin (juce::MathConstants<double>::twoPi * phase * harmonic) / harmonic;

        // Starts at 1.0 at each half-second note onset and decays toward 0.4, reaching about 0.43
        // at 0.49 s.
        const auto pluck = 0.4 + 0.6 * std::exp (-6.0 * std::fmod (t, 0.5));
        const auto noise = 0.05 * (random.nextDouble() - 0.5);
        return (float) (juce::Decibels::decibelsToGain (envelopeDb (t)) * (0.55 * tone * pluck + noise));
    }

private:
    // Level in dB over time: -44 until 3 s, a linear climb to -14 by 6 s, then a ±3 dB swell
    // around -12 until 10 s. After that comes 0 dB for one second, a fade from -6 to -38 by 16.2
    // s, and -6 dB from then on.
    static double envelopeDb (double t)
    {
        if (t < 3.0) return -44.0;
        if (t < 6.0) return juce::jmap (t, 3.0, 6.0, -44.0, -14.0);
        if (t < 10.0) return -12.0 + 3.0 * std::sin (t * 1.7);
        if (t < 11.0) return 0.0;
        if (t < 16.2) return juce::jmap (t, 11.0, 16.2, -6.0, -38.0);
        return -6.0;
    }

    juce::int64 sampleIndex = 0;
    double phase = 0.0;
    juce::Random random { 7 };
};
} // namespace

class EditorScreenshot : public EditorFixture
{
};

TEST_F (EditorScreenshot, RunningAudioFillsTheWindow)
{
    setParameter (ParameterIds::inputGain, 6.0f);
    setParameter (ParameterIds::lowGain, 9.0f);
    setParameter (ParameterIds::lowThreshold, -36.0f);
    setParameter (ParameterIds::compThreshold, -20.0f);
    setParameter (ParameterIds::compRatio, 1.0f);
    setParameter (ParameterIds::compRelease, 1.0f);
    setParameter (ParameterIds::makeupGain, 3.0f);
    processor.prepareToPlay (sampleRate, blockSize);

    DemoSignal signal;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // 500 ticks consume 500 × 1584 = 792000 samples, which is 16.5 s, so the run ends inside the
    // final -6 dB hit.
    for (int tickIndex = 0; tickIndex < 500; ++tickIndex)
    {
        for (int block = 0; block < blocksPerTick; ++block)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = signal.next();
                buffer.setSample (0, i, sample);
                buffer.setSample (1, i, sample);
            }

            processor.processBlock (buffer, midi);
        }

        tick();
    }

    // At one sample per two ticks, 500 ticks would give 250 samples, so equality with the cap
    // shows the history stopped growing.
    ASSERT_EQ (editor->getInputHistory().size(), CorvelAudioProcessorEditor::maxHistoryPoints);

    // The loud passage drove the input over 0 dB; the compressor kept the output below it.
    const auto clipBoxColour = [this] (Child meter) { return snapshotOf (child<FlatLevelMeter> (meter)).getPixelAt (25, 6); };
    // 0xffd04040 is the latched box colour and 0xffb08080 the unlatched one, as the meter tests
    // also expect.
    EXPECT_EQ (clipBoxColour (inputMeter), juce::Colour (0xffd04040));
    EXPECT_EQ (clipBoxColour (outputMeter), juce::Colour (0xffb08080));

    const auto screenshot = editor->createComponentSnapshot (editor->getLocalBounds());
    const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("editor.png");
    // A JUCE FileOutputStream opened on an existing file writes after its current end, so the old
    // screenshot is removed first.
    file.deleteFile();

    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (screenshot, stream));
}
