/*
 * Loads every contender, times them side by side on the generated material and prints a Markdown
 * table. --corvel overrides the bundle path set at build time, and --rounds sets the number of
 * timed rounds. The exit code is 2 for a bad round count, 1 when Corvel-One fails to load and 0
 * after a table is printed.
 */
#include "Contenders.h"
#include "ResultTable.h"
#include "SideBySideRun.h"
#include "TestMaterial.h"

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// An odd count makes the median one measured value rather than the mean of two.
constexpr int defaultRounds = 101;

// Prints each loaded contender's settings as the plug-in reports them, so a setting that did not
// take is visible before any timing.
std::vector<std::unique_ptr<HostedContender>> loadContenders (const juce::String& corvelBundlePath)
{
    std::vector<std::unique_ptr<HostedContender>> loaded;

    for (const auto& contender : Contenders::all (corvelBundlePath))
    {
        juce::String error;
        auto hosted = HostedContender::load (contender, sampleRate, blockSize, error);

        if (hosted == nullptr)
        {
            // Every ratio is taken against the first contender: without it there is no table.
            if (loaded.empty())
            {
                std::cerr << contender.name << " did not load: " << error << "\n";
                return {};
            }

            std::cout << "Skipped " << contender.name << ": " << error << "\n";
            continue;
        }

        std::cout << contender.name << " (" << hosted->getFormatName() << "):\n"
                  << "    " << hosted->describeSettings().joinIntoString ("\n    ") << "\n";
        loaded.push_back (std::move (hosted));
    }

    return loaded;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::ArgumentList arguments (argc, argv);
    const auto corvelBundlePath = arguments.containsOption ("--corvel")
                                      ? arguments.getValueForOption ("--corvel")
                                      : juce::String (CORVEL_BUNDLE_PATH);
    const auto rounds = arguments.containsOption ("--rounds")
                            ? arguments.getValueForOption ("--rounds").getIntValue()
                            : defaultRounds;

    // getIntValue gives 0 for text that is not a number, so "--rounds=abc" also ends here.
    if (rounds < 1)
    {
        std::cerr << "--rounds=N needs a count of at least 1\n";
        return 2;
    }

    // Declared before contenders, so it is destroyed after every hosted plug-in is gone.
    const juce::ScopedJuceInitialiser_GUI framework;
    auto contenders = loadContenders (corvelBundlePath);

    if (contenders.empty())
        return 1;

    // The run keeps references to both contenders and material, so both must stay alive while it
    // times.
    const auto material = TestMaterial::generate (sampleRate);
    SideBySideRun run (contenders, material, blockSize);
    const auto medians = run.medianNanosecondsPerFrame (rounds);

    std::cout << "\n" << rounds << " rounds of " << material.getNumSamples() << " frames at "
              << sampleRate << " Hz in blocks of " << blockSize << "; the material's RMS level is "
              << juce::String (TestMaterial::levelDb (material), 1) << " dB:\n\n"
              << ResultTable::format (contenders, medians);
    return 0;
}
