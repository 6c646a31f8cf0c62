// The SDL2 window backend: key codes, message packing, and the messages a
// window procedure receives for SDL's events, under a private X server.
#include "platform/sdl/event_translation.h"
#include "platform/sdl/keymap.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    SDL_Scancode scancode;
    WPARAM virtualKey;
};

// Sided keys collapse to one code here: keypad Enter and Return both give VK_RETURN, left Alt
// gives VK_MENU and right Ctrl gives VK_CONTROL, while letters and digits give their own uppercase
// character or digit.
TEST(SdlKeymap, PhysicalKeysGiveTheirWindowsCodes) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_KP_PLUS, VK_ADD},
        {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
        {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
        {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDL_SCANCODE_RETURN, VK_RETURN},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_F10, VK_F10},
        {SDL_SCANCODE_F24, VK_F24},
        {SDL_SCANCODE_KP_0, VK_NUMPAD0},
        {SDL_SCANCODE_KP_9, VK_NUMPAD9},
        {SDL_SCANCODE_LEFT, VK_LEFT},
        {SDL_SCANCODE_RIGHT, VK_RIGHT},
        {SDL_SCANCODE_LALT, VK_MENU},
        {SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    };
    // The scancode's SDL name is streamed into each failure, so a wrong row can be told apart from
    // the others.
    for (const KeyCase& key : cases)
        EXPECT_EQ(sdlwin::virtualKeyFor(key.scancode), key.virtualKey) << SDL_GetScancodeName(key.scancode);
}

TEST(SdlKeymap, EveryKeyOfAFullKeyboardHasACode) {
    // Zero means no code, so every scancode from A through keypad period in SDL's enumeration must
    // map to something nonzero.
    for (int code = SDL_SCANCODE_A; code <= SDL_SCANCODE_KP_PERIOD; ++code)
        EXPECT_NE(sdlwin::virtualKeyFor(static_cast<SDL_Scancode>(code)), 0u) << code;
    // SDL_SCANCODE_UNKNOWN, -1 below the range and SDL_NUM_SCANCODES just past it all have to
    // answer 0, so the lookup must check both ends of the range.
    EXPECT_EQ(sdlwin::virtualKeyFor(SDL_SCANCODE_UNKNOWN), 0u);
    EXPECT_EQ(sdlwin::virtualKeyFor(static_cast<SDL_Scancode>(-1)), 0u);
    EXPECT_EQ(sdlwin::virtualKeyFor(SDL_NUM_SCANCODES), 0u);
}

// A row of the layout-aware lookup: a label printed on failure, the key's physical position, the
// keycode its layout types there, and the code expected.
struct LayoutCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    WPARAM virtualKey;
};

