#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <windows.h>

#include <vector>

// The host's window that a plug-in view is embedded into by its HWND.
class HostWindow
{
public:
    using NativeWindow = HWND;

    static Steinberg::FIDString platformType() { return Steinberg::kPlatformTypeHWND; }
    static Steinberg::FIDString foreignPlatformType() { return Steinberg::kPlatformTypeX11EmbedWindowID; }

    // The desktop is there before any test starts.
    static bool ensureDisplay() { return true; }

    HostWindow();
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    bool isOpen() const { return window != nullptr; }
    void* systemWindow() const { return window; }

    std::vector<NativeWindow> children() const;
    static Steinberg::ViewRect sizeOf (NativeWindow child);
    static bool isViewable (NativeWindow child);

    // 0xRRGGBB, as the editor's colours are written.
    static unsigned long pixelOf (NativeWindow child, int x, int y);

private:
    HWND window = nullptr;
};
