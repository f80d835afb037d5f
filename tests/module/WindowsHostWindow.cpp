/*
 * Creates a visible top-level window with default message handling for plug-in views to embed
 * into, and reads back its direct children's sizes, visibility and pixels. The window is destroyed
 * with the object, but the class registration is kept. On a later construction RegisterClassW
 * fails because the class exists, and CreateWindowExW then uses the existing class.
 */
#include "WindowsHostWindow.h"

namespace
{
constexpr const wchar_t* className = L"CorvelHostWindow";
}

HostWindow::HostWindow()
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW (nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW (&windowClass);

    window = CreateWindowExW (0, className, L"Corvel module tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              0, 0, 1000, 800, nullptr, nullptr, windowClass.hInstance, nullptr);
}

HostWindow::~HostWindow()
{
    if (window != nullptr)
        DestroyWindow (window);
}

std::vector<HWND> HostWindow::children() const
{
    std::vector<HWND> result;
    // Walks only the direct children, in Z order from the top; grandchildren are not listed.
    for (auto* child = GetWindow (window, GW_CHILD); child != nullptr; child = GetWindow (child, GW_HWNDNEXT))
        result.push_back (child);
    return result;
}

Steinberg::ViewRect HostWindow::sizeOf (HWND child)
{
    RECT area {};
    GetClientRect (child, &area);
    // Client coordinates start at 0,0, so right and bottom are the child's width and height.
    return Steinberg::ViewRect (area.left, area.top, area.right, area.bottom);
}

bool HostWindow::isViewable (HWND child)
{
    return IsWindowVisible (child) != FALSE;
}

unsigned long HostWindow::pixelOf (HWND child, int x, int y)
{
    auto* context = GetDC (child);
    const auto colour = GetPixel (context, x, y);
    ReleaseDC (child, context);
    // A COLORREF is laid out as 0x00BBGGRR, so the channels are reordered: pure red, 0x000000FF,
    // becomes 0xFF0000.
    return (unsigned long) GetRValue (colour) << 16 | (unsigned long) GetGValue (colour) << 8 | GetBValue (colour);
}
