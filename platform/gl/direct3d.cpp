// The OpenGL backend of the front: a device on an SDL window, which records
// only when asked (the program runs for hours).
#include "platform/gl/device.h"
#include "platform/gl/readback.h"
#include "platform/sdl/sdl_window.h"

#include <algorithm>

namespace gfxfront::backend {

std::optional<Extent> windowSize(HWND window) {
    SDL_Window* sdl = sdlwin::sdlWindow(window);
    if (!sdl) return std::nullopt;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl, &width, &height);
    // On a scaled desktop the window is a whole multiple of the one the program
    // made; the device draws at the program's size and Present enlarges it.
    const int scale = std::max(1, sdlwin::windowScale(sdl));
    width /= scale;
    height /= scale;
    return Extent{static_cast<UINT>(std::max(0, width)), static_cast<UINT>(std::max(0, height))};
}

std::unique_ptr<DeviceBackend> createDevice(HWND window) {
    glgfx::SharedContext context = glgfx::Context::create(sdlwin::sdlWindow(window));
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
