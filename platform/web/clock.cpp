// The page's monotonic clock. Sleeping hands the thread back to the browser,
// which draws the canvas, plays the sound and delivers input meanwhile.
#include "platform/win32.h"

#include <emscripten/emscripten.h>

DWORD GetTickCount() { return static_cast<DWORD>(emscripten_get_now()); }

void Sleep(DWORD milliseconds) { emscripten_sleep(milliseconds); }
