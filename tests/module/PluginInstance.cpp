/*
 * Builds one plug-in instance the way a host does, from the factory of the module that every test
 * shares. The constructor creates the component and controller by class category and queries the
 * component, controller and processor interfaces. It releases the creation references and
 * initialises both sides with the host object, then connects them. activate, process,
 * parameterIdOf and restoreState dereference these pointers, so they need isValid() to be true.
 * shutDown undoes the set-up in reverse order and reports whether every plug-in object was
 * deleted; the destructor calls it, and a second call finds everything null and inactive.
 */
#include "PluginInstance.h"

#include "HostAudioBlock.h"
#include "MemoryStream.h"

#include <algorithm>

using namespace Steinberg;

const PluginModule& loadedModule()
{
    // A function-local static, so the module is loaded on the first call and unloaded at program
    // exit, not once per instance.
    static const PluginModule module;
    return module;
}

namespace
{
// Returns null for a null object or a refused interface; on success the pointer carries its own
// reference, which the caller must release.
template <typename Interface>
Interface* queryFrom (FUnknown* object)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*> (result);
}

// Takes the first class whose category matches exactly and creates it as FUnknown; returns null
// when no class has the category.
FUnknown* createFromFactory (IPluginFactory* factory, const char* category)
{
    PClassInfo info {};
    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        if (factory->getClassInfo (i, &info) != kResultOk || std::string (info.category) != category)
            continue;

        void* object = nullptr;
        factory->createInstance (info.cid, FUnknown::iid, &object);
        return static_cast<FUnknown*> (object);
    }
    return nullptr;
}
} // namespace

PluginInstance::PluginInstance()
{
    factory = loadedModule().createFactory();
    if (factory == nullptr)
        return;

    auto* componentObject = createFromFactory (factory, kVstAudioEffectClass);
    auto* controllerObject = createFromFactory (factory, kVstComponentControllerClass);
    component = queryFrom<Vst::IComponent> (componentObject);
    controller = queryFrom<Vst::IEditController> (controllerObject);
    // The processor comes from the component's object, so component and processor are two
    // references to one object.
    processor = queryFrom<Vst::IAudioProcessor> (componentObject);

    // Drops the references from createInstance; the queried pointers hold their own, so the
    // objects stay alive.
    for (auto* object : { componentObject, controllerObject })
        if (object != nullptr)
            object->release();

    // With any interface missing nothing is initialised, and shutDown later only releases what was
    // obtained.
    if (! isValid())
        return;

    component->initialize (host.asUnknown());
    controller->initialize (host.asUnknown());
    // The host object becomes the controller's component handler, and shutDown clears it before
    // terminate.
    controller->setComponentHandler (&host);
    connect (true);
}

PluginInstance::~PluginInstance()
{
    shutDown();
}

bool PluginInstance::shutDown()
{
    if (active)
        deactivate();

    if (isValid())
    {
        connect (false);
        controller->setComponentHandler (nullptr);
        controller->terminate();
        component->terminate();
    }

    // The last release of each object must be the one that deletes it.
    bool everythingDeleted = true;
    // Not counted: with two references on the component's object, this release leaves one and the
    // component's release below deletes it.
    if (processor != nullptr)
        processor->release();
    // The factory goes last, after the objects it created.
    for (FUnknown* object : std::initializer_list<FUnknown*> { component, controller, factory })
        if (object != nullptr)
            everythingDeleted = object->release() == 0 && everythingDeleted;

    processor = nullptr;
    component = nullptr;
    controller = nullptr;
    factory = nullptr;
    return everythingDeleted && host.heldByPlugin() == 0;
}

void PluginInstance::connect (bool shouldConnect)
{
    // Each side is connected only when both expose a connection point; the query references are
    // released either way.
    auto* componentPoint = queryFrom<Vst::IConnectionPoint> (component);
    auto* controllerPoint = queryFrom<Vst::IConnectionPoint> (controller);

    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        if (shouldConnect)
        {
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
        }
        else
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }
    }

    for (auto* point : { componentPoint, controllerPoint })
        if (point != nullptr)
            point->release();
}

bool PluginInstance::activate (double sampleRate, int maxBlockSize)
{
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlockSize, sampleRate };
    // The && skips activation when setupProcessing fails; the set-up is real-time, 32-bit float
    // samples.
    return processor->setupProcessing (setup) == kResultOk && activate();
}

bool PluginInstance::activate()
{
    // A host switches on the buses it will feed; the plug-in neither reads nor
    // writes the audio of a bus that stays off.
    for (auto direction : { Vst::kInput, Vst::kOutput })
        if (component->activateBus (Vst::kAudio, direction, 0, true) != kResultOk)
            return false;

    // active records setActive alone, so shutDown deactivates only when setActive succeeded.
    active = component->setActive (true) == kResultOk;
    processor->setProcessing (true);
    return active;
}

void PluginInstance::deactivate()
{
    // Processing stops before the component goes inactive, the reverse of activate().
    processor->setProcessing (false);
    component->setActive (false);
    active = false;
}

Vst::ParamID PluginInstance::parameterIdOf (const std::string& title) const
{
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        controller->getParameterInfo (i, info);

        // Compares the ASCII title with the UTF-16 title element by element; the terminator check
        // stops "Low" matching "Low Gain", since info.title[3] is a space, not 0.
        if (std::equal (title.begin(), title.end(), info.title, info.title + title.size())
            && info.title[title.size()] == 0)
            return info.id;
    }

    return Vst::kNoParamId;
}

tresult PluginInstance::process (std::vector<float>& left, std::vector<float>& right,
                                 Vst::IParameterChanges* changes)
{
    HostAudioBlock block (left, right, changes);
    // block.data is the ProcessData built over the two vectors, which the plug-in overwrites in
    // place.
    return processor->process (block.data);
}

void PluginInstance::restoreState (const std::vector<char>& bytes)
{
    MemoryStream stream (bytes);
    restoreState (stream);
}

tresult PluginInstance::restoreState (IBStream& stream)
{
    const auto result = component->setState (&stream);
    // Rewinds so that the controller reads the same state from its first byte; the controller's
    // result is not returned.
    stream.seek (0, IBStream::kIBSeekSet, nullptr);
    controller->setComponentState (&stream);
    return result;
}
