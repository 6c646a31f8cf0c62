// How many screen pixels the desktop gives one pixel of a program that knows
// nothing of scaling. Windows enlarges such a program's window on a screen
// scaled ×2; here the SDL backend does the same with this factor.
#pragma once

namespace sdlwin {

// The whole-number scale of the desktop, at least 1: VELMORA_SCALE where set
// (1 turns scaling off), else GDK_SCALE, else the X resource Xft.dpi, else the
// display's DPI from SDL, each taken in steps of 96 DPI. Needs SDL's video.
int desktopScale();

// The largest scale not above the wanted one at which a window of this size
// still fits the usable area of the first display.
int scaleThatFits(int wanted, int width, int height);

}  // namespace sdlwin
