/*
 * Gives each test a host-side X window of 800x600 on a display connection of its own, and reads
 * back what a plug-in view put inside it: the child windows, their size, whether they are
 * viewable, and single pixels. The queries use the same connection without checking it, so callers
 * check isOpen before using them.
 */
#include "X11HostWindow.h"
#include "X11TestDisplay.h"

// Last: Xlib defines macros such as None, Bool and Status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool HostWindow::ensureDisplay() { return X11TestDisplay::ensureAvailable(); }

HostWindow::HostWindow()
    : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;

    window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 600, 0, 0, 0);
    XMapWindow (display, window);
    // Waits until the server has handled the create and map requests, so the window ID is already
    // valid when a plug-in on another connection embeds into it.
    XSync (display, False);
}

HostWindow::~HostWindow()
{
    // A failed XOpenDisplay leaves no window to destroy and no connection to close.
    if (display == nullptr)
        return;

    XDestroyWindow (display, window);
    XCloseDisplay (display);
}

std::vector<HostWindow::NativeWindow> HostWindow::children() const
{
    Window root {}, parent {};
    Window* list = nullptr;
    unsigned int count = 0;
    // The status is not checked, but count starts at 0, so a failed query yields an empty vector.
    XQueryTree (display, window, &root, &parent, &list, &count);
    std::vector<NativeWindow> result (list, list + count);
    if (list != nullptr)
        XFree (list);
    return result;
}

namespace
{
XWindowAttributes attributesOf (Display* display, Window child)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, child, &attributes);
    return attributes;
}
} // namespace

Steinberg::ViewRect HostWindow::sizeOf (NativeWindow child) const
{
    const auto attributes = attributesOf (display, child);
    return { 0, 0, attributes.width, attributes.height };
}

bool HostWindow::isViewable (NativeWindow child) const
{
    return attributesOf (display, child).map_state == IsViewable;
}

unsigned long HostWindow::pixelOf (NativeWindow child, int x, int y) const
{
    auto* image = XGetImage (display, child, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;

    const auto pixel = XGetPixel (image, 0, 0);
    XDestroyImage (image);
    // Keeps only the low 24 bits, the 0xRRGGBB form the header describes; a failed XGetImage also
    // gives 0, which reads as black.
    return pixel & 0xffffff;
}
