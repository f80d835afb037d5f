#pragma once

#include "BlockRunner.h"
#include "PluginHost.h"
#include "StateExerciser.h"

// One instance of the effect as a track in a DAW holds it: created, laid out
// and activated on the message thread, then played block by block.
class HostedSession
{
public:
    using Layout = juce::AudioProcessor::BusesLayout;

    HostedSession (PluginHost& host, FailureLog& log, const juce::String& context,
                   BlockRunner::Checks checks, const Layout* layout = nullptr);

    // False, with the fault logged, when the host could not set it up.
    bool isReady() const { return runner != nullptr; }

    void activate (double sampleRate, int maxBlockSize);

    // Blocks of random sizes up to the maximum; between two blocks, with the
    // given probability, a state action, which belongs on the message thread.
    void play (juce::Random& random, int numBlocks, float stateActionProbability);

    juce::AudioPluginInstance& getInstance() { return *instance; }
    HostedParameters& getParameters() { return *parameters; }

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<HostedParameters> parameters;
    std::unique_ptr<BlockRunner> runner;
    std::unique_ptr<StateExerciser> exerciser;
    int maxBlockSize = 0;
};