// Letters and digits follow the layout, as Windows' codes do; what a layout
// puts on a key that is not a Latin letter or digit leaves it at its position.
TEST(SdlKeymap, LettersAndDigitsFollowTheLayout) {
    // Traced: on French the key at Q types a, so it gives 'A'; the key at 1 types &, which is not
    // a letter or digit, so it falls back to its position and gives '1'; the Russian keycode is
    // not Latin either, so the key at F gives 'F'. Keypad keys and Enter keep their own codes
    // whatever the keycode.
    const LayoutCase cases[] = {
        {"French: the key at Q types a", SDL_SCANCODE_Q, SDLK_a, 'A'},
        {"French: the key at A types q", SDL_SCANCODE_A, SDLK_q, 'Q'},
        {"French: the key at ; types m", SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
        {"French: the key at 1 types &", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
        {"French: the key at M types ,", SDL_SCANCODE_M, SDLK_COMMA, 'M'},
        {"German: the key at Y types z", SDL_SCANCODE_Y, SDLK_z, 'Z'},
        {"Dvorak: the key at E types .", SDL_SCANCODE_E, SDLK_PERIOD, 'E'},
        {"Dvorak: the key at D types e", SDL_SCANCODE_D, SDLK_e, 'E'},
        {"Russian: the key at F types ф", SDL_SCANCODE_F, 0x444, 'F'},
        {"keypad 5 stays a keypad key", SDL_SCANCODE_KP_5, SDLK_KP_5, VK_NUMPAD0 + 5},
        {"keypad + stays VK_ADD", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, VK_ADD},
        {"Enter stays Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
    };
    for (const LayoutCase& c : cases) {
        // Zeroed first so the modifiers and other fields hold no stray values; only scancode and
        // sym vary between rows.
        SDL_Keysym keysym{};
        keysym.scancode = c.scancode;
        keysym.sym = c.keycode;
        EXPECT_EQ(sdlwin::virtualKeyFor(keysym), c.virtualKey) << c.name;
    }
}

// Builds a keyboard event with type and state set together from one flag; windowID is left 0, so
// tests that push the event through SDL set it themselves.
SDL_KeyboardEvent key(SDL_Scancode scancode, bool down, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
    SDL_KeyboardEvent event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.repeat = repeat;
    event.keysym.scancode = scancode;
    event.keysym.mod = modifiers;
    return event;
}

struct KeyMessageCase {
    const char* name;
    SDL_KeyboardEvent event;
    UINT message;
};

// Alt held on either side, the Alt key itself even once its modifier is clear, and F10 all give
// the WM_SYS variants; a plain repeat is still an ordinary WM_KEYDOWN.
TEST(SdlEvents, AltKeysAndF10AreSystemKeys) {
    const KeyMessageCase cases[] = {
        {"E down", key(SDL_SCANCODE_E, true), WM_KEYDOWN},
        {"E up", key(SDL_SCANCODE_E, false), WM_KEYUP},
        {"E repeated", key(SDL_SCANCODE_E, true, KMOD_NONE, true), WM_KEYDOWN},
        {"Alt+E down", key(SDL_SCANCODE_E, true, KMOD_LALT), WM_SYSKEYDOWN},
        {"Alt+E up", key(SDL_SCANCODE_E, false, KMOD_RALT), WM_SYSKEYUP},
        {"Alt down", key(SDL_SCANCODE_LALT, true), WM_SYSKEYDOWN},
        {"Alt up (modifier already clear)", key(SDL_SCANCODE_LALT, false), WM_SYSKEYUP},
        {"F10 down", key(SDL_SCANCODE_F10, true), WM_SYSKEYDOWN},
        {"F10 up", key(SDL_SCANCODE_F10, false), WM_SYSKEYUP},
    };
    for (const auto& c : cases) {
        const auto message = sdlwin::keyMessage(c.event);
        ASSERT_TRUE(message) << c.name;
        EXPECT_EQ(message->message, c.message) << c.name;
    }
    // A key with no virtual code gives no message at all: keyMessage answers an empty result.
    EXPECT_FALSE(sdlwin::keyMessage(key(SDL_SCANCODE_UNKNOWN, true)));
}

TEST(SdlEvents, KeyFlagsTellRepeatsAndReleases) {
    // In a Windows key message's lParam, bit 30 holds the key's previous state and bit 31 the
    // transition state. A fresh press has both clear, a repeat sets only bit 30, and a release
    // sets both.
    constexpr LPARAM previous = LPARAM{1} << 30, transition = LPARAM{1} << 31;
    EXPECT_EQ(sdlwin::keyMessage(key(SDL_SCANCODE_P, true))->lParam & (previous | transition), 0);
    EXPECT_EQ(sdlwin::keyMessage(key(SDL_SCANCODE_P, true, KMOD_NONE, true))->lParam & (previous | transition),
              previous);
    EXPECT_EQ(sdlwin::keyMessage(key(SDL_SCANCODE_P, false))->lParam & (previous | transition), previous | transition);
}

TEST(SdlEvents, MousePositionsAreSignedClientPixels) {
    SDL_MouseMotionEvent motion{};
    // The left button is held throughout, so every move must carry MK_LBUTTON in wParam.
    motion.state = SDL_BUTTON_LMASK;
    // On a window scaled ×2 each client pixel is two screen pixels square.
    struct {
        // Client coordinates are floor(window / scale) - 1 on each axis. Traced: at scale 2,
        // (1639, 639) gives 819 - 1 = 818 and 319 - 1 = 318; (-1, -2) gives -1 - 1 = -2 on both
        // axes, so negatives round down, not toward zero.
        int scale, windowX, windowY, clientX, clientY;
    } const cases[] = {{1, 1, 1, 0, 0},         {1, 818, 318, 817, 317}, {1, 0, 0, -1, -1},
                       {1, -40, 500, -41, 499}, {2, 2, 3, 0, 0},         {2, 1639, 639, 818, 318},
                       {2, 1, 1, -1, -1},       {2, -1, -2, -2, -2},     {3, 1500, 600, 499, 199}};
    for (const auto& c : cases) {
        motion.x = c.windowX;
        motion.y = c.windowY;
        const sdlwin::Message message = sdlwin::mouseMoveMessage(motion, KMOD_NONE, c.scale);
        EXPECT_EQ(message.message, WM_MOUSEMOVE);
        // LOWORD and HIWORD return unsigned words, so the casts to int16 are what let the negative
        // rows compare as negatives.
        EXPECT_EQ(static_cast<std::int16_t>(LOWORD(message.lParam)), c.clientX);
        EXPECT_EQ(static_cast<std::int16_t>(HIWORD(message.lParam)), c.clientY);
        EXPECT_EQ(message.wParam, MK_LBUTTON);
    }
}

TEST(SdlEvents, DoubleClicksOnlyForClassesThatAskForThem) {
    SDL_MouseButtonEvent button{};
    button.button = SDL_BUTTON_LEFT;
    button.state = SDL_PRESSED;
    button.clicks = 2;
    // With clicks set to 2, the last argument decides: false gives an ordinary WM_LBUTTONDOWN,
    // true gives WM_LBUTTONDBLCLK.
    EXPECT_EQ(sdlwin::mouseButtonMessage(button, SDL_BUTTON_LMASK, KMOD_NONE, false)->message, WM_LBUTTONDOWN);
    EXPECT_EQ(sdlwin::mouseButtonMessage(button, SDL_BUTTON_LMASK, KMOD_NONE, true)->message, WM_LBUTTONDBLCLK);
    button.state = SDL_RELEASED;
    // The release passes an empty button mask, so wParam holds only the shift flag taken from
    // KMOD_SHIFT.
    const auto up = sdlwin::mouseButtonMessage(button, 0, KMOD_SHIFT, false);
    EXPECT_EQ(up->message, WM_LBUTTONUP);
    EXPECT_EQ(up->wParam, MK_SHIFT);
    button.button = SDL_BUTTON_X1;
    // X1 has no message here, so the result is empty.
    EXPECT_FALSE(sdlwin::mouseButtonMessage(button, 0, KMOD_NONE, false));
}

// A window on a private X server, and the messages its procedure received.
class SdlWindowTest : public ::testing::Test {
protected:
    // Static because procedure is a plain function with no test instance; it outlives each case,
    // and SetUp empties it.
    static inline std::vector<MSG> received;

    static LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Each message is recorded before the default procedure sees it, so the record keeps the
        // order of dispatch.
        received.push_back(MSG{window, message, wParam, lParam, 0, {}});
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static void SetUpTestSuite() {
        // Tries displays :150 to :169, skipping any whose socket already exists, and stops at the
        // first server that comes up.
        for (int number = 150; number < 170 && !display; ++number) {
            const std::string name = ":" + std::to_string(number);
            if (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0) continue;
            const pid_t child = fork();
            if (child == 0) {
                // -noreset: the server would otherwise reset, refusing connections for a
                // moment, whenever its last client leaves.
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset",
                       static_cast<char*>(nullptr));
                // Reached only if exec fails; _exit leaves the parent's atexit handlers and
                // buffered output untouched in the forked child.
                _exit(127);
            }
            // Polls up to 50 times at 100 ms, about five seconds, for the server's socket to
            // appear.
            for (int wait = 0; wait < 50; ++wait) {
                usleep(100000);
                if (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0) {
                    xvfb = child;
                    setenv("DISPLAY", name.c_str(), 1);
                    display = true;
                    break;
                }
                // A child that has already exited is reaped here, ending the wait early so the
                // next number is tried.
                if (waitpid(child, nullptr, WNOHANG) == child) break;
            }
            // The server never showed its socket in time, so it is stopped before the next number
            // is tried.
            if (!display) kill(child, SIGTERM);
        }
        // Without a display neither the class nor the window is made; SetUp then skips every case.
        if (!display) return;
        // A further 200 ms passes after the socket appears before the first window is created.
        usleep(200000);
        const WNDCLASSEXW wc{sizeof(WNDCLASSEXW),
                             CS_CLASSDC,
                             procedure,
                             0,
                             0,
                             GetModuleHandleW(nullptr),
                             nullptr,
                             LoadCursorW(nullptr, IDC_ARROW),
                             nullptr,
                             nullptr,
                             L"musicdisk",
                             nullptr};
        RegisterClassExW(&wc);
        // The window's origin (10, 100) is what the hit-test case adds to its client point.
        window = CreateWindowExW(0, L"musicdisk", L"Velmora 2", WS_POPUPWINDOW, 10, 100, 820, 320, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
    }

    static void TearDownTestSuite() {
        // xvfb stays 0 when no server started, so nothing is signalled; otherwise the server is
        // terminated and then reaped.
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
    }

    void SetUp() override {
        if (!display) GTEST_SKIP() << "Xvfb could not start";
        ASSERT_NE(window, nullptr);
        // Messages left from window creation or an earlier case are dispatched and then discarded,
        // so received holds only this case's messages.
        pump();
        received.clear();
    }

    static void pump() {
        MSG message;
        // Dispatches queued messages until PeekMessageW finds none, each passing through
        // TranslateMessage first.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    static Uint32 windowId() {
        // Pushed events carry this id; the window with mouse focus is used when there is one,
        // otherwise SDL's window number 1.
        SDL_Window* sdl = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetWindowFromID(1);
        return SDL_GetWindowID(sdl);
    }

    // Only the message ids, in arrival order, for comparison against an expected list.
    static std::vector<UINT> messages() {
        std::vector<UINT> list;
        for (const MSG& m : received) list.push_back(m.message);
        return list;
    }

    // Turns true only once an Xvfb socket was seen and DISPLAY points to it.
    static inline bool display = false;
    static inline pid_t xvfb = 0;
    static inline HWND window = nullptr;
};

// Traced: the press at window (41, 21) reaches the procedure as client (40, 20), one less on each
// axis, while its hit test carries screen (51, 121).
TEST_F(SdlWindowTest, EveryMouseMessageFollowsAHitTest) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button =
        SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, windowId(), 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 41, 21};
    SDL_PushEvent(&event);
    // The event is reused for the release, so both the outer type and the button's own type are
    // switched.
    event.button.type = event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    pump();
    const std::vector<UINT> expected = {WM_NCHITTEST, WM_LBUTTONDOWN, WM_NCHITTEST, WM_LBUTTONUP};
    EXPECT_EQ(messages(), expected);
    const MSG& down = received.at(1);
    EXPECT_EQ(LOWORD(down.lParam), 40);
    EXPECT_EQ(HIWORD(down.lParam), 20);
    EXPECT_EQ(down.wParam, MK_LBUTTON);
    // The hit test carries the point on the screen: the window stands at (10, 100).
    EXPECT_EQ(LOWORD(received.at(0).lParam), 10 + 41);
    EXPECT_EQ(HIWORD(received.at(0).lParam), 100 + 21);
}

// Both an SDL quit request and Alt+F4 must reach the procedure as WM_CLOSE; Alt+F4 first gives its
// own WM_SYSKEYDOWN.
TEST_F(SdlWindowTest, CloseRequestsBecomeWmClose) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pump();
    SDL_Event altF4{};
    altF4.key = key(SDL_SCANCODE_F4, true, KMOD_LALT);
    altF4.key.windowID = windowId();
    altF4.type = SDL_KEYDOWN;
    SDL_PushEvent(&altF4);
    pump();
    const std::vector<UINT> expected = {WM_CLOSE, WM_SYSKEYDOWN, WM_CLOSE};
    EXPECT_EQ(messages(), expected);
}

