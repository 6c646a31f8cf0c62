/*
 * Creates an OpenGL context on the SDL window behind a program's HWND and owns it until
 * destruction. create finds the window, makes the context, rejects it if its version is below 3.3,
 * and notes whether immutable texture storage is offered. The other members act on that same SDL
 * window: drawable size, swap interval, buffer swap, desktop scale and visibility.
 */
#include "platform/gl/context.h"

#include "platform/gl/gl_api.h"
#include "platform/sdl/sdl_window.h"

#include <algorithm>

namespace glgfx {

struct Context::Surface {
    SDL_Window* window;
    SDL_GLContext context;
};

Context::Context(std::unique_ptr<Surface> surface, bool textureStorage)
    : surface_(std::move(surface)), textureStorage_(textureStorage) {}

std::shared_ptr<Context> Context::create(HWND window) {
    SDL_Window* sdl = sdlwin::sdlWindow(window);
    if (!sdl) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    if (!context) return nullptr;
    int major = 0, minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    // The version is read as major*10+minor: 3.3 gives 33 and is kept, while 3.2 gives 32, so the
    // context is deleted and null returned.
    if (major * 10 + minor < 33) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // Core in OpenGL 4.2, and listed as an extension by the drivers that have it.
    const bool textureStorage = SDL_GL_ExtensionSupported("GL_ARB_texture_storage");
    // Plain new is used because the constructor is private.
    return std::shared_ptr<Context>(new Context(std::make_unique<Surface>(Surface{sdl, context}), textureStorage));
}

// Only the GL context is deleted here; the SDL window is not destroyed.
Context::~Context() { SDL_GL_DeleteContext(surface_->context); }

std::pair<int, int> Context::drawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(surface_->window, &width, &height);
    return {width, height};
}

// SDL applies the interval to the current context, and its result is ignored.
void Context::setSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

void Context::swap() { SDL_GL_SwapWindow(surface_->window); }

// Floored at 1, so callers can divide by the scale safely.
int Context::windowScale() const { return std::max(1, sdlwin::windowScale(surface_->window)); }

bool Context::windowShown() const {
    // The window counts as shown only when neither the hidden nor the minimised flag is set.
    return (SDL_GetWindowFlags(surface_->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

std::optional<std::pair<int, int>> windowDrawableSize(HWND window) {
    SDL_Window* sdl = sdlwin::sdlWindow(window);
    if (!sdl) return std::nullopt;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl, &width, &height);
    const int scale = std::max(1, sdlwin::windowScale(sdl));
    // Converts to program pixels: a 1600x1200 drawable at scale 2 gives 800x600.
    return std::pair{width / scale, height / scale};
}

}  // namespace glgfx
