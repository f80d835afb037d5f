/*
 * Sets up one hosted instance step by step: create, optionally apply a layout, find the
 * parameters, then build the block runner and the state exerciser. Each failed step is logged and
 * returns early, which leaves runner null so isReady reports false. activate records the maximum
 * block size that play draws from, so it must come before play.
 */
#include "HostedSession.h"

namespace
{
constexpr float automationProbability = 0.3f;
} // namespace

HostedSession::HostedSession (PluginHost& host, FailureLog& log, const juce::String& context,
                              BlockRunner::Checks checks, const Layout* layout)
{
    // Created at a fixed rate and size; activate chooses the ones actually played.
    instance = host.createInstance (44100.0, 512);

    if (! log.expect (instance != nullptr, context, "the host could not create an instance: " + host.getError()))
        return;

    if (layout != nullptr && ! log.expect (instance->setBusesLayout (*layout), context, "layout refused"))
        return;

    parameters = std::make_unique<HostedParameters> (*instance);

    if (! log.expect (parameters->isComplete(), context, "the host does not list the eight parameters and the bypass"))
        return;

    runner = std::make_unique<BlockRunner> (*instance, *parameters, log, context, checks);
    exerciser = std::make_unique<StateExerciser> (*instance, *parameters, log, context);
}

void HostedSession::activate (double sampleRate, int newMaxBlockSize)
{
    maxBlockSize = newMaxBlockSize;
    instance->prepareToPlay (sampleRate, maxBlockSize);
}

void HostedSession::play (juce::Random& random, int numBlocks, float stateActionProbability)
{
    for (int block = 0; block < numBlocks; ++block)
    {
        // Any state action happens between blocks, never during one.
        if (random.nextFloat() < stateActionProbability)
            exerciser->exercise (random);

        // Hosts fill most blocks to the maximum, shorten some, and send empty
        // ones to deliver parameter changes alone.
        const auto choice = random.nextInt (8);
        // Out of eight equal choices, 0 gives an empty block, 1 to 3 give the full maximum, and 4
        // to 7 give 1 to the maximum; with a maximum of 512 that is 0 samples an eighth of the
        // time and 512 samples three eighths of the time.
        const auto numSamples = choice == 0 ? 0 : (choice < 4 ? maxBlockSize : 1 + random.nextInt (maxBlockSize));
        runner->run (random, numSamples, automationProbability);
    }
}
