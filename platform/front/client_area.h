// The size a windowed device draws at: the client area of its window, as on
// Windows, where a WS_POPUPWINDOW window has a one-pixel frame on every side.
#pragma once

#include "platform/front/backend.h"

#include <optional>

namespace gfxfront {

constexpr int windowFrame = 1;

Extent clientArea(Extent outer);

// The back buffer the parameters ask for: their size, or where it is 0 the
// client area of the device window (hDeviceWindow, else the focus window).
// Nothing when the size is left to a window that is not there.
std::optional<Extent> backBufferExtent(const D3DPRESENT_PARAMETERS& parameters, HWND focusWindow);

}  // namespace gfxfront
