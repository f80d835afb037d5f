// A Linux host shows the views of all its plug-ins on its one run loop: each
// view keeps it serviced while attached, whatever the others do, and the loop
// is handed back whole once they have all gone.
#include "EditorViewTest.h"

#include <gtest/gtest.h>
#include <pluginterfaces/gui/iplugview.h>

#include <chrono>

using namespace Steinberg;
using namespace std::chrono_literals;

TEST_F (EditorViewTest, ViewsOfTwoInstancesShareTheHostsRunLoopAndGiveItBackWhenBothHaveClosed)
{
    PluginInstance other;
    ASSERT_TRUE (other.isValid());

    HostRunLoop runLoop;
    HostWindow window, otherWindow;
    ASSERT_TRUE (window.isOpen() && otherWindow.isOpen());
    HostFrame frame (runLoop), otherFrame (runLoop);

    auto* view = openView (instance, frame, window);
    auto* otherView = openView (other, otherFrame, otherWindow);
    ASSERT_NE (view, nullptr);
    ASSERT_NE (otherView, nullptr);
    runLoop.runFor (200ms);

    closeView (view);
    runLoop.runFor (50ms);
    EXPECT_GT (runLoop.registrations(), 0u) << "the view still open is no longer serviced";

    closeView (otherView);
    EXPECT_EQ (runLoop.registrations(), 0u);
    EXPECT_EQ (runLoop.heldByPlugin(), 0u);

    // Both instances hold the module's one factory: only the last to go takes it along.
    instance.shutDown();
    EXPECT_TRUE (other.shutDown());
    frame.expectPluginShutDown();
    otherFrame.expectPluginShutDown();
}
