// The OpenGL backend of the front: a device on the program's window, which
// records only when asked (the program runs for hours).
#include "platform/gl/device.h"
#include "platform/gl/readback.h"

#include <algorithm>

namespace gfxfront::backend {

std::optional<Extent> windowSize(HWND window) {
    const auto size = glgfx::windowDrawableSize(window);
    if (!size) return std::nullopt;
    const auto [width, height] = *size;
    return Extent{static_cast<UINT>(std::max(0, width)), static_cast<UINT>(std::max(0, height))};
}

std::unique_ptr<DeviceBackend> createDevice(HWND window) {
    glgfx::SharedContext context = glgfx::Context::create(window);
    if (!context) return nullptr;
    return std::make_unique<glgfx::GlDevice>(std::move(context));
}

bool recordsFromTheStart() { return false; }

}  // namespace gfxfront::backend

namespace glgfx {

std::vector<std::uint8_t> readBackBuffer(IDirect3DDevice9* device, int& width, int& height) {
    width = height = 0;
    auto* glDevice = dynamic_cast<GlDevice*>(gfxfront::backendOf(device));
    return glDevice ? glDevice->readBackBuffer(width, height) : std::vector<std::uint8_t>{};
}

}  // namespace glgfx
