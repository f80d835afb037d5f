/*
 * Plays several instances at once, each on its own thread with only finite-output checks, because
 * parameters move from the calling thread meanwhile. That thread automates each instance, saves or
 * restores its state and pumps the message loop. It keeps going until every playing thread has
 * counted itself out, then joins them.
 */
#include "HostedSession.h"
#include "Scenarios.h"

#include <thread>

namespace
{
constexpr int numInstances = 4;
} // namespace

// Several tracks play at once, each on its own processing thread, while the
// message thread does what a DAW's user interface does meanwhile: moves
// parameters, saves the project, undoes to an earlier state.
void Scenarios::playInstancesOnSeparateThreads (Context& context)
{
    std::vector<std::unique_ptr<HostedSession>> sessions;

    for (int i = 0; i < numInstances; ++i)
    {
        const auto name = "instance " + juce::String (i + 1) + " of " + juce::String (numInstances) + " on its own thread";
        sessions.push_back (std::make_unique<HostedSession> (context.host, context.log, name, BlockRunner::Checks::finiteOnly));

        // Returns before any thread starts, so the sessions made so far are simply destroyed.
        if (! sessions.back()->isReady())
            return;

        sessions.back()->activate (pick (context.random, sampleRates()), pick (context.random, maxBlockSizes()));
    }

    std::atomic<int> numPlaying { numInstances };
    std::vector<std::thread> threads;

    for (auto& session : sessions)
    {
        // The seed is drawn here, on the calling thread, so the whole run still replays from the
        // context's seed.
        threads.emplace_back ([&numPlaying, &session, seed = context.random.nextInt64(), numBlocks = 600 * context.rounds]
                              {
                                  juce::Random random (seed);
                                  // No state actions on the audio thread; those happen in the loop
                                  // below.
                                  session->play (random, numBlocks, 0.0f);
                                  --numPlaying;
                              });
    }

    std::vector<juce::MemoryBlock> earlierStates (sessions.size());

    while (numPlaying > 0)
    {
        for (size_t i = 0; i < sessions.size(); ++i)
        {
            auto& instance = sessions[i]->getInstance();
            sessions[i]->getParameters().automate (context.random, 0.3f);

            // One time in four an earlier saved state is restored; otherwise the current one is
            // saved, which is always the case on the first pass because nothing is saved yet.
            if (context.random.nextInt (4) == 0 && ! earlierStates[i].isEmpty())
                instance.setStateInformation (earlierStates[i].getData(), static_cast<int> (earlierStates[i].getSize()));
            else
                instance.getStateInformation (earlierStates[i]);
        }

        // Pumps the message loop for about a millisecond between passes.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    for (auto& thread : threads)
        thread.join();
}
