#include "X11HostFrame.h"
#include "X11TestDisplay.h"

#include <gtest/gtest.h>

#include <poll.h>

using namespace Steinberg;

tresult PLUGIN_API HostFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;

    handler->addRef();
    eventHandlers.push_back ({ handler, fd });
    return kResultOk;
}

tresult PLUGIN_API HostFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
    return removeAll (eventHandlers, handler);
}

tresult PLUGIN_API HostFrame::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;

    handler->addRef();
    const auto interval = std::chrono::milliseconds (milliseconds);
    timers.push_back ({ handler, interval, Clock::now() + interval });
    return kResultOk;
}

tresult PLUGIN_API HostFrame::unregisterTimer (Linux::ITimerHandler* handler)
{
    return removeAll (timers, handler);
}

void HostFrame::runFor (std::chrono::milliseconds duration)
{
    const auto end = Clock::now() + duration;

    while (Clock::now() < end)
    {
        // Handlers may register and unregister while being called.
        const auto handlers = eventHandlers;
        std::vector<pollfd> descriptors;
        for (const auto& entry : handlers)
            descriptors.push_back ({ entry.fd, POLLIN, 0 });

        poll (descriptors.data(), descriptors.size(), 5);

        for (size_t i = 0; i < handlers.size(); ++i)
            if ((descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && isRegistered (handlers[i]))
                handlers[i].handler->onFDIsSet (handlers[i].fd);

        for (const auto& timer : std::vector<TimerEntry> (timers))
            if (Clock::now() >= timer.due && rescheduleIfRegistered (timer.handler))
                timer.handler->onTimer();
    }
}

void HostFrame::expectViewAttached() const
{
    EXPECT_GT (registrations(), 0u);
}

void HostFrame::expectViewReleased() const
{
    EXPECT_EQ (registrations(), 0u);
}

void HostFrame::expectPluginShutDown() const
{
    // The frame's own count is not checked: the framework's view looks the run loop up through the
    // frame on every attach and removal and keeps those references, which the host cannot tell apart.
    EXPECT_EQ (X11TestDisplay::errorCount(), 0);
}

bool HostFrame::isRegistered (const EventHandlerEntry& entry) const
{
    for (const auto& registered : eventHandlers)
        if (registered.handler == entry.handler && registered.fd == entry.fd)
            return true;
    return false;
}

bool HostFrame::rescheduleIfRegistered (Linux::ITimerHandler* handler)
{
    for (auto& registered : timers)
    {
        if (registered.handler == handler)
        {
            registered.due = Clock::now() + registered.interval;
            return true;
        }
    }
    return false;
}

template <typename Entry, typename Handler>
tresult HostFrame::removeAll (std::vector<Entry>& entries, Handler* handler)
{
    auto found = false;

    for (auto it = entries.begin(); it != entries.end();)
    {
        if (it->handler != handler)
        {
            ++it;
            continue;
        }

        it->handler->release();
        it = entries.erase (it);
        found = true;
    }

    return found ? kResultOk : kResultFalse;
}
