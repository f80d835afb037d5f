// The editor view as a host shows it: embedded into a window of the host's own,
// with the host's event loop driving it while audio runs.
#include "AudioThread.h"
#include "EditorViewTest.h"

#include <gtest/gtest.h>
#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <memory>

using namespace Steinberg;
using namespace std::chrono_literals;

// Hands the view its frame before attaching it, so the frame is already in place when the view
// embeds into the window. A null view returns before any expectation, leaving the caller's
// ASSERT_NE to report the failure.
IPlugView* EditorViewTest::openView (PluginInstance& owner, HostFrame& frame, const HostWindow& window)
{
    auto* view = owner.controller->createView (Vst::ViewType::kEditor);
    if (view == nullptr)
        return nullptr;

    EXPECT_EQ (view->setFrame (&frame), kResultTrue);
    EXPECT_EQ (view->attached (window.systemWindow(), HostWindow::platformType()), kResultTrue);
    return view;
}

// Follows a host closing the editor: detached first, then the frame taken back, then released. The
// release must return 0, so the view may hold no other reference to itself once closed.
void EditorViewTest::closeView (IPlugView* view)
{
    EXPECT_EQ (view->removed(), kResultOk);
    EXPECT_EQ (view->setFrame (nullptr), kResultTrue);
    EXPECT_EQ (view->release(), 0u);
}

// A leftover second child, a hidden child or a child of the wrong size fails here. The pixel check
// at (300, 500) shows that painting reached the host window, not only the layout.
void EditorViewTest::expectShownWhole (const HostWindow& window)
{
    const auto children = window.children();
    ASSERT_EQ (children.size(), 1u);
    const auto childSize = window.sizeOf (children.front());
    EXPECT_EQ (childSize.getWidth(), 800);
    EXPECT_EQ (childSize.getHeight(), 600);
    EXPECT_TRUE (window.isViewable (children.front()));

    // The history graph's panel, painted into the host's window.
    EXPECT_EQ (window.pixelOf (children.front(), 300, 500), 0x0d1117u);
}

// The view is queried without being attached, so it needs no frame or window. Its lone release
// must bring the count to 0.
TEST_F (EditorViewTest, ViewHasAFixedSizeAndEmbedsOnlyTheWayOfItsPlatform)
{
    auto* view = instance.controller->createView (Vst::ViewType::kEditor);
    ASSERT_NE (view, nullptr);

    ViewRect size {};
    EXPECT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), 800);
    EXPECT_EQ (size.getHeight(), 600);
    EXPECT_EQ (view->canResize(), kResultFalse);
    EXPECT_EQ (view->isPlatformTypeSupported (HostWindow::platformType()), kResultTrue);
    EXPECT_EQ (view->isPlatformTypeSupported (HostWindow::foreignPlatformType()), kResultFalse);

    EXPECT_EQ (instance.controller->createView ("no such view"), nullptr);
    EXPECT_EQ (view->release(), 0u);
    EXPECT_TRUE (instance.shutDown());
}

TEST_F (EditorViewTest, OpensAndClosesInAHostWindowWhileAudioRuns)
{
    HostWindow window;
    ASSERT_TRUE (window.isOpen());
    HostFrame frame;

    ASSERT_TRUE (instance.activate (48000.0, 256));
    auto audio = std::make_unique<AudioThread> (instance, 256);

    // Four open and close cycles run while audio is processed at 48000 Hz in 256-sample blocks.
    // The 50 ms wait after each close lets the host loop drop the destroyed child window.
    for (int cycle = 0; cycle < 4; ++cycle)
    {
        SCOPED_TRACE (cycle);
        auto* view = openView (instance, frame, window);
        ASSERT_NE (view, nullptr);
        frame.expectViewAttached();

        // Long enough for several of the editor's timer ticks and repaints.
        frame.runFor (400ms);
        expectShownWhole (window);

        closeView (view);
        frame.expectViewReleased();

        frame.runFor (50ms);
        EXPECT_TRUE (window.children().empty());
    }

    EXPECT_GT (audio->blocksProcessed(), 0);
    audio.reset();

    // Size requests made across all four cycles must each be the fixed 800 by 600, and at least
    // one must have been made.
    ASSERT_FALSE (frame.requestedSizes.empty());
    for (const auto& requested : frame.requestedSizes)
    {
        EXPECT_EQ (requested.getWidth(), 800);
        EXPECT_EQ (requested.getHeight(), 600);
    }

    EXPECT_TRUE (instance.shutDown());
    frame.expectPluginShutDown();
}
