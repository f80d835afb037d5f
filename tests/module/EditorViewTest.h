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

    // The owner's editor view, given the frame and embedded into the window, as a host opens it.
    static Steinberg::IPlugView* openView (PluginInstance& owner, HostFrame& frame, const HostWindow& window);

    // Taken out of its window, off its frame and released, as a host closes it: the last reference goes.
    static void closeView (Steinberg::IPlugView* view);

    // The window's one child is the editor at its own 800 x 600, shown and painted.
    static void expectShownWhole (const HostWindow& window);

    void SetUp() override
    {
        ASSERT_TRUE (displayAvailable) << "no display to open the host window on (on Linux: no X display and no Xvfb to start one)";
        InstanceFixture::SetUp();
    }

    static inline bool displayAvailable = false;
};
