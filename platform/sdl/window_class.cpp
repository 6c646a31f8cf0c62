// Window classes, module handles, cursors and icons.
#include "platform/sdl/window_class.h"

#include "platform/sdl/icon.h"

#include <SDL2/SDL.h>

#include <vector>

// An empty type: only the address of its single static instance serves as the program's module
// handle.
struct HINSTANCE__ {};
// A cursor handle stores just an SDL system cursor shape, which systemCursor turns into a real SDL
// cursor.
struct HCURSOR__ {
    SDL_SystemCursor shape;
};

namespace sdlwin {

namespace {

// Function-local static, so the list exists before the first registration whatever the order of
// static initialisation.
std::vector<WindowClass>& registeredClasses() {
    static std::vector<WindowClass> classes;
    return classes;
}

// Gives end() for a null name or an integer atom, so such names are never found and never
// unregistered.
std::vector<WindowClass>::iterator classNamed(LPCWSTR name) {
    auto& classes = registeredClasses();
    auto it = classes.begin();
    while (it != classes.end() && !(name && !IS_INTRESOURCE(name) && it->name == name)) ++it;
    return it;
}

}  // namespace

const WindowClass* findClass(LPCWSTR name) {
    auto it = classNamed(name);
    // Pointer into the vector: a later registration or unregistration may move or remove the class
    // it points at.
    return it == registeredClasses().end() ? nullptr : &*it;
}

}  // namespace sdlwin

using sdlwin::WindowClass;

// Fails with 0 on a wrong cbSize, a missing window procedure or name, an atom used as a name, or a
// name already registered.
ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpfnWndProc || !wc->lpszClassName ||
        IS_INTRESOURCE(wc->lpszClassName) || sdlwin::findClass(wc->lpszClassName))
        return 0;
    auto& classes = sdlwin::registeredClasses();
    classes.push_back(WindowClass{wc->lpszClassName, wc->style, wc->lpfnWndProc, wc->hIcon, wc->hIconSm, wc->hCursor});
    // Atoms of registered classes start at 0xC000 on Windows.
    return static_cast<ATOM>(0xC000 + classes.size() - 1);
}

// The module handle is ignored: classes are looked up by name alone.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto it = sdlwin::classNamed(className);
    if (it == sdlwin::registeredClasses().end()) return FALSE;
    sdlwin::registeredClasses().erase(it);
    return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    static HINSTANCE__ program;
    // Only a null name, meaning the program itself, yields a handle; any named module gives null.
    return moduleName ? nullptr : &program;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    static HCURSOR__ arrow{SDL_SYSTEM_CURSOR_ARROW};
    // Only the system arrow with a null instance is known; every other request gives null. All
    // callers share one handle.
    return !instance && name == IDC_ARROW ? &arrow : nullptr;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    // Only resource 1 of a non-null instance is served; it is the program icon.
    return instance && name == MAKEINTRESOURCEW(1) ? sdlwin::loadProgramIcon() : nullptr;
}

namespace sdlwin {

// Each call creates a new SDL cursor from the stored shape; a null handle gives null.
SDL_Cursor* systemCursor(HCURSOR cursor) { return cursor ? SDL_CreateSystemCursor(cursor->shape) : nullptr; }

}  // namespace sdlwin
