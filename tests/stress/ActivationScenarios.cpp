/*
 * Scenarios about an instance's lifetime and activation. Each one opens HostedSession objects with
 * full checks and stops or skips when one cannot be set up. Each one draws every choice from the
 * context's random sequence. Instances are created and destroyed with or without playing,
 * reactivated across every sample rate and maximum block size, and played in each input layout
 * against a stereo output.
 */
#include "HostedSession.h"
#include "Scenarios.h"

namespace
{
// Chance per block of a state action, kept low so most blocks are plain processing.
constexpr float stateActionProbability = 0.02f;
} // namespace

const std::vector<double>& Scenarios::sampleRates()
{
    // Built once and returned by reference; pick indexes into it.
    static const std::vector<double> rates { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
    return rates;
}

const std::vector<int>& Scenarios::maxBlockSizes()
{
    static const std::vector<int> sizes { 1, 2, 3, 16, 64, 100, 256, 441, 512, 1024, 2048, 4096, 8192 };
    return sizes;
}

void Scenarios::createAndDestroy (Context& context)
{
    // Forty rounds per unit of context.rounds, since each round is short.
    for (int round = 0; round < 40 * context.rounds; ++round)
    {
        const auto name = "create and destroy, round " + juce::String (round);
        const auto open = [&context] (const juce::String& sessionName)
        {
            return std::make_unique<HostedSession> (context.host, context.log, sessionName, BlockRunner::Checks::full);
        };

        auto first = open (name);
        // The second instance is open at the same time as the first, with a null pointer standing
        // for none.
        auto second = context.random.nextBool() ? open (name + ", second instance") : nullptr;

        // A setup fault has already been logged, so the whole scenario ends rather than piling up
        // the same fault.
        if (! first->isReady() || (second != nullptr && ! second->isReady()))
            return;

        // Some instances are dropped unplayed, as when a scan or a preset
        // browser loads them; others after a few blocks.
        if (context.random.nextBool())
        {
            first->activate (pick (context.random, sampleRates()), pick (context.random, maxBlockSizes()));
            // Four blocks, with a state action a quarter of the time.
            first->play (context.random, 4, 0.25f);
        }

        // Locals are destroyed in reverse order, so swapping decides which instance is torn down
        // first; with no second instance the swap only moves the null.
        if (context.random.nextBool())
            std::swap (first, second);
    }
}

// Each activation takes another rate and size than the one before, without a
// deactivation in between as often as with one.
void Scenarios::activateAcrossRatesAndBlockSizes (Context& context)
{
    HostedSession session (context.host, context.log, "rates and block sizes", BlockRunner::Checks::full);

    if (! session.isReady())
        return;

    for (int round = 0; round < context.rounds; ++round)
    {
        for (auto rate : sampleRates())
        {
            for (auto maxBlockSize : maxBlockSizes())
            {
                session.activate (rate, maxBlockSize);
                // Block count scales so short blocks still cover at least 2048 samples: size 1
                // gives 2048 blocks, 512 gives 4, which is raised to 6, and 8192 gives 0, also
                // raised to 6.
                session.play (context.random, juce::jmax (6, 2048 / maxBlockSize), stateActionProbability);

                // Half the time the next activation follows a release, half the time it follows
                // directly.
                if (context.random.nextBool())
                    session.getInstance().releaseResources();
            }
        }
    }
}

void Scenarios::playInEveryLayout (Context& context)
{
    using Set = juce::AudioChannelSet;

    struct NamedLayout
    {
        const char* name;
        Set input;
    };

    // The output is stereo in every layout; only the input bus varies, down to disabled.
    static const NamedLayout layouts[] { { "stereo in, stereo out", Set::stereo() },
                                         { "mono in, stereo out", Set::mono() },
                                         { "input bus off, stereo out", Set::disabled() } };

    for (const auto& layout : layouts)
    {
        HostedSession::Layout buses;
        buses.inputBuses.add (layout.input);
        buses.outputBuses.add (Set::stereo());

        HostedSession session (context.host, context.log, layout.name, BlockRunner::Checks::full, &buses);

        // A refused layout is logged by the session, and the next layout is still tried.
        if (! session.isReady())
            continue;

        for (int round = 0; round < 4 * context.rounds; ++round)
        {
            session.activate (pick (context.random, sampleRates()), pick (context.random, maxBlockSizes()));
            session.play (context.random, 100, stateActionProbability);
        }
    }
}
