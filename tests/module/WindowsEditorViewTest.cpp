// The editor view as a Windows host shows it: embedded into a window of the
// host's own by its HWND, with the host's message loop driving it.
#include "AudioThread.h"
#include "PluginInstance.h"

#include <gtest/gtest.h>
#include <pluginterfaces/gui/iplugview.h>

#include <windows.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
// The host's window that a plug-in view is embedded into.
class HostWindow
{
public:
    // Registers a window class that uses the default window procedure and opens a visible 1000 ×
    // 800 top-level window, larger than the 800 × 600 view. When the class is already registered,
    // registering fails and the window uses the existing class.
    HostWindow()
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.lpszClassName = className;
        RegisterClassW (&windowClass);

        window = CreateWindowExW (0, className, L"Corvel module tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 1000, 800, nullptr, nullptr, windowClass.hInstance, nullptr);
    }

    ~HostWindow()
    {
        // A window that failed to open is not destroyed.
        if (window != nullptr)
            DestroyWindow (window);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    bool isOpen() const { return window != nullptr; }
    void* systemWindow() const { return window; }

    std::vector<HWND> children() const
    {
        std::vector<HWND> result;
        // Lists direct children only, through the first-child and next-sibling links, so nested
        // windows inside the view do not count.
        for (auto* child = GetWindow (window, GW_CHILD); child != nullptr; child = GetWindow (child, GW_HWNDNEXT))
            result.push_back (child);
        return result;
    }

    // The host's message loop, which delivers the view's timers and paint messages.
    static void runFor (std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        // Drains every pending message, then waits up to 5 ms for new input, so the loop neither
        // spins nor oversleeps the deadline by much.
        while (std::chrono::steady_clock::now() < end)
        {
            MSG message;
            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }
            MsgWaitForMultipleObjects (0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }

    // 0xRRGGBB, as the editor's colours are written.
    static unsigned long pixelOf (HWND child, int x, int y)
    {
        // Each GetDC is paired with ReleaseDC so that no device context is kept.
        auto* context = GetDC (child);
        const auto colour = GetPixel (context, x, y);
        ReleaseDC (child, context);
        // GetPixel returns the colour as 0x00BBGGRR; the channels are reordered, so pure red
        // becomes 0xFF0000.
        return (unsigned long) GetRValue (colour) << 16 | (unsigned long) GetGValue (colour) << 8 | GetBValue (colour);
    }

private:
    static constexpr const wchar_t* className = L"CorvelHostWindow";
    HWND window = nullptr;
};

// The frame around an embedded view: it grants every size the view asks for.
class HostFrame : public HostObject<IPlugFrame>
{
public:
    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return kInvalidArgument;

        requestedSizes.push_back (*newSize);
        // The request is recorded even when onSize refuses it.
        return view->onSize (newSize);
    }

    std::vector<ViewRect> requestedSizes;
};

class WindowsEditorViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (loadedModule().isLoaded()) << loadedModule().getLoadError();
        ASSERT_TRUE (instance.isValid());
    }

    PluginInstance instance;
};
} // namespace

TEST_F (WindowsEditorViewTest, ViewEmbedsOnlyIntoAWindowHandle)
{
    auto* view = instance.controller->createView (Vst::ViewType::kEditor);
    ASSERT_NE (view, nullptr);

    ViewRect size {};
    EXPECT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), 800);
    EXPECT_EQ (size.getHeight(), 600);
    EXPECT_EQ (view->canResize(), kResultFalse);
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultFalse);

    // A count of 0 means the view object was deleted, not just released.
    EXPECT_EQ (view->release(), 0u);
    EXPECT_TRUE (instance.shutDown());
}

TEST_F (WindowsEditorViewTest, OpensAndClosesInAHostWindowWhileAudioRuns)
{
    HostWindow window;
    ASSERT_TRUE (window.isOpen());
    HostFrame frame;

    // Processing runs at 48 kHz with 256-sample blocks, the block size the audio thread is given.
    ASSERT_TRUE (instance.activate (48000.0, 256));
    auto audio = std::make_unique<AudioThread> (instance, 256);

    // Four open and close cycles check that a second view attaches cleanly after the first is
    // gone.
    for (int cycle = 0; cycle < 4; ++cycle)
    {
        SCOPED_TRACE (cycle);
        auto* view = instance.controller->createView (Vst::ViewType::kEditor);
        ASSERT_NE (view, nullptr);

        // The frame is set before attaching, so resize requests made while attaching reach it.
        EXPECT_EQ (view->setFrame (&frame), kResultTrue);
        ASSERT_EQ (view->attached (window.systemWindow(), kPlatformTypeHWND), kResultTrue);

        // Long enough for several of the editor's timer ticks and repaints.
        HostWindow::runFor (400ms);

        const auto children = window.children();
        // Exactly one child: the view's own window, sized to the view.
        ASSERT_EQ (children.size(), 1u);
        RECT area {};
        GetClientRect (children.front(), &area);
        EXPECT_EQ (area.right - area.left, 800);
        EXPECT_EQ (area.bottom - area.top, 600);
        EXPECT_TRUE (IsWindowVisible (children.front()));

        // The history graph's panel, painted into the host's window.
        EXPECT_EQ (HostWindow::pixelOf (children.front(), 300, 500), 0x0d1117u);

        // Teardown runs in host order: removed, clear the frame, then release the last reference.
        EXPECT_EQ (view->removed(), kResultOk);
        EXPECT_EQ (view->setFrame (nullptr), kResultTrue);
        EXPECT_EQ (view->release(), 0u);

        // Lets the window-destruction messages run before the child list is checked.
        HostWindow::runFor (50ms);
        EXPECT_TRUE (window.children().empty());
    }

    EXPECT_GT (audio->blocksProcessed(), 0);
    // The audio thread object goes before shutDown, which deactivates and releases the processor
    // it was given.
    audio.reset();

    for (const auto& requested : frame.requestedSizes)
    {
        // With canResize answering false, any size requested must still be the fixed 800 × 600.
        EXPECT_EQ (requested.getWidth(), 800);
        EXPECT_EQ (requested.getHeight(), 600);
    }

    EXPECT_TRUE (instance.shutDown());
    // Zero means the plug-in kept no reference to the frame after shutdown.
    EXPECT_EQ (frame.heldByPlugin(), 0u);
}
