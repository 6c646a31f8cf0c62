// Window classes and the one window, on the page's canvas.
#include "platform/web/web_window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <vector>

struct HINSTANCE__ {};
struct HCURSOR__ {};

namespace webwin {

namespace {

struct WindowClass {
    std::wstring name;
    UINT style;
    WNDPROC procedure;
};

std::vector<WindowClass>& registeredClasses() {
    static std::vector<WindowClass> classes;
    return classes;
}

std::vector<WindowClass>::iterator classNamed(LPCWSTR name) {
    auto& classes = registeredClasses();
    auto it = classes.begin();
    while (it != classes.end() && !(name && !IS_INTRESOURCE(name) && it->name == name)) ++it;
    return it;
}

HWND theWindow = nullptr;

// The page scales the canvas in whole steps and shows or hides it; the program
// only says which.
// clang-format off
EM_JS(void, setCanvasShown, (int shown), {
    if (Module.velmoraShowCanvas) Module.velmoraShowCanvas(shown !== 0);
});
// clang-format on

}  // namespace

HWND mainWindow() { return theWindow; }

}  // namespace webwin

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpfnWndProc || !wc->lpszClassName ||
        IS_INTRESOURCE(wc->lpszClassName) || webwin::classNamed(wc->lpszClassName) != webwin::registeredClasses().end())
        return 0;
    auto& classes = webwin::registeredClasses();
    classes.push_back(webwin::WindowClass{wc->lpszClassName, wc->style, wc->lpfnWndProc});
    // Atoms of registered classes start at 0xC000 on Windows.
    return static_cast<ATOM>(0xC000 + classes.size() - 1);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto it = webwin::classNamed(className);
    if (it == webwin::registeredClasses().end()) return FALSE;
    webwin::registeredClasses().erase(it);
    return TRUE;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD, int, int, int width, int height, HWND, HMENU,
                     HINSTANCE, void*) {
    auto it = webwin::classNamed(className);
    if (it == webwin::registeredClasses().end() || webwin::theWindow) return nullptr;
    // The canvas's own pixels are the window's; the page enlarges them in whole steps.
    if (emscripten_set_canvas_element_size(webwin::kCanvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS) return nullptr;
    (void)windowName;
    HWND window = new HWND__{it->name, it->style, it->procedure, width, height};
    webwin::theWindow = window;
    webwin::listenForInput(window);
    return window;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM) {
    if (!window) return 0;
    // A page cannot be moved by its content: a press on the caption stays a press.
    if (message == WM_NCHITTEST) return HTCLIENT;
    return 0;
}

BOOL ShowWindow(HWND window, int command) {
    if (!window) return FALSE;
    const BOOL wasVisible = window->shown ? TRUE : FALSE;
    // Minimised, the picture is hidden until the page is clicked again.
    window->shown = command != SW_HIDE && command != SW_MINIMIZE;
    webwin::setCanvasShown(window->shown ? 1 : 0);
    return wasVisible;
}

BOOL UpdateWindow(HWND window) { return window ? TRUE : FALSE; }

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    static HINSTANCE__ program;
    return moduleName ? nullptr : &program;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    static HCURSOR__ arrow;
    return !instance && name == IDC_ARROW ? &arrow : nullptr;
}

// The page has its own icon.
HICON LoadIconW(HINSTANCE, LPCWSTR) { return nullptr; }

BOOL GetCursorPos(POINT* point) {
    if (!point || !webwin::mainWindow()) return FALSE;
    *point = webwin::cursorInWindow();
    return TRUE;
}
