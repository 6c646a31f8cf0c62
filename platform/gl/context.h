// The GL context on the program's window, held by the device. Every object a
// device created holds a reference on that device, so the context outlives
// them all, even an object released after the program let go of the device
// (the font texture is, at the end of the run).
//
// The window system behind the context is the backend's: an SDL2 window on the
// desktop, the page's canvas in a browser. Each defines the members below.
#pragma once

#include "platform/win32.h"

#include <memory>
#include <optional>
#include <utility>

namespace glgfx {

class Context {
public:
    // Null when no context of the version the device needs can be made on the window.
    static std::shared_ptr<Context> create(HWND window);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The size in pixels of what the context draws into: the whole window.
    std::pair<int, int> drawableSize() const;
    void setSwapInterval(int interval);
    void swap();
    // The whole factor by which the desktop enlarged the window the program
    // made (1 where it did not): the device draws at the program's size and
    // enlarges the picture on Present.
    int windowScale() const;
    // False while nobody can see the window (minimised or hidden).
    bool windowShown() const;
    // Immutable texture storage (ARB_texture_storage): a texture with its whole
    // chain allocated in one call.
    bool hasTextureStorage() const { return textureStorage_; }

    struct Surface;

private:
    Context(std::unique_ptr<Surface> surface, bool textureStorage);
    std::unique_ptr<Surface> surface_;
    bool textureStorage_;
};

// The drawable size of a window before any context is made on it, in the
// program's pixels (a window the desktop enlarged counts at its own size).
std::optional<std::pair<int, int>> windowDrawableSize(HWND window);

using SharedContext = std::shared_ptr<Context>;

}  // namespace glgfx
