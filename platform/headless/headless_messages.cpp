// The message queue of the headless world: scripted input becomes the messages
// Windows would deliver, at the virtual times the script gives.
#include "platform/headless/headless_world.h"

using headless::detail::InputKind;
using headless::detail::ScriptedInput;
using headless::detail::theWindow;
using headless::detail::world;

namespace {

MSG makeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    auto& w = world();
    MSG msg{};
    // WM_QUIT carries no window, so DispatchMessageW never hands it to the procedure.
    msg.hwnd = message == WM_QUIT ? nullptr : theWindow();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = w.tick;
    // Screen point: the window's outer top-left plus one pixel plus the client mouse position; a
    // window at 100, 50 with the mouse at 10, 20 gives 111, 71.
    msg.pt = {w.window.x + 1 + w.mouseX, w.window.y + 1 + w.mouseY};
    return msg;
}

WPARAM mouseKeyFlags() {
    const auto& w = world();
    WPARAM flags = 0;
    if (w.leftDown) flags |= MK_LBUTTON;
    if (w.rightDown) flags |= MK_RBUTTON;
    if (w.keyDown[VK_SHIFT]) flags |= MK_SHIFT;
    if (w.keyDown[VK_CONTROL]) flags |= MK_CONTROL;
    return flags;
}

// Key messages as Windows builds them: Alt, keys held with Alt, and F10 are system keys.
MSG keyMessage(const ScriptedInput& input) {
    auto& w = world();
    // The key is masked to 0–255 so the keyDown lookup stays in range; the message still carries
    // the unmasked value.
    const WPARAM key = input.virtualKey & 0xFF;
    const bool wasDown = w.keyDown[key];
    // Set before Alt is read and cleared after, so Alt's own press and release both read alt as
    // held and become system keys.
    if (input.down) w.keyDown[key] = true;
    const bool alt = w.keyDown[VK_MENU];
    if (!input.down) w.keyDown[key] = false;
    const bool system = alt || key == VK_F10;
    UINT message = input.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1; bit 29 for Alt with another key, bit 30 when the key was already down or is
    // released, bit 31 on release. A repeated A press gives 1 | 1 << 30.
    std::uint32_t lParam = 1;
    if (alt && key != VK_MENU) lParam |= 1u << 29;
    if (wasDown || !input.down) lParam |= 1u << 30;
    if (!input.down) lParam |= 1u << 31;
    // Through int32 so that bit 31 sign-extends into a wider LPARAM.
    return makeMessage(message, input.virtualKey, static_cast<LPARAM>(static_cast<std::int32_t>(lParam)));
}

MSG mouseMessage(const ScriptedInput& input) {
    auto& w = world();
    if (input.kind == InputKind::MouseMove) {
        w.mouseX = input.x;
        w.mouseY = input.y;
    } else if (input.message == WM_LBUTTONDOWN || input.message == WM_LBUTTONUP) {
        // Button state changes before the flags are built, so a down message carries its own
        // button flag and an up message does not.
        w.leftDown = input.message == WM_LBUTTONDOWN;
    } else if (input.message == WM_RBUTTONDOWN || input.message == WM_RBUTTONUP) {
        w.rightDown = input.message == WM_RBUTTONDOWN;
    }
    return makeMessage(input.message, mouseKeyFlags(), MAKELPARAM(w.mouseX, w.mouseY));
}

bool isMouse(const ScriptedInput& input) {
    return input.kind == InputKind::MouseMove || input.kind == InputKind::Button;
}

MSG toMessage(const ScriptedInput& input) {
    switch (input.kind) {
        case InputKind::Key: return keyMessage(input);
        case InputKind::MouseMove:
        case InputKind::Button: return mouseMessage(input);
        case InputKind::Close: return makeMessage(WM_CLOSE, 0, 0);
        case InputKind::Quit: return makeMessage(WM_QUIT, 0, 0);
        case InputKind::Raw: break;
    }
    return makeMessage(input.message, input.wParam, input.lParam);
}

bool takeDueInput(MSG* msg) {
    auto& w = world();
    // Due once its time is at most the elapsed ticks; unsigned subtraction keeps this right across
    // the wrap: start 0xFFFFFFF0 and tick 0x10 give 0x20.
    if (w.script.empty() || w.script.front().at > w.tick - w.startTick) return false;
    const ScriptedInput input = w.script.front();
    w.script.pop_front();
    *msg = toMessage(input);
    // Windows asks the window where the mouse is before it posts a mouse message;
    // the answer may start a caption drag, which runs to its end in here.
    if (isMouse(input) && w.procedure) headless::detail::send(WM_NCHITTEST, 0, MAKELPARAM(msg->pt.x, msg->pt.y));
    return true;
}

bool timeLimitReached() {
    auto& w = world();
    // Fires until a removing peek sets timedOut; peeks without PM_REMOVE keep seeing WM_QUIT.
    return w.timeLimit && !w.timedOut && w.tick - w.startTick >= *w.timeLimit;
}

}  // namespace

namespace headless::detail {

LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) {
    auto& w = world();
    // Nothing to deliver to gives 0, and WM_CLOSE counts as delivered only when it reaches the
    // procedure.
    if (!w.procedure || !w.window.exists) return 0;
    if (message == WM_CLOSE) w.closeDelivered = true;
    return w.procedure(theWindow(), message, wParam, lParam);
}

}  // namespace headless::detail

BOOL PeekMessageW(MSG* msg, HWND, UINT, UINT, UINT removeFlags) {
    auto& w = world();
    if (!msg) return FALSE;
    if (timeLimitReached()) {
        if (removeFlags & PM_REMOVE) w.timedOut = true;
        *msg = makeMessage(WM_QUIT, 0, 0);
        return TRUE;
    }
    // Posted messages come before scripted input, which is taken off the script even by a peek
    // without PM_REMOVE.
    if (!w.posted.empty()) {
        *msg = w.posted.front();
        if (removeFlags & PM_REMOVE) w.posted.pop_front();
    } else if (!takeDueInput(msg)) {
        return FALSE;
    }
    if (msg->message == WM_QUIT) w.quitDelivered = true;
    return TRUE;
}

// No WM_CHAR messages are generated.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg || msg->hwnd != theWindow()) return 0;
    return headless::detail::send(msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != theWindow()) return 0;
    return headless::detail::send(message, wParam, lParam);
}

// The exit code travels in wParam, as with Windows' WM_QUIT.
void PostQuitMessage(int exitCode) { world().posted.push_back(makeMessage(WM_QUIT, static_cast<WPARAM>(exitCode), 0)); }