// SDL lets go of the held keys just before it reports that the window lost the
// keyboard; those key-ups are dropped, while a key-up in focus stays one.
TEST_F(SdlWindowTest, FocusLossSendsNoKeyUps) {
    const auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    const auto keyEvent = [](SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.key = key(scancode, down);
        // Each key event names this window, as events SDL reports for it would.
        event.key.windowID = windowId();
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        return event;
    };
    const auto focusEvent = [](Uint8 change) {
        SDL_Event event{};
        event.window = SDL_WindowEvent{SDL_WINDOWEVENT, 0, windowId(), change, 0, 0, 0, 0, 0};
        return event;
    };
    // First batch, in focus: P down and up and Return down all arrive as key messages.
    push(keyEvent(SDL_SCANCODE_P, true));
    push(keyEvent(SDL_SCANCODE_P, false));
    push(keyEvent(SDL_SCANCODE_RETURN, true));
    pump();
    // Return's key-up comes just before the loss and Escape's just after; the expected list holds
    // neither of them, only WM_KILLFOCUS.
    push(keyEvent(SDL_SCANCODE_RETURN, false));
    push(focusEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(keyEvent(SDL_SCANCODE_ESCAPE, false));  // reported after the loss
    pump();
    // Once focus returns, E down and up are delivered as usual, ending the expected sequence with
    // WM_KEYDOWN and WM_KEYUP.
    push(focusEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(keyEvent(SDL_SCANCODE_E, true));
    push(keyEvent(SDL_SCANCODE_E, false));
    pump();
    const std::vector<UINT> expected = {WM_KEYDOWN,  WM_KEYUP,   WM_KEYDOWN, WM_KILLFOCUS,
                                        WM_SETFOCUS, WM_KEYDOWN, WM_KEYUP};
    EXPECT_EQ(messages(), expected);
}

TEST_F(SdlWindowTest, QuitComesAfterEverythingElseAndOnlyOnce) {
    // The quit is posted before the key is pushed, yet the key comes out first; WM_QUIT then
    // carries the exit code 3 in wParam.
    PostQuitMessage(3);
    SDL_Event event{};
    event.key = key(SDL_SCANCODE_ESCAPE, true);
    event.key.windowID = windowId();
    event.type = SDL_KEYDOWN;
    SDL_PushEvent(&event);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    EXPECT_EQ(message.wParam, VK_ESCAPE);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    // After WM_QUIT has been taken once, the queue is empty: the quit is not delivered again.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
