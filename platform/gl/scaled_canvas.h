// The picture at the size the program drew it, for a window the desktop has
// enlarged: the device draws here, and each Present blows the picture up to
// the window's real size with whole pixels, so that it looks the same, only larger.
#pragma once

#include "platform/gl/gl_api.h"

namespace glgfx {

class ScaledCanvas {
public:
    // Colour and depth at width × height; the framebuffer is left bound.
    ScaledCanvas(int width, int height);
    ~ScaledCanvas();
    ScaledCanvas(const ScaledCanvas&) = delete;
    ScaledCanvas& operator=(const ScaledCanvas&) = delete;

    // False where the driver could not make the framebuffer complete.
    bool complete() const { return complete_; }
    // Copies the picture, each pixel scale × scale, onto the window's own
    // framebuffer, and binds the canvas again for the next frame.
    void copyToWindow(int scale) const;

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
};

}  // namespace glgfx
