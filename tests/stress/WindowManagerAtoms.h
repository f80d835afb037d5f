#pragma once

// A display without a window manager, such as Xvfb's, has never heard of the
// window properties a window manager names, and the framework then sends the
// server an empty name for them, which the server rejects by ending the
// program. Naming them first, on a connection held open so the server keeps
// them, gives the editor windows the display a desktop would.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    // A ::Display*, kept opaque so the X11 headers stay in one file.
    void* display = nullptr;
};
