#include "processor/CorvelAudioProcessor.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Feeds arbitrary bytes to the processor as a saved state, the way a host
// hands back whatever its project file holds, and then saves and reloads.
namespace
{
void require (bool holds, const char* invariant)
{
    if (! holds)
    {
        std::fprintf (stderr, "Broken invariant: %s\n", invariant);
        std::abort();
    }
}

std::vector<float> valuesOf (CorvelAudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
    {
        const auto& ranged = *static_cast<juce::RangedAudioParameter*> (parameter);
        const auto value = processor.parameters.getRawParameterValue (ranged.paramID)->load();
        const auto& range = ranged.getNormalisableRange();

        require (range.start <= value && value <= range.end, "every parameter within its range");
        require (range.snapToLegalValue (value) == value, "every parameter on its grid");
        values.push_back (value);
    }

    return values;
}

juce::MemoryBlock saveState (CorvelAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    CorvelAudioProcessor loaded;
    loaded.setStateInformation (data, static_cast<int> (juce::jmin (size, static_cast<std::size_t> (INT_MAX))));
    const auto valuesLoaded = valuesOf (loaded);
    const auto firstSave = saveState (loaded);

    // As when the host reopens the project in a later session.
    CorvelAudioProcessor reloaded;
    reloaded.setStateInformation (firstSave.getData(), static_cast<int> (firstSave.getSize()));
    require (valuesOf (reloaded) == valuesLoaded, "a reloaded block restores every value");
    require (saveState (reloaded) == firstSave, "saving a reloaded block gives the same bytes");

    return 0;
}
