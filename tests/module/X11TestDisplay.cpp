#include "X11TestDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib defines macros such as None, Bool and Status.
#include <X11/Xlib.h>

namespace
{
std::atomic<int> errors { 0 };
pid_t serverPid = -1;
Display* windowManagerConnection = nullptr;

bool startServer()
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
bool announceWindowManagerAtoms()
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

// Closes what the tests opened once they have all run.
class DisplayShutDown : public ::testing::Environment
{
public:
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
};

[[maybe_unused]] const auto* const displayShutDown = ::testing::AddGlobalTestEnvironment (new DisplayShutDown);
} // namespace

bool X11TestDisplay::ensureAvailable()
{
    // As hosts do: a failed request by any connection of the process is counted and reported, not fatal.
    XSetErrorHandler ([] (Display*, XErrorEvent* event)
    {
        ++errors;
        std::fprintf (stderr, "X error %d, request %d.%d, resource 0x%lx\n", event->error_code,
                      event->request_code, event->minor_code, event->resourceid);
        return 0;
    });

    if (std::getenv ("DISPLAY") == nullptr && ! startServer())
        return false;

    return announceWindowManagerAtoms();
}

int X11TestDisplay::errorCount() { return errors.load(); }
