#pragma once

#include "SizeGrantingFrame.h"
#include "X11HostRunLoop.h"

#include <chrono>

// The frame around an embedded view, through which a Linux view finds the
// host's run loop: a loop of the frame's own, or the one several frames share,
// as the views of a host's plug-ins do.
class HostFrame : public SizeGrantingFrame<>
{
public:
    HostFrame() : HostFrame (ownRunLoop) {}
    explicit HostFrame (HostRunLoop& sharedRunLoop) : runLoop (sharedRunLoop) {}

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;

    void runFor (std::chrono::milliseconds duration) { runLoop.runFor (duration); }

    // The view is serviced only through what it registers with the run loop,
    // and must take all of it back when it goes, together with every reference
    // to the loop it took; no X request of the plug-in's may fail.
    void expectViewAttached() const;
    void expectViewReleased() const;
    void expectPluginShutDown() const;

private:
    HostRunLoop ownRunLoop;
    HostRunLoop& runLoop;
};
