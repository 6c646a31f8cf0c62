/*
 * Turns SDL keyboard and mouse events into the message, wParam and lParam that a Windows window
 * procedure receives. Keys become key or system-key messages with lParam's repeat, Alt and
 * transition bits. Mouse events carry MK_* flags in wParam and a packed client point in lParam.
 * That point is the event position divided by the window scale, rounded down, less the one-pixel
 * border.
 */
#include "platform/sdl/event_translation.h"

#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_window.h"

namespace sdlwin {

namespace {

// Bits of a key message's lParam.
constexpr LPARAM repeatCountOne = 1;
constexpr LPARAM altDownBit = LPARAM{1} << 29;
constexpr LPARAM previousStateBit = LPARAM{1} << 30;
constexpr LPARAM transitionBit = LPARAM{1} << 31;

// Sent only to classes with CS_DBLCLKS, which the program's class is not.
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;

// A key is a system key when it is Alt or F10 itself or is pressed while Alt is held, so Alt with
// any key arrives as WM_SYSKEYDOWN or WM_SYSKEYUP.
bool isSystemKey(WPARAM virtualKey, Uint16 modifiers) {
    return virtualKey == VK_MENU || virtualKey == VK_F10 || (modifiers & KMOD_ALT) != 0;
}

LPARAM keyFlags(const SDL_KeyboardEvent& key, bool altDown) {
    const bool down = key.state == SDL_PRESSED;
    LPARAM flags = repeatCountOne;
    if (altDown) flags |= altDownBit;
    // The previous-state bit is set on every release and on auto-repeated presses, so only the
    // first press of a key reads as fresh; the transition bit is set only on release.
    if (!down || key.repeat) flags |= previousStateBit;
    if (!down) flags |= transitionBit;
    return flags;
}

struct ButtonMessages {
    UINT down;
    UINT up;
    UINT doubleClick;
};

// Buttons other than left, right and middle give no message, and the caller posts nothing for
// them.
std::optional<ButtonMessages> messagesForButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return ButtonMessages{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
        case SDL_BUTTON_RIGHT: return ButtonMessages{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
        case SDL_BUTTON_MIDDLE: return ButtonMessages{WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
        default: return std::nullopt;
    }
}

// Rounds toward minus infinity, so that a point left of or above the window stays outside it.
int unscaled(int screenPixels, int scale) {
    // Division truncates toward zero, so -3 / 2 gives -1; since -1 * 2 = -2 is above -3, the
    // result is lowered to -2.
    const int quotient = screenPixels / scale;
    return quotient * scale > screenPixels ? quotient - 1 : quotient;
}

LPARAM clientPoint(int windowX, int windowY, int scale) {
    // Example at scale 2: window pixel (3, 5) unscales to (1, 2), which less the border is client
    // (0, 1). Window pixel (1, 1) unscales to (0, 0), giving client (-1, -1), just outside the
    // client area.
    return packPoint(unscaled(windowX, scale) - borderWidth, unscaled(windowY, scale) - borderWidth);
}

}  // namespace

// Each coordinate is cut to 16 bits before packing, so -1 fills its word with all ones and reads
// back as -1 when taken as a signed 16-bit value.
LPARAM packPoint(int x, int y) { return MAKELPARAM(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }

WPARAM mouseKeyFlags(Uint32 buttonMask, Uint16 modifiers) {
    WPARAM flags = 0;
    if (buttonMask & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (buttonMask & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    if (buttonMask & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
    if (modifiers & KMOD_SHIFT) flags |= MK_SHIFT;
    if (modifiers & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

std::optional<Message> keyMessage(const SDL_KeyboardEvent& key) {
    const WPARAM virtualKey = virtualKeyFor(key.keysym);
    // Keys the keymap gives 0 for produce no message at all.
    if (virtualKey == 0) return std::nullopt;
    const bool down = key.state == SDL_PRESSED;
    const bool system = isSystemKey(virtualKey, key.keysym.mod);
    const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    // Alt counts as down while the Alt key itself is being pressed, even if SDL's modifier state
    // does not include it yet. On the Alt release it counts only if the modifier state still shows
    // Alt.
    const bool altDown = (key.keysym.mod & KMOD_ALT) != 0 || (virtualKey == VK_MENU && down);
    return Message{message, virtualKey, keyFlags(key, altDown)};
}

Message mouseMoveMessage(const SDL_MouseMotionEvent& motion, Uint16 modifiers, int scale) {
    return Message{WM_MOUSEMOVE, mouseKeyFlags(motion.state, modifiers), clientPoint(motion.x, motion.y, scale)};
}

std::optional<Message> mouseButtonMessage(const SDL_MouseButtonEvent& button, Uint32 heldButtons, Uint16 modifiers,
                                          bool doubleClicks, int scale) {
    const auto messages = messagesForButton(button.button);
    if (!messages) return std::nullopt;
    UINT message = messages->up;
    if (button.state == SDL_PRESSED)
        message = doubleClicks && button.clicks % 2 == 0 ? messages->doubleClick : messages->down;
    // The MK_* flags come from the mask after the event, so a release no longer shows its own
    // button as held.
    return Message{message, mouseKeyFlags(heldButtons, modifiers), clientPoint(button.x, button.y, scale)};
}

}  // namespace sdlwin
