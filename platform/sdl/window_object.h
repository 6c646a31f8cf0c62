// The object behind a window handle of the SDL2 backend.
#pragma once

#include "platform/sdl/window_class.h"

#include <SDL2/SDL.h>

struct HWND__ {
    SDL_Window* sdl;
    sdlwin::WindowClass windowClass;
    // SDL_BUTTON masks of the mouse buttons down, as the last button events left them.
    Uint32 heldButtons = 0;
    // Whether the window has the keyboard, as the last focus events left it.
    // A window starts with it: its first key events come only once it has it.
    bool hasFocus = true;
    // Screen pixels per window pixel the program sees (see display_scale.h).
    int scale = 1;
};

namespace sdlwin {

// The window an SDL event with this window id belongs to, or null.
HWND windowForId(Uint32 windowId);
// The program's window: the one created last (the disk has only one).
HWND mainWindow();

}  // namespace sdlwin
