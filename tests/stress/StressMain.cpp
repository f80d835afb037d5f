#include "Scenarios.h"
#include "StressOptions.h"

#include <iostream>

// From Xlib; its header's macros would collide with the framework's names.
extern "C" int XInitThreads();

namespace
{
struct Scenario
{
    const char* name;
    void (*run) (Scenarios::Context&);
};

const Scenario scenarios[] {
    { "create and destroy instances", Scenarios::createAndDestroy },
    { "activate across rates and block sizes", Scenarios::activateAcrossRatesAndBlockSizes },
    { "play in every bus layout", Scenarios::playInEveryLayout },
    { "play instances on separate threads", Scenarios::playInstancesOnSeparateThreads },
    { "open the editor while playing", Scenarios::openEditorWhilePlaying },
};
} // namespace

int main (int argc, char* argv[])
{
    // As a Linux DAW does before its first window or plug-in. It also keeps
    // Xlib loaded for the whole run, as in a DAW, so the memory Xlib keeps for
    // the process is not taken for a leak once the plug-in's module and the
    // framework let go of the library.
    XInitThreads();
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto options = StressOptions::fromCommandLine (juce::StringArray (argv, argc));

    std::cout << "stress seed " << options.seed << ", rounds " << options.rounds
              << " (replay: CORVEL_STRESS_SEED=" << options.seed << " CORVEL_STRESS_ROUNDS=" << options.rounds << ")"
              << std::endl;

    PluginHost host (options.bundle);

    if (! host.isLoaded())
    {
        std::cerr << host.getError() << std::endl;
        return 1;
    }

    FailureLog log (options.seed);
    juce::Random seeds (options.seed);

    for (const auto& scenario : scenarios)
    {
        // Drawn for every scenario, run or not, so each keeps its sequence.
        Scenarios::Context context { host, log, juce::Random (seeds.nextInt64()), options.rounds };

        if (! options.includes (scenario.name))
            continue;

        const auto started = juce::Time::getMillisecondCounter();
        scenario.run (context);
        std::cout << scenario.name << ": " << (juce::Time::getMillisecondCounter() - started) << " ms" << std::endl;
    }

    std::cout << log.count() << " failure(s)" << std::endl;
    return log.count() == 0 ? 0 : 1;
}
