#pragma once

#include "SizeGrantingFrame.h"

#include <chrono>
#include <vector>

// The frame around an embedded view is the host's user-interface run loop too,
// which Linux views need to have their descriptors and timers serviced.
class HostFrame : public SizeGrantingFrame<Steinberg::Linux::IRunLoop>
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

    // The view is serviced only through what it registers with the run loop,
    // and must take all of it back when it goes; no X request of the plug-in's may fail.
    void expectViewAttached() const;
    void expectViewReleased() const;
    void expectPluginShutDown() const;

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

    size_t registrations() const { return eventHandlers.size() + timers.size(); }
    bool isRegistered (const EventHandlerEntry& entry) const;
    bool rescheduleIfRegistered (Steinberg::Linux::ITimerHandler* handler);

    template <typename Entry, typename Handler>
    static Steinberg::tresult removeAll (std::vector<Entry>& entries, Handler* handler);

    std::vector<EventHandlerEntry> eventHandlers;
    std::vector<TimerEntry> timers;
};
