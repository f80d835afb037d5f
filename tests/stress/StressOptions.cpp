/*
 * Turns the program's arguments into the options for one run. The seed, the rounds and the
 * scenario filter each come from the argument after their flag, else from an environment variable,
 * else a default. Any argument that is neither a flag nor a flag's value becomes the bundle path.
 * includes then matches scenario names against the filter words.
 */
#include "StressOptions.h"

namespace
{
// CI runs this seed; any other replays or widens the search.
constexpr juce::int64 defaultSeed = 20261212;

juce::String valueOf (const juce::StringArray& arguments, const juce::String& flag, const char* environmentName)
{
    // indexOf finds only the first occurrence, and a flag given last with no value after it falls
    // through to the environment variable.
    const auto index = arguments.indexOf (flag);

    if (index >= 0 && index + 1 < arguments.size())
        return arguments[index + 1];

    return juce::SystemStats::getEnvironmentVariable (environmentName, {});
}

// The built target is the shared object inside the bundle; hosts want the bundle.
juce::File bundleContaining (juce::File file)
{
    // Stops at the root, where a folder is its own parent, and then returns the file itself.
    for (auto folder = file; folder != folder.getParentDirectory(); folder = folder.getParentDirectory())
        if (folder.hasFileExtension (".vst3"))
            return folder;

    return file;
}
} // namespace

StressOptions StressOptions::fromCommandLine (const juce::StringArray& arguments)
{
    StressOptions options;

    const auto seed = valueOf (arguments, "--seed", "CORVEL_STRESS_SEED");
    // Text with no leading number reads as 0, which becomes the seed instead of the default.
    options.seed = seed.isNotEmpty() ? seed.getLargeIntValue() : defaultSeed;

    const auto rounds = valueOf (arguments, "--rounds", "CORVEL_STRESS_ROUNDS");
    // Anything below one, including the 0 from unreadable text, becomes 1.
    options.rounds = juce::jmax (1, rounds.isNotEmpty() ? rounds.getIntValue() : 1);

    options.only.addTokens (valueOf (arguments, "--only", "CORVEL_STRESS_ONLY"), ",", {});
    options.only.removeEmptyStrings();

    // Starts at 1 to skip the program name. Each "--" argument also skips the one after it, so a
    // flag's value is never taken for the bundle. The last bare argument wins.
    for (int i = 1; i < arguments.size(); ++i)
    {
        if (arguments[i].startsWith ("--"))
            ++i;
        else
            options.bundle = bundleContaining (juce::File::getCurrentWorkingDirectory().getChildFile (arguments[i]));
    }

    return options;
}

bool StressOptions::includes (const juce::String& scenarioName) const
{
    // A case-sensitive substring match, so "play" selects both playing scenarios.
    if (only.isEmpty())
        return true;

    for (const auto& word : only)
        if (scenarioName.contains (word))
            return true;

    return false;
}
