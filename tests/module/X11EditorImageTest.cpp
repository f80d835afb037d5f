// The editor paints through images whose memory it shares with the X server:
// however fast a host opens and closes it, no request of the plug-in's may be
// refused, and a host that dies with it open must leave none of that memory behind.
#include "EditorViewTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib defines macros such as None, Bool and Status.
#include <X11/Xlib.h>

extern char** environ;

using namespace std::chrono_literals;

namespace
{
// Set when the test program is started again to play the host that gets killed.
constexpr const char* killedHostVariable = "CORVEL_KILLED_HOST";

std::vector<std::string> fieldsOf (const std::string& line)
{
    std::istringstream stream (line);
    return { std::istream_iterator<std::string> (stream), std::istream_iterator<std::string>() };
}

// The System V shared memory segments a process created that still exist, as the kernel lists them.
std::vector<std::string> segmentsCreatedBy (pid_t creator)
{
    std::ifstream table ("/proc/sysvipc/shm");
    std::string line;
    std::getline (table, line);
    const auto columns = fieldsOf (line);
    const auto column = [&columns] (const char* name)
    { return static_cast<size_t> (std::find (columns.begin(), columns.end(), name) - columns.begin()); };
    const auto idColumn = column ("shmid"), creatorColumn = column ("cpid");

    std::vector<std::string> segments;
    while (std::getline (table, line))
    {
        const auto fields = fieldsOf (line);
        if (creatorColumn < fields.size() && fields[creatorColumn] == std::to_string (creator))
            segments.push_back (fields[idColumn]);
    }
    return segments;
}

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

// This test program again, running only the current test, as the host to be killed.
pid_t startKilledHost()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string program (4096, '\0');
    program.resize (static_cast<size_t> (std::max<ssize_t> (0, readlink ("/proc/self/exe", program.data(), program.size()))));
    auto filter = std::string ("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    auto marker = std::string (killedHostVariable) + "=1";

    std::vector<char*> arguments { program.data(), filter.data(), nullptr };
    std::vector<char*> environment { marker.data() };
    for (auto** variable = environ; *variable != nullptr; ++variable)
        environment.push_back (*variable);
    environment.push_back (nullptr);

    pid_t child = -1;
    return posix_spawn (&child, program.c_str(), nullptr, nullptr, arguments.data(), environment.data()) == 0 ? child : -1;
}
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

TEST_F (EditorViewTest, AHostKilledWithTheEditorOpenLeavesNoSharedMemoryBehind)
{
    if (std::getenv (killedHostVariable) != nullptr)
    {
        // The host to be killed: it shows the editor until it has painted through shared memory.
        HostWindow window;
        HostFrame frame;
        auto* view = openView (instance, frame, window);
        ASSERT_NE (view, nullptr);

        for (auto waited = 0ms; segmentsCreatedBy (getpid()).empty() && waited < 5s; waited += 10ms)
            frame.runFor (10ms);

        ASSERT_FALSE (segmentsCreatedBy (getpid()).empty()) << "the editor paints through no shared memory";
        raise (SIGKILL);
    }

    const auto host = startKilledHost();
    ASSERT_GT (host, 0);
    int status = 0;
    ASSERT_EQ (waitpid (host, &status, 0), host);
    ASSERT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL) << "the host did not get to show its editor";

    // The server lets go of its side once it has seen the host's connection close.
    auto left = segmentsCreatedBy (host);
    for (auto waited = 0ms; ! left.empty() && waited < 2s; waited += 10ms)
    {
        std::this_thread::sleep_for (10ms);
        left = segmentsCreatedBy (host);
    }
    EXPECT_TRUE (left.empty()) << left.size() << " segment(s) of the killed host left in the system";

    for (const auto& segment : left)
        shmctl (std::stoi (segment), IPC_RMID, nullptr);
}
