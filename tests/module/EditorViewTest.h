#pragma once

#include "InstanceFixture.h"

#if SMTG_OS_WINDOWS
    #include "WindowsHostFrame.h"
    #include "WindowsHostWindow.h"
#else
    #include "X11HostFrame.h"
    #include "X11HostWindow.h"
#endif

#include <gtest/gtest.h>
#include <pluginterfaces/gui/iplugview.h>

// A test of an instance's editor view, embedded into a window of the host's own.
class EditorViewTest : public InstanceFixture
{
protected:
    static void SetUpTestSuite() { displayAvailable = HostWindow::ensureDisplay(); }

    void SetUp() override
    {
        ASSERT_TRUE (displayAvailable) << "no display to open the host window on (on Linux: no X display and no Xvfb to start one)";
        InstanceFixture::SetUp();
    }

    // As a host opens the editor: the view of an instance, given the frame and embedded into the host's window.
    static Steinberg::IPlugView* openView (PluginInstance& owner, HostFrame& frame, const HostWindow& window)
    {
        auto* view = owner.controller->createView (Steinberg::Vst::ViewType::kEditor);
        if (view == nullptr)
            return nullptr;

        EXPECT_EQ (view->setFrame (&frame), Steinberg::kResultTrue);
        EXPECT_EQ (view->attached (window.systemWindow(), HostWindow::platformType()), Steinberg::kResultTrue);
        return view;
    }

    // As a host closes it: removed from the window, the frame taken back, the last reference released.
    static void closeView (Steinberg::IPlugView* view)
    {
        EXPECT_EQ (view->removed(), Steinberg::kResultOk);
        EXPECT_EQ (view->setFrame (nullptr), Steinberg::kResultTrue);
        EXPECT_EQ (view->release(), 0u);
    }

    static inline bool displayAvailable = false;
};
