#include "AudioThread.h"
#include "PluginInstance.h"

#include <gtest/gtest.h>

#if SMTG_OS_LINUX

#include <pluginterfaces/gui/iplugview.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib defines macros such as None, Bool and Status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
// The display the windows open on: the one the tests were started with, or
// else a virtual X server of the test program's own, kept until the program ends.
class TestDisplay : public ::testing::Environment
{
public:
    static bool ensureAvailable()
    {
        // As hosts do: a failed request by any connection of the process is counted and reported, not fatal.
        XSetErrorHandler ([] (Display*, XErrorEvent* event)
        {
            ++errorCount;
            std::fprintf (stderr, "X error %d, request %d.%d, resource 0x%lx\n", event->error_code,
                          event->request_code, event->minor_code, event->resourceid);
            return 0;
        });

        if (std::getenv ("DISPLAY") == nullptr && ! startServer())
            return false;

        return announceWindowManagerAtoms();
    }

    void TearDown() override
    {
        if (windowManagerConnection != nullptr)
            XCloseDisplay (windowManagerConnection);
        windowManagerConnection = nullptr;

        if (serverPid <= 0)
            return;

        kill (serverPid, SIGTERM);
        waitpid (serverPid, nullptr, 0);
        serverPid = -1;
    }

    static inline std::atomic<int> errorCount { 0 };

private:
    static bool startServer()
    {
        int pipeEnds[2];
        if (pipe (pipeEnds) != 0)
            return false;

        serverPid = fork();
        if (serverPid == 0)
        {
            // The server goes with the test program, however that ends.
            prctl (PR_SET_PDEATHSIG, SIGTERM);
            close (pipeEnds[0]);
            const auto devNull = open ("/dev/null", O_WRONLY);
            dup2 (devNull, STDOUT_FILENO);
            dup2 (devNull, STDERR_FILENO);
            const auto displayFd = std::to_string (pipeEnds[1]);
            execlp ("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-nolisten", "tcp",
                    "-screen", "0", "1024x768x24", static_cast<char*> (nullptr));
            _exit (127);
        }

        // The server writes its display number once it accepts connections.
        close (pipeEnds[1]);
        std::string number;
        for (char c; read (pipeEnds[0], &c, 1) == 1 && c != '\n';)
            number += c;
        close (pipeEnds[0]);

        if (number.empty())
            return false;

        setenv ("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    // A desktop's window manager has made these known long before a plug-in
    // opens; the framework only looks them up and leaves out what is unknown.
    // The connection stays open, as a window manager's does, so that a bare
    // server keeps the atoms rather than resetting when its last client leaves.
    static bool announceWindowManagerAtoms()
    {
        if (windowManagerConnection == nullptr)
            windowManagerConnection = XOpenDisplay (nullptr);

        if (windowManagerConnection == nullptr)
            return false;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE",
                                  "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE",
                                  "_NET_FRAME_EXTENTS", "_NET_WORKAREA" })
            XInternAtom (windowManagerConnection, name, False);

        XSync (windowManagerConnection, False);
        return true;
    }

    static inline pid_t serverPid = -1;
    static inline Display* windowManagerConnection = nullptr;
};

[[maybe_unused]] const auto* const testDisplay = ::testing::AddGlobalTestEnvironment (new TestDisplay);

// The host's window that a plug-in view is embedded into.
class HostWindow
{
public:
    HostWindow()
        : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;


        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 600, 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
    }

    ~HostWindow()
    {
        if (display == nullptr)
            return;

        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    bool isOpen() const { return display != nullptr; }
    void* systemWindow() const { return reinterpret_cast<void*> (window); }

    std::vector<Window> children() const
    {
        Window root {}, parent {};
        Window* list = nullptr;
        unsigned int count = 0;
        XQueryTree (display, window, &root, &parent, &list, &count);
        std::vector<Window> result (list, list + count);
        if (list != nullptr)
            XFree (list);
        return result;
    }

    XWindowAttributes attributesOf (Window child) const
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, child, &attributes);
        return attributes;
    }

    unsigned long pixelOf (Window child, int x, int y) const
    {
        auto* image = XGetImage (display, child, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;

        const auto pixel = XGetPixel (image, 0, 0);
        XDestroyImage (image);
        return pixel & 0xffffff;
    }

private:
    Display* display = nullptr;
    Window window {};
};

// The frame around an embedded view and the host's user-interface run loop,
// which Linux views need to have their descriptors and timers serviced.
class HostFrame : public HostObject<IPlugFrame, Linux::IRunLoop>
{
public:
    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return kInvalidArgument;

        requestedSizes.push_back (*newSize);
        return view->onSize (newSize);
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;

        handler->addRef();
        eventHandlers.push_back ({ handler, fd });
        return kResultOk;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        return removeAll (eventHandlers, handler);
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        if (handler == nullptr || milliseconds == 0)
            return kInvalidArgument;

