// The software backend of the front: a device for any window of the headless
// world, which records from the start.
#include "platform/headless.h"
#include "platform/soft/device.h"

namespace gfxfront::backend {

// The headless world has one window: any handle names it.
std::optional<Extent> windowSize(HWND window) {
    const headless::WindowState state = headless::windowState();
    if (!window || !state.exists) return std::nullopt;
    return Extent{static_cast<UINT>(state.width), static_cast<UINT>(state.height)};
}

std::unique_ptr<DeviceBackend> createDevice(HWND) { return std::make_unique<softgfx::detail::SoftDevice>(); }

bool recordsFromTheStart() { return true; }

}  // namespace gfxfront::backend
