#pragma once

#include "FailureLog.h"
#include "PluginHost.h"

// What a DAW does to an effect, one scenario at a time; each draws from its
// own random sequence so a failing scenario replays alone from the seed.
namespace Scenarios
{
struct Context
{
    PluginHost& host;
    FailureLog& log;
    juce::Random random;
    // Scales how much each scenario does; 1 keeps a run within CI's budget.
    int rounds;
};

void createAndDestroy (Context& context);
void activateAcrossRatesAndBlockSizes (Context& context);
void playInEveryLayout (Context& context);
void playInstancesOnSeparateThreads (Context& context);
void openEditorWhilePlaying (Context& context);

// Sample rates and maximum block sizes hosts activate with.
const std::vector<double>& sampleRates();
const std::vector<int>& maxBlockSizes();

template <typename Value>
Value pick (juce::Random& random, const std::vector<Value>& values)
{
    return values[static_cast<size_t> (random.nextInt (static_cast<int> (values.size())))];
}
} // namespace Scenarios
