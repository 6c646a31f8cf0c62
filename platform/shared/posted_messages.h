// The part of a Win32 message queue that every window backend answers alike:
// posted messages taken in order by window and message range, and WM_QUIT only
// once nothing else is waiting, as on Windows. A backend adds its own events
// (SDL's, the page's) through the refill it hands to peek.
#pragma once

#include "platform/win32.h"

#include <deque>
#include <optional>

namespace win32queue {

class PostedMessages {
public:
    void post(const MSG& message) { posted_.push_back(message); }
    void postQuit(int exitCode) { quitCode_ = exitCode; }

    // PeekMessageW: a posted message that matches, else one more from refill()
    // while it brings any, else WM_QUIT if it was asked for.
    template <typename Refill>
    BOOL peek(MSG* message, HWND window, UINT first, UINT last, UINT removeFlags, Refill refill) {
        if (!message) return FALSE;
        const Filter filter{window, first, last};
        const bool remove = (removeFlags & PM_REMOVE) != 0;
        do {
            if (takePosted(filter, message, remove)) return TRUE;
        } while (refill());
        return takeQuit(filter, message, remove) ? TRUE : FALSE;
    }

private:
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
        for (auto it = posted_.begin(); it != posted_.end(); ++it) {
            if (!filter.matches(*it)) continue;
            *message = *it;
            if (remove) posted_.erase(it);
            return true;
        }
        return false;
    }

    bool takeQuit(const Filter& filter, MSG* message, bool remove) {
        const MSG quit{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_.value_or(0)), 0, GetTickCount(), {}};
        if (!quitCode_ || !filter.matches(quit)) return false;
        *message = quit;
        if (remove) quitCode_.reset();
        return true;
    }

    std::deque<MSG> posted_;
    std::optional<int> quitCode_;
};

}  // namespace win32queue
