#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <vector>

struct _XDisplay;

// The host's X window that a plug-in view is embedded into, on a connection of its own.
class HostWindow
{
public:
    // An X window ID, as Xlib's Window is, without Xlib's macros in every file that includes this.
    using NativeWindow = unsigned long;

    static Steinberg::FIDString platformType() { return Steinberg::kPlatformTypeX11EmbedWindowID; }
    static Steinberg::FIDString foreignPlatformType() { return Steinberg::kPlatformTypeHWND; }

    // Before any plug-in instance exists: the framework connects to the display when its GUI layer starts.
    static bool ensureDisplay();

    HostWindow();
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    bool isOpen() const { return display != nullptr; }
    void* systemWindow() const { return reinterpret_cast<void*> (window); }

    std::vector<NativeWindow> children() const;
    Steinberg::ViewRect sizeOf (NativeWindow child) const;
    bool isViewable (NativeWindow child) const;

    // 0xRRGGBB, as the editor's colours are written.
    unsigned long pixelOf (NativeWindow child, int x, int y) const;

private:
    _XDisplay* display = nullptr;
    NativeWindow window {};
};
