/*
 * Gives a Linux view the frame's run loop when it asks for IRunLoop, and checks the state at each
 * stage of a view's life. Those checks cover the loop's registrations and references, the frame's
 * references and the X error count.
 */
#include "X11HostFrame.h"
#include "X11TestDisplay.h"

#include <gtest/gtest.h>

using namespace Steinberg;

tresult PLUGIN_API HostFrame::queryInterface (const TUID interfaceId, void** obj)
{
    if (FUnknownPrivate::iidEqual (interfaceId, Linux::IRunLoop::iid))
        return runLoop.queryInterface (interfaceId, obj);

    return SizeGrantingFrame::queryInterface (interfaceId, obj);
}

void HostFrame::expectViewAttached() const
{
    EXPECT_GT (runLoop.registrations(), 0u);
}

void HostFrame::expectViewReleased() const
{
    EXPECT_EQ (runLoop.registrations(), 0u);
    EXPECT_EQ (runLoop.heldByPlugin(), 0u);
}

void HostFrame::expectPluginShutDown() const
{
    EXPECT_EQ (heldByPlugin(), 0u);
    EXPECT_EQ (X11TestDisplay::errorCount(), 0);
}
