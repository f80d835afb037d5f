// What hosts do with an editor view beyond opening and closing it, each of
// which the view must survive: it ends shown whole at its own size, or closes,
// and gives back everything it took from the host.
#include "EditorViewTest.h"

#include <gtest/gtest.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/gui/iplugviewcontentscalesupport.h>

#include <chrono>
#include <limits>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
// Long enough for the editor's timer ticks and a repaint of the whole view.
constexpr auto paintTime = 200ms;

ViewRect ownSize() { return { 0, 0, 800, 600 }; }

void expectSize (const ViewRect& actual, const ViewRect& expected)
{
    EXPECT_EQ (actual.getWidth(), expected.getWidth());
    EXPECT_EQ (actual.getHeight(), expected.getHeight());
}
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

namespace
{
struct ScaleCase
{
    float factor;
    tresult result;
    // The size the view asks its frame for at that factor: its own when it refuses the factor.
    ViewRect requested;
};

const ScaleCase scaleFactors[] {
    { 1.0f, kResultTrue, ownSize() },
    { 1.5f, kResultTrue, { 0, 0, 1200, 900 } },
    { 2.0f, kResultTrue, { 0, 0, 1600, 1200 } },
    { 1e30f, kResultFalse, ownSize() },
    { std::numeric_limits<float>::infinity(), kResultFalse, ownSize() },
    { std::numeric_limits<float>::quiet_NaN(), kResultFalse, ownSize() },
    { -1.0f, kResultFalse, ownSize() },
    { 0.0f, kResultFalse, ownSize() },
};
} // namespace

TEST_F (EditorViewTest, ScaleFactorsBeyondAnyDisplayAreRefusedAndTheViewKeepsItsSize)
{
    HostWindow window;
    HostFrame frame;
    auto* view = openView (instance, frame, window);
    ASSERT_NE (view, nullptr);
    {
        // Let go before the view is closed, which must take its last reference.
        FUnknownPtr<IPlugViewContentScaleSupport> scaleSupport (view);
        ASSERT_TRUE (scaleSupport);

        for (const auto& [factor, result, requested] : scaleFactors)
        {
            SCOPED_TRACE (factor);
            frame.requestedSizes.clear();
            EXPECT_EQ (scaleSupport->setContentScaleFactor (factor), result);
            frame.runFor (paintTime);
            for (const auto& size : frame.requestedSizes)
                expectSize (size, requested);

            EXPECT_EQ (scaleSupport->setContentScaleFactor (1.0f), kResultTrue);
            frame.runFor (paintTime);
            ViewRect size {};
            EXPECT_EQ (view->getSize (&size), kResultTrue);
            expectSize (size, ownSize());
            expectShownWhole (window);
        }
    }

    closeView (view);
    frame.expectViewReleased();
    EXPECT_TRUE (instance.shutDown());
    frame.expectPluginShutDown();
}

namespace
{
struct SizeCase
{
    const char* name;
    ViewRect size;
};

// Sizes a host gives a view that cannot be resized: minimised, its own, and beyond any screen.
const SizeCase hostSizes[] {
    { "minimised", { 0, 0, 0, 0 } },
    { "own", ownSize() },
    { "beyond any screen", { 0, 0, 100000, 100000 } },
};
} // namespace

TEST_F (EditorViewTest, FixedSizeViewShowsWholeAgainAfterAnySizeTheHostGivesIt)
{
    HostWindow window;
    HostFrame frame;
    auto* view = openView (instance, frame, window);
    ASSERT_NE (view, nullptr);

    for (const auto& [name, size] : hostSizes)
    {
        SCOPED_TRACE (name);
        auto given = size;
        EXPECT_EQ (view->onSize (&given), kResultTrue);
        frame.runFor (paintTime);
        for (const auto child : window.children())
        {
            EXPECT_LE (window.sizeOf (child).getWidth(), ownSize().getWidth());
            EXPECT_LE (window.sizeOf (child).getHeight(), ownSize().getHeight());
        }

        auto own = ownSize();
        EXPECT_EQ (view->onSize (&own), kResultTrue);
        frame.runFor (paintTime);
        expectShownWhole (window);
    }

    closeView (view);
    frame.expectViewReleased();
    EXPECT_TRUE (instance.shutDown());
    frame.expectPluginShutDown();
}
