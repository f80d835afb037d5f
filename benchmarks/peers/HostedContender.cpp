/*
 * Loads one contender into this process through the framework's VST3 or LV2 host, prepares it,
 * sets its parameters and times passes of material through it. load is the only way to build one,
 * and it keeps a fixed order: create the instance, prepare it, then apply the settings. timePass
 * reuses one buffer sized at construction and one empty MIDI buffer. It measures this thread's CPU
 * time around each processBlock call alone, and stores the output level for getLastOutputLevelDb.
 */
#include "HostedContender.h"

#include <time.h>

namespace
{
// Any format other than vst3 gets the LV2 host.
std::unique_ptr<juce::AudioPluginFormat> makeFormat (Contender::Format format)
{
    if (format == Contender::Format::vst3)
        return std::make_unique<juce::VST3PluginFormat>();

    return std::make_unique<juce::LV2PluginFormat>();
}

// The time this thread itself ran: a busy machine that takes the processor
// away from it in the middle of a block does not count against the plug-in.
std::int64_t threadCpuNanoseconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds become one count: 2 s and 500 ns give 2'000'000'500. A 64-bit count
    // holds centuries of nanoseconds.
    return static_cast<std::int64_t> (now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A linear search by display name, read at up to 256 characters. The first parameter with that
// name wins, and null means no parameter has it.
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (256) == name)
            return parameter;

    return nullptr;
}
} // namespace

std::unique_ptr<HostedContender> HostedContender::load (const Contender& contender,
                                                        double sampleRate,
                                                        int blockSize,
                                                        juce::String& errorMessage)
{
    const auto format = makeFormat (contender.format);
    juce::OwnedArray<juce::PluginDescription> descriptions;

    // The format first checks whether the identifier could belong to it at all, a bundle path for
    // VST3 or a URI for LV2. Only the first description found is used.
    if (format->fileMightContainThisPluginType (contender.identifier))
        format->findAllTypesForFile (descriptions, contender.identifier);

    if (descriptions.isEmpty())
    {
        errorMessage = "not found (" + contender.identifier + ")";
        return nullptr;
    }

    // On failure the format writes its own reason into errorMessage, which the caller prints.
    auto instance = format->createInstanceFromDescription (*descriptions.getFirst(), sampleRate, blockSize, errorMessage);

    if (instance == nullptr)
        return nullptr;

    // The constructor is private, so std::make_unique cannot reach it and plain new is used.
    std::unique_ptr<HostedContender> hosted (new HostedContender (contender.name,
                                                                  format->getName(),
                                                                  std::move (instance),
                                                                  blockSize));

    // The plug-in is told it runs in real time, as in live playback, not an offline render.
    hosted->instance->setNonRealtime (false);
    hosted->instance->prepareToPlay (sampleRate, blockSize);

    // Only now: the framework's LV2 host builds a new instance in prepareToPlay
    // and restores the state saved before it, which drops earlier parameter changes.
    if (! hosted->applySettings (contender.settings, errorMessage))
        return nullptr;

    return hosted;
}

HostedContender::HostedContender (const juce::String& nameIn,
                                  const juce::String& formatNameIn,
                                  std::unique_ptr<juce::AudioPluginInstance> instanceIn,
                                  int blockSize)
    : name (nameIn),
      formatName (formatNameIn),
      instance (std::move (instanceIn)),
      // A side-chain input counts among the channels the processor is handed.
      buffer (juce::jmax (2, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), blockSize)
{
}

bool HostedContender::applySettings (const std::vector<Contender::Setting>& settings, juce::String& errorMessage)
{
    for (const auto& setting : settings)
    {
        auto* parameter = findParameter (*instance, setting.parameterName);

        if (parameter == nullptr)
        {
            errorMessage = "has no parameter \"" + setting.parameterName + "\"";
            return false;
        }

        // The text goes through the plug-in's own parsing. describeSettings later reads back what
        // the plug-in made of it, which shows whether the text took effect.
        parameter->setValueNotifyingHost (parameter->getValueForText (setting.valueText));
        setParameters.push_back (parameter);
    }

    return true;
}

juce::StringArray HostedContender::describeSettings() const
{
    juce::StringArray lines;

    for (const auto* parameter : setParameters)
        lines.add (parameter->getName (256) + " = " + parameter->getCurrentValueAsText());

    return lines;
}

double HostedContender::timePass (const juce::AudioBuffer<float>& material)
{
    const auto blockSize = buffer.getNumSamples();
    const auto numChannels = material.getNumChannels();
    std::int64_t spent = 0;
    double sumOfSquares = 0.0;
    int frames = 0;

    // Only whole blocks run: with 1000 samples and blocks of 512, one block runs and 488 samples
    // are left out, and frames stays at 512.
    for (int start = 0; start + blockSize <= material.getNumSamples(); start += blockSize, frames += blockSize)
    {
        // Clearing first keeps any channel beyond the material's, such as a side-chain input,
        // silent.
        buffer.clear();

        for (int channel = 0; channel < numChannels; ++channel)
            buffer.copyFrom (channel, 0, material, channel, start, blockSize);

        const auto before = threadCpuNanoseconds();
        instance->processBlock (buffer, midi);
        spent += threadCpuNanoseconds() - before;

        // Each block's RMS squared, times its length, is that block's sum of squares. Summed over
        // blocks and divided by channels times frames, it gives the mean square of the whole pass.
        for (int channel = 0; channel < numChannels; ++channel)
            sumOfSquares += juce::square (static_cast<double> (buffer.getRMSLevel (channel, 0, blockSize))) * blockSize;
    }

    // The floor of -200 dB is what an all-silent output reports. Only the material's channels
    // count here.
    lastOutputLevelDb = juce::Decibels::gainToDecibels (std::sqrt (sumOfSquares / (numChannels * frames)), -200.0);
    // Returns the total for the pass; SideBySideRun divides it by the frames per pass.
    return static_cast<double> (spent);
}
