#pragma once

#include "HostObject.h"

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <vector>

// The host's user-interface run loop, which Linux views need to have their
// descriptors and timers serviced. A host has one, shared by every view it shows.
class HostRunLoop : public HostObject<Steinberg::Linux::IRunLoop>
{
public:
    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    // The host's event loop: waits on the registered descriptors and calls
    // their handlers and the due timers, until the time is up.
    void runFor (std::chrono::milliseconds duration);

    // Descriptors and timers the plug-in has registered and not yet taken back.
    size_t registrations() const { return eventHandlers.size() + timers.size(); }

private:
    using Clock = std::chrono::steady_clock;

    struct EventHandlerEntry
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };

    struct TimerEntry
    {
        Steinberg::Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    bool isRegistered (const EventHandlerEntry& entry) const;
    bool rescheduleIfRegistered (Steinberg::Linux::ITimerHandler* handler);

    template <typename Entry, typename Handler>
    static Steinberg::tresult removeAll (std::vector<Entry>& entries, Handler* handler);

    std::vector<EventHandlerEntry> eventHandlers;
    std::vector<TimerEntry> timers;
};
