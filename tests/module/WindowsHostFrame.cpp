/*
 * Runs the Windows host's message loop for a set time and, once the plug-in is shut down, checks
 * that the plug-in holds no reference to the frame.
 */
#include "WindowsHostFrame.h"

#include <gtest/gtest.h>

#include <windows.h>

void HostFrame::runFor (std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
    {
        MSG message;
        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }
        // Sleeps until input arrives or 5 ms pass, so the loop neither spins nor overshoots its
        // end by more than that.
        MsgWaitForMultipleObjects (0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void HostFrame::expectPluginShutDown() const
{
    EXPECT_EQ (heldByPlugin(), 0u);
}
