/*
 * Helpers drive the processor the way a host would. They build it with one input and one output
 * bus and set parameters through their normalised values. They make buffers from a function of
 * channel and sample index and run a continuous sine through consecutive blocks. They also read
 * the meters into one struct.
 */
#include "support/ProcessorTestSupport.h"

namespace ProcessorTestSupport
{
std::unique_ptr<CorvelAudioProcessor> makePreparedProcessor (int blockSize, const Layout& layout)
{
    auto processor = std::make_unique<CorvelAudioProcessor>();

    // The layout is set before prepareToPlay, so preparation sees the final channel counts.
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout.input);
    buses.outputBuses.add (layout.output);
    processor->setBusesLayout (buses);

    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

void setParameter (CorvelAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    // convertTo0to1 maps the plain value through the parameter's own range, so the processor
    // receives the normalised value a host would send.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

juce::AudioBuffer<float> makeBuffer (int numChannels, int numSamples, const SampleFunction& sampleAt)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, sampleAt (channel, i));

    return buffer;
}

juce::AudioBuffer<float> makeConstant (int numChannels, int numSamples, float value)
{
    return makeBuffer (numChannels, numSamples, [value] (int, int) { return value; });
}

juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, float amplitude, int firstSample)
{
    constexpr double frequency = 1000.0;

    return makeBuffer (numChannels, numSamples, [=] (int, int i) {
        // Phase is counted from the absolute sample index, so consecutive blocks join without a
        // jump. With blocks of 512, block 2 starts at sample 1024. 1000 Hz at 48 kHz gives 48
        // samples per cycle.
        const auto phase = juce::MathConstants<double>::twoPi * frequency * (firstSample + i) / sampleRate;
        return amplitude * static_cast<float> (std::sin (phase));
    });
}

juce::AudioBuffer<float> processSine (CorvelAudioProcessor& processor, int numChannels, int blockSize,
                                      int numBlocks, float amplitude)
{
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    for (int block = 0; block < numBlocks; ++block)
    {
        // Each block replaces the buffer and is processed in place, so only the last processed
        // block is returned.
        buffer = makeSine (numChannels, blockSize, amplitude, block * blockSize);
        processor.processBlock (buffer, midi);
    }

    return buffer;
}

float peakOf (const juce::AudioBuffer<float>& buffer, int channel)
{
    // Peak absolute sample over the whole channel.
    return buffer.getMagnitude (channel, 0, buffer.getNumSamples());
}

MeterValues readMeters (const CorvelAudioProcessor& processor)
{
    // Each atomic is loaded separately, so with audio running the four values can come from
    // different blocks.
    return { processor.inputLevelDb.load(),
             processor.lowBoostDb.load(),
             processor.gainReductionDb.load(),
             processor.outputLevelDb.load() };
}
} // namespace ProcessorTestSupport
