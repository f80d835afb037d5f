#pragma once

#include "SizeGrantingFrame.h"

#include <chrono>

// The frame around an embedded view; the host's message loop stands apart from it.
class HostFrame : public SizeGrantingFrame<>
{
public:
    // The host's message loop, which delivers the view's timers and paint messages.
    static void runFor (std::chrono::milliseconds duration);

    // A Windows view is driven by the message loop and registers nothing with
    // the frame; what it must give back is the frame itself, once shut down.
    void expectViewAttached() const {}
    void expectViewReleased() const {}
    void expectPluginShutDown() const;
};
