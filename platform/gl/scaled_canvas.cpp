/*
 * Owns one framebuffer with colour and depth-stencil renderbuffers at the program's size. The
 * constructor leaves it bound only when complete, so that otherwise draws fall to the window;
 * copyToWindow blits it onto the window's framebuffer and binds it again.
 */
#include "platform/gl/scaled_canvas.h"

namespace glgfx {

namespace {

GLuint makeRenderbuffer(GLenum format, int width, int height) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return name;
}

}  // namespace

ScaledCanvas::ScaledCanvas(int width, int height) : width_(width), height_(height) {
    colour_ = makeRenderbuffer(GL_RGBA8, width, height);
    depth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ScaledCanvas::~ScaledCanvas() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
}

void ScaledCanvas::copyToWindow(int scale) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, and GL_NEAREST turns each pixel into a block: 640 × 480 at scale 2
    // fills 0, 0 to 1280, 960, each pixel as 2 × 2.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_ * scale, height_ * scale, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace glgfx
