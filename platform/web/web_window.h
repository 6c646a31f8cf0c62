// The object behind a window handle of the browser backend: the page's canvas,
// which has room for one window, the program's.
#pragma once

#include "platform/win32.h"

#include <string>

struct HWND__ {
    std::wstring className;
    UINT classStyle;
    WNDPROC procedure;
    int width;
    int height;
    bool shown = false;
};

namespace webwin {

// The canvas the page gives the program, as html5.h names targets.
inline constexpr const char* kCanvas = "#canvas";

// The outer window carries a one-pixel border around the client area, as a
// WS_BORDER window does on Windows: client pixel (0, 0) is window pixel (1, 1).
constexpr int borderWidth = 1;

// The program's window, or null before it is created.
HWND mainWindow();

// Input from the page, as messages waiting for PeekMessageW.
void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A mouse message that arrives as Windows delivers it: the window is asked what
// lies under the mouse (at `point`, in window pixels) when the message is taken
// from the queue, not when the page saw the event.
void postAfterHitTest(HWND window, POINT point, UINT message, WPARAM wParam, LPARAM lParam);
// Starts turning the page's keyboard and mouse events into messages for window.
void listenForInput(HWND window);
// The last mouse position, in window pixels.
POINT cursorInWindow();

}  // namespace webwin
