/*
 * Works out the size a windowed device draws at: each side the parameters leave at 0 comes from
 * the device window's client area, its outer size less the frame on both sides.
 */
#include "platform/front/client_area.h"

#include <algorithm>

namespace gfxfront {

Extent clientArea(Extent outer) {
    constexpr UINT frames = 2 * windowFrame;
    // Subtracting at most the whole side and then raising to 1 keeps a window smaller than its
    // frames at 1 instead of a wrapped UINT.
    return {std::max(1u, outer.width - std::min(outer.width, frames)),
            std::max(1u, outer.height - std::min(outer.height, frames))};
}

std::optional<Extent> backBufferExtent(const D3DPRESENT_PARAMETERS& parameters, HWND focusWindow) {
    Extent extent{parameters.BackBufferWidth, parameters.BackBufferHeight};
    if (extent.width != 0 && extent.height != 0) return extent;
    const auto outer = backend::windowSize(parameters.hDeviceWindow ? parameters.hDeviceWindow : focusWindow);
    if (!outer) return std::nullopt;
    const Extent client = clientArea(*outer);
    if (extent.width == 0) extent.width = client.width;
    if (extent.height == 0) extent.height = client.height;
    return extent;
}

}  // namespace gfxfront
