#pragma once

#include "FailureLog.h"
#include "HostedParameters.h"

#include <vector>

// Saves and restores the state of one hosted instance between its blocks, as
// a host does when the user saves, undoes or loads a project, and hands it
// blocks that were never a state of the effect.
class StateExerciser
{
public:
    StateExerciser (juce::AudioPluginInstance& instance, HostedParameters& parameters,
                    FailureLog& log, juce::String context);

    // One random action; on the message thread, between two blocks.
    void exercise (juce::Random& random);

private:
    struct Snapshot
    {
        juce::MemoryBlock block;
        std::vector<float> values;
    };

    void saveSnapshot();
    void restoreSnapshot (juce::Random& random);
    void loadForeignState (juce::Random& random);
    void loadDamagedState (juce::Random& random);
    void loadDamagedTrailer (juce::Random& random);
    void expectSavedStateRestoresItself (const juce::String& what);
    void loadComponentState (const juce::MemoryBlock& componentState);
    juce::MemoryBlock save() const;

    juce::AudioPluginInstance& instance;
    HostedParameters& parameters;
    FailureLog& log;
    const juce::String context;
    std::vector<Snapshot> snapshots;
};
