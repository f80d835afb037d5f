#include "processor/CorvelAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

// Cost of the audio path on stereo 48 kHz blocks, against a bare loop that
// does only the per-sample arithmetic the lift stage and the compressor need.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int defaultsOnly = -1; // the ratio argument when the compressor is left at its defaults
constexpr float engagedThresholdDb = -24.0f;

// Four seconds of noise bursts at changing levels, with quiet room tone between them.
juce::AudioBuffer<float> makeMusicLikeMaterial()
{
    constexpr int length = 4 * 48000;
    constexpr int burst = 4800;
    const float burstLevels[] = { 0.5f, 0.1f, 0.8f, 0.03f, 0.3f };
    juce::Random random (1234);
    juce::AudioBuffer<float> material (2, length);

    for (int i = 0; i < length; ++i)
    {
        const auto section = i / burst;
        const auto level = section % 2 == 0 ? burstLevels[(section / 2) % 5] : 0.003f;

        for (int channel = 0; channel < 2; ++channel)
            material.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));
    }

    return material;
}

const juce::AudioBuffer<float>& musicLikeMaterial()
{
    static const auto material = makeMusicLikeMaterial();
    return material;
}

// Hands out consecutive blocks of the material, wrapping around at its end.
class MaterialPlayer
{
public:
    explicit MaterialPlayer (int blockSizeToUse) : blockSize (blockSizeToUse), buffer (2, blockSizeToUse) {}

    juce::AudioBuffer<float>& nextBlock()
    {
        const auto& material = musicLikeMaterial();

        if (position + blockSize > material.getNumSamples())
            position = 0;

        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, material, channel, position, blockSize);

        position += blockSize;
        return buffer;
    }

private:
    int blockSize;
    int position = 0;
    juce::AudioBuffer<float> buffer;
};

