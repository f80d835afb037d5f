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

// Stops the server of the test program's own once the tests have all run.
class DisplayShutDown : public ::testing::Environment
{
public:
    void TearDown() override
    {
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

    return std::getenv ("DISPLAY") != nullptr || startServer();
}

int X11TestDisplay::errorCount() { return errors.load(); }
