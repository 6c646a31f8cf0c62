// The page's keyboard and mouse events as the window's messages. A browser's
// key codes are Windows' virtual-key codes (they were copied from them), so a
// key keeps the code it has on the desktop.
#include "platform/web/web_window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>

namespace webwin {

namespace {

// Bits of a key message's lParam.
constexpr LPARAM repeatCountOne = 1;
constexpr LPARAM altDownBit = LPARAM{1} << 29;
constexpr LPARAM previousStateBit = LPARAM{1} << 30;
constexpr LPARAM transitionBit = LPARAM{1} << 31;

POINT lastCursor{};

LPARAM packPoint(int x, int y) { return MAKELPARAM(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }

// Browsers give the left and right keys of a pair one code; Windows' messages do too.
WPARAM virtualKeyOf(const EmscriptenKeyboardEvent& key) {
    const unsigned long code = key.keyCode;
    return code > 0 && code < 256 ? static_cast<WPARAM>(code) : 0;
}

bool isSystemKey(WPARAM virtualKey, bool altDown) { return virtualKey == VK_MENU || virtualKey == VK_F10 || altDown; }

// Keys the page would act on itself (scrolling, finding) belong to the program while it runs.
bool pageWouldUse(WPARAM virtualKey) {
    return virtualKey == VK_SPACE || (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_F10 ||
           virtualKey == VK_OEM_2 || virtualKey == VK_OEM_7 || virtualKey == VK_BACK || virtualKey == VK_TAB;
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* key, void* data) {
    HWND window = static_cast<HWND>(data);
    const WPARAM virtualKey = virtualKeyOf(*key);
    if (virtualKey == 0) return EM_FALSE;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const bool altDown = key->altKey || (virtualKey == VK_MENU && down);
    const bool system = isSystemKey(virtualKey, key->altKey);
    LPARAM flags = repeatCountOne;
    if (altDown) flags |= altDownBit;
    if (!down || key->repeat) flags |= previousStateBit;
    if (!down) flags |= transitionBit;
    const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    post(window, message, virtualKey, flags);
    return pageWouldUse(virtualKey) ? EM_TRUE : EM_FALSE;
}

// Where the canvas is shown on the page and how large, in the page's units.
// clang-format off
EM_JS(void, canvasPlacement, (double* placement), {
    const canvas = Module.canvas || document.querySelector('#canvas');
    const box = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64.set([box.left, box.top, box.width, box.height], placement >> 3);
});
// clang-format on

// The canvas may be shown larger than its pixels, and a release may come from
// anywhere on the page: the point is taken from the page's own coordinates.
POINT windowPoint(HWND window, const EmscriptenMouseEvent& mouse) {
    double placement[4] = {};
    canvasPlacement(placement);
    const double scaleX = placement[2] > 0 ? window->width / placement[2] : 1.0;
    const double scaleY = placement[3] > 0 ? window->height / placement[3] : 1.0;
    return POINT{static_cast<LONG>(std::floor((mouse.clientX - placement[0]) * scaleX)),
                 static_cast<LONG>(std::floor((mouse.clientY - placement[1]) * scaleY))};
}

WPARAM mouseKeyFlags(const EmscriptenMouseEvent& mouse) {
    WPARAM flags = 0;
    if (mouse.buttons & 1) flags |= MK_LBUTTON;
    if (mouse.buttons & 2) flags |= MK_RBUTTON;
    if (mouse.buttons & 4) flags |= MK_MBUTTON;
    if (mouse.shiftKey) flags |= MK_SHIFT;
    if (mouse.ctrlKey) flags |= MK_CONTROL;
    return flags;
}

UINT buttonMessage(unsigned short button, bool down) {
    switch (button) {
        case 0: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case 1: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        case 2: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        default: return WM_NULL;
    }
}

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* mouse, void* data) {
    HWND window = static_cast<HWND>(data);
    lastCursor = windowPoint(window, *mouse);
    UINT message = WM_MOUSEMOVE;
    if (eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        message = buttonMessage(mouse->button, eventType == EMSCRIPTEN_EVENT_MOUSEDOWN);
        if (message == WM_NULL) return EM_FALSE;
    }
    // Windows asks the window what lies under the mouse before every mouse message.
    postAfterHitTest(window, lastCursor, message, mouseKeyFlags(*mouse),
                     packPoint(lastCursor.x - borderWidth, lastCursor.y - borderWidth));
    return EM_TRUE;
}

}  // namespace

void listenForInput(HWND window) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_TRUE, onKey);
    emscripten_set_mousedown_callback(kCanvas, window, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, window, EM_TRUE, onMouse);
    // A release outside the canvas still ends the press, as a captured mouse does.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_TRUE, onMouse);
}

POINT cursorInWindow() { return lastCursor; }

}  // namespace webwin