void setParameter (CorvelAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

std::unique_ptr<CorvelAudioProcessor> makeProcessor (int blockSize, int ratioIndex)
{
    auto processor = std::make_unique<CorvelAudioProcessor>();

    if (ratioIndex != defaultsOnly)
    {
        setParameter (*processor, ParameterIds::compThreshold, engagedThresholdDb);
        setParameter (*processor, ParameterIds::compRatio, static_cast<float> (ratioIndex));
    }

    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

// time_per_frame is the cost of one stereo frame; realtime_factor is how many
// seconds of 48 kHz audio one second of processing gets through.
void reportPerFrame (benchmark::State& state, int blockSize)
{
    const auto frames = static_cast<double> (state.iterations()) * blockSize;
    state.counters["time_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate
                                                                       | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
}

void processBlockOnMaterial (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    auto processor = makeProcessor (blockSize, static_cast<int> (state.range (1)));
    MaterialPlayer player (blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        auto& block = player.nextBlock();
        processor->processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportPerFrame (state, blockSize);
}

// The per-sample work that cannot be avoided: the lift stage's envelope, one
// log10f and one powf per frame, and the compressor's envelope and gain per
// channel and sample, without levels, gains or block set-up.
class ArithmeticFloor
{
public:
    ArithmeticFloor (int ratioIndex)
    {
        // The lift stage's coefficients at the default 6 dB range and 48 kHz.
        liftAttack = static_cast<float> (1.0 - std::exp (-1.0 / (0.0449667 * sampleRate)));
        liftRelease = static_cast<float> (1.0 - std::exp (-1.0 / (0.347820 * sampleRate)));
        liftSmoothing = static_cast<float> (1.0 - std::exp (-1.0 / (0.0138334 * sampleRate)));

        const auto engaged = ratioIndex != defaultsOnly;
        const auto ratio = ratioIndex == 2 ? 20.0f : (ratioIndex == 1 ? 8.0f : 2.0f);
        threshold = std::pow (10.0f, (engaged ? engagedThresholdDb : 0.0f) * 0.05f);
        thresholdInverse = 1.0f / threshold;
        exponent = 1.0f / ratio - 1.0f;
        compAttack = static_cast<float> (std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / (sampleRate * 10.0)));
        compRelease = static_cast<float> (std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / (sampleRate * 100.0)));
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (1);
        const auto numSamples = buffer.getNumSamples();

        for (int i = 0; i < numSamples; ++i)
        {
            const auto peak = std::max (std::abs (left[i]), std::abs (right[i]));
            liftEnvelope += (peak > liftEnvelope ? liftAttack : liftRelease) * (peak - liftEnvelope);

            const auto envelopeDb = liftEnvelope > 0.0f ? std::max (20.0f * std::log10 (liftEnvelope), -60.0f) : -60.0f;
            const auto target = lowThresholdDb > envelopeDb ? std::min (lowThresholdDb - envelopeDb, lowGainDb) : 0.0f;
            liftBoost += liftSmoothing * (target - liftBoost);

            const auto liftGain = liftBoost > -60.0f ? std::pow (10.0f, liftBoost * 0.05f) : 0.0f;
            left[i] *= liftGain;
            right[i] *= liftGain;
        }

        // A pass per channel, as the compressor's envelope runs per channel.
        for (int channel = 0; channel < 2; ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);
            auto& envelope = compEnvelope[channel];

            for (int i = 0; i < numSamples; ++i)
            {
                const auto rectified = std::abs (samples[i]);
                envelope = rectified + (rectified > envelope ? compAttack : compRelease) * (envelope - rectified);
                samples[i] *= envelope < threshold ? 1.0f : std::pow (envelope * thresholdInverse, exponent);
            }
        }
    }

private:
    static constexpr float lowGainDb = 6.0f;
    static constexpr float lowThresholdDb = -24.0f;

    float liftAttack, liftRelease, liftSmoothing;
    float threshold, thresholdInverse, exponent, compAttack, compRelease;
    float liftEnvelope = 0.0f, liftBoost = 0.0f;
    float compEnvelope[2] = {};
};

void arithmeticFloorOnMaterial (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    ArithmeticFloor floor (static_cast<int> (state.range (1)));
    MaterialPlayer player (blockSize);

    for (auto _ : state)
    {
        auto& block = player.nextBlock();
        floor.process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportPerFrame (state, blockSize);
}

// One loud second, then a minute of silence: by then every envelope has decayed
// as far as it ever will, parked on the smallest subnormal values.
void primeWithSilenceAfterSignal (CorvelAudioProcessor& processor, int blockSize)
{
    MaterialPlayer player (blockSize);
    juce::AudioBuffer<float> silence (2, blockSize);
    juce::MidiBuffer midi;

    for (int i = 0; i < static_cast<int> (sampleRate) / blockSize; ++i)
        processor.processBlock (player.nextBlock(), midi);

    for (int i = 0; i < 60 * static_cast<int> (sampleRate) / blockSize; ++i)
    {
        silence.clear();
        processor.processBlock (silence, midi);
    }
}

void processBlockInSilenceAfterSignal (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    auto processor = makeProcessor (blockSize, defaultsOnly);
    primeWithSilenceAfterSignal (*processor, blockSize);

    juce::AudioBuffer<float> silence (2, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // Written sample by sample, as a host's silence arrives, not flagged as cleared.
        for (int channel = 0; channel < 2; ++channel)
            std::fill_n (silence.getWritePointer (channel), blockSize, 0.0f);

        processor->processBlock (silence, midi);
        benchmark::DoNotOptimize (silence.getReadPointer (0));
    }

    reportPerFrame (state, blockSize);
}

// Any of the above on a host thread that flushes subnormal values to zero,
// which shows what the subnormal values cost. The plug-in never sets this mode.
template <void (*run) (benchmark::State&)>
void onFlushingHostThread (benchmark::State& state)
{
    const juce::ScopedNoDenormals hostThreadMode;
    run (state);
}
} // namespace

BENCHMARK (processBlockOnMaterial)
    ->ArgsProduct ({ { 32, 512, 4096 }, { defaultsOnly, 0, 1, 2 } })
    ->ArgNames ({ "block", "ratio" });

BENCHMARK (arithmeticFloorOnMaterial)
    ->ArgsProduct ({ { 32, 512, 4096 }, { defaultsOnly, 0, 1, 2 } })
    ->ArgNames ({ "block", "ratio" });

BENCHMARK (processBlockInSilenceAfterSignal)->Arg (32)->Arg (512)->Arg (4096)->ArgName ("block");

BENCHMARK (onFlushingHostThread<processBlockOnMaterial>)
    ->ArgsProduct ({ { 512 }, { defaultsOnly, 0, 1, 2 } })
    ->ArgNames ({ "block", "ratio" });

BENCHMARK (onFlushingHostThread<arithmeticFloorOnMaterial>)
    ->ArgsProduct ({ { 512 }, { defaultsOnly, 0, 1, 2 } })
    ->ArgNames ({ "block", "ratio" });

BENCHMARK (onFlushingHostThread<processBlockInSilenceAfterSignal>)->Arg (512)->ArgName ("block");
