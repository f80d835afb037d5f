// The editor paints through images whose memory it shares with the X server:
// however fast a host opens and closes it, no request of the plug-in's may be
// refused.
#include "EditorViewTest.h"

#include <gtest/gtest.h>

#include <chrono>

// Last: Xlib defines macros such as None, Bool and Status.
#include <X11/Xlib.h>

namespace
{
// Xlib's own handler, which many hosts keep: the first request the server refuses ends the process.
class DefaultXErrorHandler
{
public:
    DefaultXErrorHandler() : previous (XSetErrorHandler (nullptr)) {}
    ~DefaultXErrorHandler() { XSetErrorHandler (previous); }

    DefaultXErrorHandler (const DefaultXErrorHandler&) = delete;
    DefaultXErrorHandler& operator= (const DefaultXErrorHandler&) = delete;

private:
    XErrorHandler previous;
};
} // namespace

TEST_F (EditorViewTest, OpensAndClosesHundredsOfTimesInQuickSuccessionWithNoRequestRefused)
{
    const DefaultXErrorHandler refusalsEndTheHost;
    HostWindow window;
    ASSERT_TRUE (window.isOpen());
    HostFrame frame;

    // Closed before the first paint, during it or just after: a user flicking through plug-in windows.
    for (int cycle = 0; cycle < 300; ++cycle)
    {
        auto* view = openView (instance, frame, window);
        ASSERT_NE (view, nullptr);
        frame.runFor (std::chrono::milliseconds (cycle % 20));
        closeView (view);
    }

    EXPECT_TRUE (instance.shutDown());
    frame.expectPluginShutDown();
}
