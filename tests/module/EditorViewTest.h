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

    static inline bool displayAvailable = false;
};
