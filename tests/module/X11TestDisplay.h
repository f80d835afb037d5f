#pragma once

// The X display the host windows open on: the one the tests were started with,
// or else a virtual X server of the test program's own, kept until the program ends.
// Nothing stands in for a window manager: a host may show plug-ins on a display
// that has none, such as a bare Xvfb, and no request may fail there either.
class X11TestDisplay
{
public:
    // Starts the virtual server when no display was given; false when there is neither.
    static bool ensureAvailable();

    // Failed requests by any connection of the process, counted since the program started.
    static int errorCount();
};