        handler->addRef();
        const auto interval = std::chrono::milliseconds (milliseconds);
        timers.push_back ({ handler, interval, Clock::now() + interval });
        return kResultOk;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        return removeAll (timers, handler);
    }

    // The host's event loop: waits on the registered descriptors and calls
    // their handlers and the due timers, until the time is up.
    void runFor (std::chrono::milliseconds duration)
    {
        const auto end = Clock::now() + duration;

        while (Clock::now() < end)
        {
            // Handlers may register and unregister while being called.
            const auto handlers = eventHandlers;
            std::vector<pollfd> descriptors;
            for (const auto& entry : handlers)
                descriptors.push_back ({ entry.fd, POLLIN, 0 });

            poll (descriptors.data(), descriptors.size(), 5);

            for (size_t i = 0; i < handlers.size(); ++i)
                if ((descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && isRegistered (handlers[i]))
                    handlers[i].handler->onFDIsSet (handlers[i].fd);

            for (const auto& timer : std::vector<TimerEntry> (timers))
                if (Clock::now() >= timer.due && rescheduleIfRegistered (timer.handler))
                    timer.handler->onTimer();
        }
    }

    size_t registrations() const { return eventHandlers.size() + timers.size(); }

    std::vector<ViewRect> requestedSizes;

private:
    using Clock = std::chrono::steady_clock;

    struct EventHandlerEntry
    {
        Linux::IEventHandler* handler;
        Linux::FileDescriptor fd;
    };

    struct TimerEntry
    {
        Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    bool isRegistered (const EventHandlerEntry& entry) const
    {
        for (const auto& registered : eventHandlers)
            if (registered.handler == entry.handler && registered.fd == entry.fd)
                return true;
        return false;
    }

    bool rescheduleIfRegistered (Linux::ITimerHandler* handler)
    {
        for (auto& registered : timers)
        {
            if (registered.handler == handler)
            {
                registered.due = Clock::now() + registered.interval;
                return true;
            }
        }
        return false;
    }

    template <typename Entry, typename Handler>
    static tresult removeAll (std::vector<Entry>& entries, Handler* handler)
    {
        auto found = false;

        for (auto it = entries.begin(); it != entries.end();)
        {
            if (it->handler != handler)
            {
                ++it;
                continue;
            }

            it->handler->release();
            it = entries.erase (it);
            found = true;
        }

        return found ? kResultOk : kResultFalse;
    }

    std::vector<EventHandlerEntry> eventHandlers;
    std::vector<TimerEntry> timers;
};

class EditorViewTest : public ::testing::Test
{
protected:
    // Before the instance exists: the framework connects to the display when its GUI layer starts.
    static void SetUpTestSuite() { displayAvailable = TestDisplay::ensureAvailable(); }

    void SetUp() override
    {
        ASSERT_TRUE (displayAvailable) << "no X display and no Xvfb to start one";
        ASSERT_TRUE (loadedModule().isLoaded()) << loadedModule().getLoadError();
        ASSERT_TRUE (instance.isValid());
    }

    static inline bool displayAvailable = false;
    PluginInstance instance;
};
} // namespace

TEST_F (EditorViewTest, ViewHasTheFixedSizeOfTheWindow)
{
    auto* view = instance.controller->createView (Vst::ViewType::kEditor);
    ASSERT_NE (view, nullptr);

    ViewRect size {};
    EXPECT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), 800);
    EXPECT_EQ (size.getHeight(), 600);
    EXPECT_EQ (view->canResize(), kResultFalse);
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultFalse);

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

    for (int cycle = 0; cycle < 4; ++cycle)
    {
        SCOPED_TRACE (cycle);
        auto* view = instance.controller->createView (Vst::ViewType::kEditor);
        ASSERT_NE (view, nullptr);

        EXPECT_EQ (view->setFrame (&frame), kResultTrue);
        ASSERT_EQ (view->attached (window.systemWindow(), kPlatformTypeX11EmbedWindowID), kResultTrue);
        EXPECT_GT (frame.registrations(), 0u);

        // Long enough for several of the editor's timer ticks and repaints.
        frame.runFor (400ms);

        const auto children = window.children();
        ASSERT_EQ (children.size(), 1u);
        const auto attributes = window.attributesOf (children.front());
        EXPECT_EQ (attributes.width, 800);
        EXPECT_EQ (attributes.height, 600);
        EXPECT_EQ (attributes.map_state, IsViewable);

        // The history graph's panel, painted into the host's window.
        EXPECT_EQ (window.pixelOf (children.front(), 300, 500), 0x0d1117u);

        EXPECT_EQ (view->removed(), kResultOk);
        EXPECT_EQ (view->setFrame (nullptr), kResultTrue);
        EXPECT_EQ (view->release(), 0u);
        EXPECT_EQ (frame.registrations(), 0u);

        frame.runFor (50ms);
        EXPECT_TRUE (window.children().empty());
    }

    EXPECT_GT (audio->blocksProcessed(), 0);
    audio.reset();

    ASSERT_FALSE (frame.requestedSizes.empty());
    for (const auto& requested : frame.requestedSizes)
    {
        EXPECT_EQ (requested.getWidth(), 800);
        EXPECT_EQ (requested.getHeight(), 600);
    }

    // The frame's own count is not checked: the framework's view looks the run loop up through the
    // frame on every attach and removal and keeps those references, which the host cannot tell apart.
    EXPECT_TRUE (instance.shutDown());
    EXPECT_EQ (TestDisplay::errorCount.load(), 0);
}

#endif
