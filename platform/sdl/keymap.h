// Physical keys as Windows virtual-key codes, the codes the window procedure indexes its keys by.
#pragma once

#include "platform/win32.h"

#include <SDL2/SDL.h>

namespace sdlwin {

// The virtual-key code of the key at this position (US layout, as Windows
// names keys by position for the OEM codes), or 0 for a key Windows has no code for.
WPARAM virtualKeyFor(SDL_Scancode scancode);

// The code Windows gives a key under the active layout: a key that types a
// Latin letter or a digit has that character's code wherever it lies (the key
// that types "a" on a French keyboard is A); every other key, a letter key of a
// Cyrillic layout among them, goes by its position.
WPARAM virtualKeyFor(const SDL_Keysym& keysym);

}  // namespace sdlwin
