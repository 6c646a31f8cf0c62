// The message queue. The page's events arrive while the program sleeps (its
// Sleep yields to the browser) and wait here, in order, for PeekMessageW.
#include "platform/web/web_window.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace webwin {

namespace {

// An event of the page not yet turned into a message.
struct PendingInput {
    MSG message;
    POINT hitTestPoint;
};

struct Queue {
    std::deque<MSG> posted;
    std::deque<PendingInput> input;
    std::optional<int> quitCode;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

struct Filter {
    HWND window;
    UINT first;
    UINT last;

    bool matches(const MSG& message) const {
        const bool anyMessage = first == 0 && last == 0;
        return (!window || message.hwnd == window) &&
               (anyMessage || (message.message >= first && message.message <= last));
    }
};

bool takePosted(const Filter& filter, MSG* message, bool remove) {
    auto& posted = queue().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!filter.matches(*it)) continue;
        *message = *it;
        if (remove) posted.erase(it);
        return true;
    }
    return false;
}

// WM_QUIT comes only once nothing else is waiting, as on Windows.
bool takeQuit(const Filter& filter, MSG* message, bool remove) {
    auto& quitCode = queue().quitCode;
    const MSG quit{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode.value_or(0)), 0, GetTickCount(), {}};
    if (!quitCode || !filter.matches(quit)) return false;
    *message = quit;
    if (remove) quitCode.reset();
    return true;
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
    queue().posted.push_back(next.message);
    return true;
}

}  // namespace

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    queue().posted.push_back(MSG{window, message, wParam, lParam, GetTickCount(), cursorInWindow()});
}

void postAfterHitTest(HWND window, POINT point, UINT message, WPARAM wParam, LPARAM lParam) {
    queue().input.push_back(PendingInput{MSG{window, message, wParam, lParam, GetTickCount(), point}, point});
}

}  // namespace webwin

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!message) return FALSE;
    const webwin::Filter filter{window, filterMin, filterMax};
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    do {
        if (webwin::takePosted(filter, message, remove)) return TRUE;
    } while (webwin::postNextInput());
    return webwin::takeQuit(filter, message, remove) ? TRUE : FALSE;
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

void PostQuitMessage(int exitCode) { webwin::queue().quitCode = exitCode; }
