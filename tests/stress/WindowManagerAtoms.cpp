/*
 * Opens a separate X connection, interns a fixed list of window-manager atom names on it, and
 * keeps the connection until destruction so the server retains those atoms.
 */
#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

namespace
{
const char* const windowManagerNames[] { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE",
                                         "WM_STATE", "_NET_WM_PING", "_NET_WM_WINDOW_TYPE",
                                         "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" };
} // namespace

WindowManagerAtoms::WindowManagerAtoms()
{
    auto* connection = XOpenDisplay (nullptr);

    // With no display, nothing is interned and the destructor closes nothing.
    if (connection == nullptr)
        return;

    for (const auto* name : windowManagerNames)
        XInternAtom (connection, name, False);

    // Waits until the server has handled every intern request.
    XSync (connection, False);
    display = connection;
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<::Display*> (display));
}
