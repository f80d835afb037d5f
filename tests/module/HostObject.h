#pragma once

#include <pluginterfaces/base/funknown.h>

#include <atomic>

// Host-side objects live on the test's stack; counting references instead of
// deleting lets a test check that the plug-in gave back every one it took.
template <typename FirstInterface, typename... OtherInterfaces>
class HostObject : public FirstInterface, public OtherInterfaces...
{
public:
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (interfaceId, Steinberg::FUnknown::iid))
            return answer (static_cast<FirstInterface*> (this), obj);

        return (tryInterface<FirstInterface> (interfaceId, obj) || ... || tryInterface<OtherInterfaces> (interfaceId, obj))
                   ? Steinberg::kResultOk
                   : (*obj = nullptr, Steinberg::kNoInterface);
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

    Steinberg::FUnknown* asUnknown() { return static_cast<FirstInterface*> (this); }

    // References the plug-in still holds: the test's own one is not counted.
    Steinberg::uint32 heldByPlugin() const { return references - 1; }

private:
    template <typename Interface>
    bool tryInterface (const Steinberg::TUID interfaceId, void** obj)
    {
        if (! Steinberg::FUnknownPrivate::iidEqual (interfaceId, Interface::iid))
            return false;

        answer (static_cast<Interface*> (this), obj);
        return true;
    }

    Steinberg::tresult answer (Steinberg::FUnknown* object, void** obj)
    {
        object->addRef();
        *obj = object;
        return Steinberg::kResultOk;
    }

    std::atomic<Steinberg::uint32> references { 1 };
};
