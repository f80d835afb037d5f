#include "MemoryStream.h"
#include "PluginInstance.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Steinberg;

// Feeds arbitrary bytes to the built bundle through IComponent::setState, as
// a host hands back whatever its project file holds: the framework's own
// reading of the stream and of its trailer comes first, then the processor's.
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

std::vector<Vst::ParamValue> valuesOf (Vst::IEditController& controller)
{
    std::vector<Vst::ParamValue> values;

    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        controller.getParameterInfo (i, info);
        const auto value = controller.getParamNormalized (info.id);

        require (0.0 <= value && value <= 1.0, "every normalised value within [0, 1]");
        values.push_back (value);
    }

    return values;
}

std::vector<char> hostState (PluginInstance& instance)
{
    MemoryStream stream;
    require (instance.component->getState (&stream) == kResultOk, "getState succeeds");
    return stream.getBytes();
}

// Ends of the switches, the bypass among them, and a quarter of the way up
// every other parameter: no default left.
void moveAwayFromDefaults (PluginInstance& instance)
{
    for (int32 i = 0; i < instance.controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        instance.controller->getParameterInfo (i, info);
        instance.controller->setParamNormalized (info.id, info.stepCount > 0 ? 1.0 : 0.25);
    }
}

// One instance loads the input and one reloads what the first saved. Each
// starts from a state of its own before a load, so an input replays alone.
struct Host
{
    Host()
    {
        require (loadedModule().isLoaded(), "the bundle loads");
        require (loaded.isValid() && reloaded.isValid(), "the factory creates component and controller");

        defaultState = hostState (loaded);
        moveAwayFromDefaults (reloaded);
        stateAwayFromDefaults = hostState (reloaded);
    }

    PluginInstance loaded;
    PluginInstance reloaded;
    std::vector<char> defaultState;
    std::vector<char> stateAwayFromDefaults;
};

Host* host = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The bundle built next to the fuzzer, unless the caller names another.
    setenv ("CORVEL_MODULE", CORVEL_FUZZ_MODULE, 0);

    // Kept for the whole process, as a host keeps a plug-in between projects.
    static Host hostForEveryInput;
    host = &hostForEveryInput;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    host->loaded.restoreState (host->defaultState);
    host->loaded.restoreState (std::vector<char> (data, data + size));
    const auto valuesLoaded = valuesOf (*host->loaded.controller);
    const auto firstSave = hostState (host->loaded);

    // A saved state sets every value, whatever the instance held before: a
    // reload that leaves one as it was shows.
    host->reloaded.restoreState (host->stateAwayFromDefaults);
    host->reloaded.restoreState (firstSave);
    require (valuesOf (*host->reloaded.controller) == valuesLoaded, "a reloaded state restores every value");

    // As when the host reopens the project in a later session. A value's text
    // is written again only when the load changes the value, so the bytes are
    // compared from the state a new instance starts in.
    host->reloaded.restoreState (host->defaultState);
    host->reloaded.restoreState (firstSave);
    require (valuesOf (*host->reloaded.controller) == valuesLoaded, "a reloaded state restores every value");
    require (hostState (host->reloaded) == firstSave, "saving a reloaded state gives the same bytes");

    return 0;
}
