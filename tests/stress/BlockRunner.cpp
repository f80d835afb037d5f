/*
 * Runs one processing block for a hosted instance and checks what comes back. run first lets the
 * parameters move. It then sizes both buffers to the larger of the input and output channel
 * counts, fills the signal and keeps a copy of the input, since processing overwrites it in place.
 * After processBlock, checkOutput compares each output sample with that copy. blockIndex advances
 * after each block so every logged fault names the block it came from.
 */
#include "BlockRunner.h"

#include "TestSignal.h"

BlockRunner::BlockRunner (juce::AudioPluginInstance& instanceToRun, HostedParameters& parametersToMove,
                          FailureLog& failureLog, juce::String contextName, Checks checksToMake)
    : instance (instanceToRun),
      parameters (parametersToMove),
      log (failureLog),
      context (std::move (contextName)),
      checks (checksToMake)
{
}

void BlockRunner::run (juce::Random& random, int numSamples, float automationProbability)
{
    parameters.automate (random, automationProbability);

    const auto numInputs = instance.getTotalNumInputChannels();
    const auto numChannels = juce::jmax (numInputs, instance.getTotalNumOutputChannels());
    // Contents need not be kept and reallocation is avoided, so changing block sizes, including
    // zero, reuses memory.
    buffer.setSize (numChannels, numSamples, false, false, true);
    input.setSize (numChannels, numSamples, false, false, true);

    // fill's result tells checkOutput whether the input was silent.
    const auto silentInput = TestSignal::fill (buffer, numInputs, random);
    input.makeCopyOf (buffer, true);

    instance.processBlock (buffer, midi);
    checkOutput (silentInput);
    ++blockIndex;
}

void BlockRunner::checkOutput (bool silentInput)
{
    const auto numInputs = instance.getTotalNumInputChannels();
    const auto bypassed = parameters.isBypassed();
    // Silence is demanded only when all three hold: silent input, no bypass, and LOW_GAIN at its
    // lowest normalised value.
    const auto mustBeSilent = silentInput && ! bypassed && parameters.isLowGainOff();

    for (int channel = 0; channel < instance.getTotalNumOutputChannels(); ++channel)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto sample = buffer.getSample (channel, i);

            // A non-finite sample stops the check for this block, so one bad block logs one line.
            if (! log.expect (std::isfinite (sample), where (channel, i), "output " + juce::String (sample)))
                return;

            if (checks == Checks::finiteOnly)
                continue;

            // Output channels beyond the inputs must be zero under bypass; for example, with mono
            // in and stereo out, channel 1 is compared with 0.
            const auto passedThrough = channel < numInputs ? input.getSample (channel, i) : 0.0f;

            // The bypass test is exact equality, so any processing under bypass fails.
            if (! log.expect (! bypassed || sample == passedThrough, where (channel, i),
                              "bypassed output " + juce::String (sample) + " for input " + juce::String (passedThrough))
                || ! log.expect (! mustBeSilent || sample == 0.0f, where (channel, i),
                                 "silent input with LOW_GAIN 0 gave " + juce::String (sample)))
                return;
        }
    }
}

juce::String BlockRunner::where (int channel, int sample) const
{
    return context + ", block " + juce::String (blockIndex) + " of " + juce::String (buffer.getNumSamples())
           + " samples, channel " + juce::String (channel) + ", sample " + juce::String (sample);
}
