/*
 * Implements the host's Linux run loop. Each registration of a descriptor or timer handler takes a
 * reference. runFor polls the descriptors in slices of up to 5 ms, calls the handlers whose
 * descriptors are ready, then calls the timers that are due, until time is up. Unregistering
 * removes every entry for that handler and releases each entry's reference.
 */
#include "X11HostRunLoop.h"

#include <poll.h>

using namespace Steinberg;

tresult PLUGIN_API HostRunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;

    handler->addRef();
    eventHandlers.push_back ({ handler, fd });
    return kResultOk;
}

tresult PLUGIN_API HostRunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    return removeAll (eventHandlers, handler);
}

tresult PLUGIN_API HostRunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    // A zero interval is refused, since the timer would be due on every pass.
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;

    handler->addRef();
    const auto interval = std::chrono::milliseconds (milliseconds);
    // The first call comes one interval after registration.
    timers.push_back ({ handler, interval, Clock::now() + interval });
    return kResultOk;
}

tresult PLUGIN_API HostRunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    return removeAll (timers, handler);
}

void HostRunLoop::runFor (std::chrono::milliseconds duration)
{
    const auto end = Clock::now() + duration;

    while (Clock::now() < end)
    {
        // Handlers may register and unregister while being called.
        const auto handlers = eventHandlers;
        std::vector<pollfd> descriptors;
        for (const auto& entry : handlers)
            descriptors.push_back ({ entry.fd, POLLIN, 0 });

        // Waiting at most 5 ms keeps timers checked. With no descriptors registered, poll just
        // sleeps.
        poll (descriptors.data(), descriptors.size(), 5);

        for (size_t i = 0; i < handlers.size(); ++i)
            if ((descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && isRegistered (handlers[i]))
                handlers[i].handler->onFDIsSet (handlers[i].fd);

        // Iterates over a copy because onTimer may register or unregister timers. A timer removed
        // earlier in the pass is skipped.
        for (const auto& timer : std::vector<TimerEntry> (timers))
            if (Clock::now() >= timer.due && rescheduleIfRegistered (timer.handler))
                timer.handler->onTimer();
    }
}

bool HostRunLoop::isRegistered (const EventHandlerEntry& entry) const
{
    for (const auto& registered : eventHandlers)
        if (registered.handler == entry.handler && registered.fd == entry.fd)
            return true;
    return false;
}

bool HostRunLoop::rescheduleIfRegistered (Linux::ITimerHandler* handler)
{
    for (auto& registered : timers)
    {
        if (registered.handler == handler)
        {
            // The next due time counts from now, not from the old due time, so late ticks are
            // dropped rather than run in a burst.
            registered.due = Clock::now() + registered.interval;
            return true;
        }
    }
    return false;
}

template <typename Entry, typename Handler>
tresult HostRunLoop::removeAll (std::vector<Entry>& entries, Handler* handler)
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
