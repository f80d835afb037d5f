// What hosts do with an editor view beyond opening and closing it, each of
// which the view must survive: it ends shown whole at its own size, or closes,
// and gives back everything it took from the host.
#include "EditorViewTest.h"

#include <gtest/gtest.h>
#include <pluginterfaces/gui/iplugview.h>

#include <chrono>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
// Long enough for the editor's timer ticks and a repaint of the whole view.
constexpr auto paintTime = 200ms;
} // namespace

TEST_F (EditorViewTest, ViewStillOpenWhenTheHostShutsTheInstanceDownClosesWithoutTouchingIt)
{
    HostWindow window;
    HostFrame frame;
    auto* view = openView (instance, frame, window);
    ASSERT_NE (view, nullptr);
    frame.runFor (paintTime);

    // The view holds on to the controller, so not everything goes with the host's references.
    EXPECT_FALSE (instance.shutDown());
    frame.runFor (paintTime);

    closeView (view);
    frame.expectViewReleased();
    EXPECT_EQ (instance.host.heldByPlugin(), 0u);
    frame.expectPluginShutDown();
}

// The other instance's view keeps the plug-in's hold on the hosts' run loops:
// the view attached twice must have let go of its own loop when it closes.
TEST_F (EditorViewTest, SecondAttachIsRefusedAndTheClosedViewLeavesNothingOnItsRunLoop)
{
    PluginInstance other;
    ASSERT_TRUE (other.isValid());

    HostWindow window, spareWindow, otherWindow;
    HostFrame frame, otherFrame;
    auto* otherView = openView (other, otherFrame, otherWindow);
    auto* view = openView (instance, frame, window);
    ASSERT_NE (view, nullptr);
    ASSERT_NE (otherView, nullptr);

    for (const auto* parent : { &window, &spareWindow })
        EXPECT_EQ (view->attached (parent->systemWindow(), HostWindow::platformType()), kResultFalse);
    EXPECT_TRUE (spareWindow.children().empty());

    closeView (view);
    frame.expectViewReleased();

    otherFrame.runFor (paintTime);
    expectShownWhole (otherWindow);
    closeView (otherView);
    otherFrame.expectViewReleased();

    instance.shutDown();
    EXPECT_TRUE (other.shutDown());
    frame.expectPluginShutDown();
    otherFrame.expectPluginShutDown();
}
