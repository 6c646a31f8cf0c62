// Windowing in the headless world: one window whose state is recorded, message
// boxes that are recorded and dismissed at once, and the caption drag.
#include "platform/headless/headless_world.h"

using headless::detail::theWindow;
using headless::detail::world;

namespace {

// Turns a class name into the key of the class map. A null name gives an empty key, which
// RegisterClassExW refuses. An integer resource such as MAKEINTRESOURCEW(5) becomes "#5", so
// string and integer names share one map.
std::wstring className(LPCWSTR name) {
    if (!name) return {};
    if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

// The address of one static byte serves as the module handle: it is never null and is the same on
// every call.
HINSTANCE theModule() {
    static char token;
    return reinterpret_cast<HINSTANCE>(&token);
}

}  // namespace

// Fails with 0 when there is no class or procedure, when failClassRegistration is set, when the
// name is empty, or when the name is already taken. Otherwise the atom is 0xC000 plus the number
// of classes, so the first class gets 0xC001.
ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    auto& w = world();
    if (!wc || !wc->lpfnWndProc || w.failClassRegistration) return 0;
    const std::wstring name = className(wc->lpszClassName);
    if (name.empty() || w.classes.count(name)) return 0;
    w.classes[name] = {wc->lpfnWndProc, wc->hIcon};
    return static_cast<ATOM>(0xC000 + w.classes.size());
}

// Erasing by the same key as registration finds a class registered by string or by integer
// resource alike. Returns FALSE when no such class is registered.
BOOL UnregisterClassW(LPCWSTR name, HINSTANCE) { return world().classes.erase(className(name)) ? TRUE : FALSE; }

HWND CreateWindowExW(DWORD, LPCWSTR name, LPCWSTR title, DWORD, int x, int y, int width, int height, HWND, HMENU,
                     HINSTANCE, void*) {
    auto& w = world();
    auto found = w.classes.find(className(name));
    // Only one window can exist: while it does, a second creation returns null, as do an unknown
    // class and the failWindowCreation switch.
    if (found == w.classes.end() || w.failWindowCreation || w.window.exists) return nullptr;
    // The procedure is kept in the world apart from the class map, so unregistering the class
    // afterwards does not clear it.
    w.procedure = found->second.procedure;
    w.window = {true, false, false, x, y, width, height, headless::narrow(title), headless::narrow(name)};
    headless::detail::recordWindow("create");
    return theWindow();
}

BOOL ShowWindow(HWND window, int command) {
    auto& w = world();
    if (window != theWindow() || !w.window.exists) return FALSE;
    // The result is whether the window was visible before, and a minimised window counts as not
    // visible. Show then minimise returns TRUE; showing again then returns FALSE.
    const bool wasVisible = w.window.shown && !w.window.minimised;
    if (command == SW_MINIMIZE) {
        w.window.minimised = true;
        headless::detail::recordWindow("minimise");
    } else if (command == SW_HIDE) {
        w.window.shown = false;
        headless::detail::recordWindow("hide");
    } else {
        w.window.shown = true;
        w.window.minimised = false;
        headless::detail::recordWindow("show");
    }
    return wasVisible ? TRUE : FALSE;
}

// Only the handle is checked; nothing is drawn.
BOOL UpdateWindow(HWND window) { return window == theWindow() ? TRUE : FALSE; }
HMODULE GetModuleHandleW(LPCWSTR) { return theModule(); }

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
    static char arrow;
    // IDC_ARROW is an integer resource, so the name is compared by pointer; any other name gets
    // null.
    return name == IDC_ARROW ? reinterpret_cast<HCURSOR>(&arrow) : nullptr;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    static char icon;
    // Only resource 1 gives an icon, and every call returns the same handle.
    return name == MAKEINTRESOURCEW(1) ? reinterpret_cast<HICON>(&icon) : nullptr;
}

// Records the message box with the time since the run started and whether it had an owner, then
// tells the listener if one is set. It answers IDOK at once, whatever buttons the type asks for.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    auto& w = world();
    headless::MessageBoxRecord record{w.tick - w.startTick, headless::narrow(text), headless::narrow(caption), type,
                                      owner != nullptr};
    w.messageBoxes.push_back(record);
    if (w.messageBoxListener) w.messageBoxListener(record);
    return IDOK;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    const auto& w = world();
    // Client pixels lie inside the one-pixel border of the outer window.
    point->x = w.window.x + 1 + w.mouseX;
    // Example: window at (100, 50) with the mouse at client (10, 20) gives screen (111, 71).
    point->y = w.window.y + 1 + w.mouseY;
    return TRUE;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM) {
    // Handles sent to any other window get 0.
    if (window != theWindow()) return 0;
    auto& w = world();
    switch (message) {
        case WM_NCLBUTTONDOWN:
            // A press on the caption runs the move loop before DefWindowProcW returns, and other
            // hit codes are ignored.
            if (wParam == static_cast<WPARAM>(HTCAPTION)) headless::detail::runMoveLoop();
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 asks the window to close, as the system menu does.
            if (wParam == 0x73 && w.keyDown[VK_MENU]) headless::detail::send(WM_CLOSE, 0, 0);
            return 0;
        // Every point counts as the client area.
        case WM_NCHITTEST: return HTCLIENT;
        default: return 0;
    }
}

namespace headless::detail {

// Each pass takes the earliest scripted mouse move or left-button release and leaves other input
// queued in order.
void runMoveLoop() {
    World& w = world();
    bool moved = false;
    while (w.leftDown && !w.script.empty()) {
        // Input other than the mouse waits until the drag is over.
        auto next = w.script.begin();
        while (next != w.script.end() && next->kind != InputKind::MouseMove &&
               !(next->kind == InputKind::Button && next->message == WM_LBUTTONUP))
            ++next;
        // When only non-mouse input remains, the drag stops with the button still marked down,
        // which the line after the loop clears.
        if (next == w.script.end()) break;
        const ScriptedInput input = *next;
        w.script.erase(next);
        // Example: input due at 300 ticks after 250 have passed advances the clock 50 ticks; input
        // already due is taken without advancing.
        if (input.at > w.tick - w.startTick) headless::advance(input.at - (w.tick - w.startTick));
        if (input.kind == InputKind::MouseMove) {
            // The window follows the mouse, so the cursor keeps its place in the client area.
            w.window.x += input.x - w.mouseX;
            w.window.y += input.y - w.mouseY;
            moved = true;
        } else {
            // The release ends the drag and is consumed here, so it is never delivered as
            // WM_LBUTTONUP.
            w.leftDown = false;
        }
    }
    // A drag that the script never ends stops with the script.
    w.leftDown = false;
    // Only a drag with at least one move leaves a "move" record; a press and release without
    // motion records nothing.
    if (moved) recordWindow("move");
}

}  // namespace headless::detail
