// The message queue. The page's events arrive while the program sleeps (its
// Sleep yields to the browser) and wait here, in order, for PeekMessageW.
#include "platform/shared/posted_messages.h"
#include "platform/web/web_window.h"

#include <cstdint>
#include <deque>

namespace webwin {

namespace {

// An event of the page not yet turned into a message.
struct PendingInput {
    MSG message;
    POINT hitTestPoint;
};

struct Queue {
    win32queue::PostedMessages messages;
    std::deque<PendingInput> input;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

LPARAM packPoint(POINT point) {
    return MAKELPARAM(static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y));
}

// One event at a time, so that what a window procedure does on one message (it
// may act on the hit test) is seen before the next event becomes a message.
bool postNextInput() {
    auto& input = queue().input;
    if (input.empty()) return false;
    const PendingInput next = input.front();
    input.pop_front();
    SendMessageW(next.message.hwnd, WM_NCHITTEST, 0, packPoint(next.hitTestPoint));
    queue().messages.post(next.message);
    return true;
}

}  // namespace

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    queue().messages.post(MSG{window, message, wParam, lParam, GetTickCount(), cursorInWindow()});
}

void postAfterHitTest(HWND window, POINT point, UINT message, WPARAM wParam, LPARAM lParam) {
    queue().input.push_back(PendingInput{MSG{window, message, wParam, lParam, GetTickCount(), point}, point});
}

}  // namespace webwin

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    return webwin::queue().messages.peek(message, window, filterMin, filterMax, removeFlags, webwin::postNextInput);
}

BOOL TranslateMessage(const MSG* message) {
    // Character messages are not made: nothing in the program reads them.
    if (!message) return FALSE;
    const UINT m = message->message;
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window) return 0;
    return window->procedure(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) { webwin::queue().messages.postQuit(exitCode); }
