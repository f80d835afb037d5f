/*
 * Answers the host-context calls for the name and for instance creation, and records each
 * beginEdit and performEdit from the controller in call order so tests can inspect them
 * afterwards.
 */
#include "HostApplication.h"

// Widens each ASCII character to TChar and appends a terminator. The 19-character name stays well
// inside String128.
Steinberg::tresult PLUGIN_API HostApplication::getName (Steinberg::Vst::String128 name)
{
    const char* ourName = "Corvel module tests";
    int i = 0;
    for (; ourName[i] != 0; ++i)
        name[i] = static_cast<Steinberg::Vst::TChar> (ourName[i]);
    name[i] = 0;
    return Steinberg::kResultOk;
}

// Every request is refused and obj is set to null.
Steinberg::tresult PLUGIN_API HostApplication::createInstance (Steinberg::TUID, Steinberg::TUID, void** obj)
{
    // Component and controller are connected directly, so no messages are needed.
    *obj = nullptr;
    return Steinberg::kResultFalse;
}

Steinberg::tresult PLUGIN_API HostApplication::beginEdit (Steinberg::Vst::ParamID id)
{
    gestures.push_back (id);
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API HostApplication::performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value)
{
    edits.push_back ({ id, value });
    return Steinberg::kResultOk;
}
