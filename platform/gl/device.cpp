/*
 * The OpenGL backend of the front device. resize lays out the window: a grey frame of width border
 * surrounds the back buffer's client area. When the desktop enlarged the window, a ScaledCanvas at
 * program size is used, and the viewport is set to the client area. beginScene records whether the
 * window is visible; clear, draw and present do nothing while it is not. draw maps the front's
 * render and sampler states, binds buffers through one vertex array and one sampler owned by the
 * device, and draws indexed triangles. readBackBuffer returns the client area as top-down RGBA
 * rows.
 */
#include "platform/gl/device.h"

#include "platform/front/client_area.h"
#include "platform/gl/program_builder.h"
#include "platform/gl/resources.h"
#include "platform/gl/shader_dialect.h"
#include "platform/gl/state_mapping.h"
#include "platform/gl/vertex_layout.h"

#include <algorithm>

namespace glgfx {

namespace {

constexpr int border = gfxfront::windowFrame;
// The thin frame of the window, a dark grey that stays visible against a black desktop.
constexpr float borderGrey = 0x3C / 255.0f;

// Takes the byte at the given shift: for 0x80FF4000, shift 16 gives 0xFF, which is 1.0, and shift
// 8 gives 0x40, about 0.251.
float channel(D3DCOLOR color, int shift) { return static_cast<float>((color >> shift) & 0xFF) / 255.0f; }

#ifndef GLGFX_ES
// OpenGL leaves open which triangle owns a pixel centre that lies exactly on an
// edge; the software device gives it by the top-left rule. Moving the picture
// left and up by less than a pixel, but by more than the rasterizer's sub-pixel
// grid, makes every such tie come out the same way.
constexpr float tieBreakingShift = 1.0f / 128.0f;

bool hasFractionalViewport() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Float viewports (glViewportIndexedf) are core from OpenGL 4.1. Older contexts get an integer
    // viewport without the tie-breaking shift.
    return major * 10 + minor >= 41;
}
#endif

void setClientViewport(int left, int bottom, int width, int height) {
#ifndef GLGFX_ES
    if (hasFractionalViewport())
        glViewportIndexedf(0, static_cast<float>(left) - tieBreakingShift,
                           static_cast<float>(bottom) + tieBreakingShift, static_cast<float>(width),
                           static_cast<float>(height));
    else
#endif
        glViewport(left, bottom, width, height);
}

// Where draws cannot add a base vertex to their indices, the attributes start that many vertices later instead.
std::uintptr_t firstVertexOffset(const gfxfront::DrawCall& call) {
    std::uintptr_t offset = call.streamOffset;
#ifdef GLGFX_ES
    // The base vertex is folded into the byte offset: base 10 with stride 24 adds 240 bytes. The
    // signed product lets a negative base move backwards.
    offset += static_cast<std::uintptr_t>(static_cast<std::intptr_t>(call.baseVertexIndex) * call.stride);
#endif
    return offset;
}

void setEnabled(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace

GlDevice::GlDevice(SharedContext context) : context_(std::move(context)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenSamplers(1, &sampler_);
    glFrontFace(GL_CCW);
}

GlDevice::~GlDevice() {
    glDeleteSamplers(1, &sampler_);
    glDeleteVertexArrays(1, &vertexArray_);
}

int GlDevice::clientLeft() const { return border; }
// GL counts y from the bottom: with a window 616 high, border 8 and a 600-row back buffer, the
// client area starts at y 8.
int GlDevice::clientBottom() const { return windowHeight_ - border - static_cast<int>(backBuffer_.height); }

void GlDevice::resize(gfxfront::Extent backBuffer, UINT presentationInterval) {
    backBuffer_ = backBuffer;
    const auto [drawableWidth, drawableHeight] = context_->drawableSize();
    scale_ = context_->windowScale();
    // The old canvas is dropped first, so a resize down to scale 1 leaves none.
    canvas_.reset();
    if (scale_ > 1) {
        // The canvas is at program size: a 1632x1232 drawable at scale 2 gives 816x616.
        canvas_ = std::make_unique<ScaledCanvas>(drawableWidth / scale_, drawableHeight / scale_);
        // Without the canvas the picture is drawn at the window's full size, as it would be unscaled.
        if (!canvas_->complete()) {
            canvas_.reset();
            scale_ = 1;
        }
    }
    // Window sizes are kept in program pixels for paintBorder and clientBottom.
    windowWidth_ = drawableWidth / scale_;
    windowHeight_ = drawableHeight / scale_;
    // Only D3DPRESENT_INTERVAL_IMMEDIATE turns synchronisation off; every other interval gives 1.
    const int interval = presentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1;
    // Where the driver cannot synchronise (llvmpipe under Xvfb), the main loop's pacing limits the frames.
    context_->setSwapInterval(interval);
    // The viewport is set only here; draws rely on it staying unchanged.
    setClientViewport(clientLeft(), clientBottom(), static_cast<int>(backBuffer_.width),
                      static_cast<int>(backBuffer_.height));
}

void GlDevice::applyStates(const gfxfront::RenderStates& states, const gfxfront::SamplerStates& sampler) const {
    setEnabled(GL_DEPTH_TEST, states.depthTest);
    glDepthFunc(*compareFunction(states.depthFunction));
    // This also restores the depth mask after clear forced it on.
    glDepthMask(states.depthWrite ? GL_TRUE : GL_FALSE);
    setEnabled(GL_BLEND, states.blend);
    glBlendFunc(*blendFactor(states.sourceBlend), *blendFactor(states.destinationBlend));
    const auto face = culledFace(states.cullMode);
    // When culledFace gives no face, culling is disabled.
    setEnabled(GL_CULL_FACE, face.has_value());
    if (face) glCullFace(*face);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, static_cast<GLint>(*addressMode(sampler.addressU)));
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, static_cast<GLint>(*addressMode(sampler.addressV)));
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magnificationFilter(sampler.magFilter)));
    // The minification filter combines the min and mip filters into one GL filter.
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER,
                        static_cast<GLint>(minificationFilter(sampler.minFilter, sampler.mipFilter)));
}

// Nobody sees a minimised or hidden window, so its frames cost no rasterizing:
// the scenes still run, and the first frame after it is shown draws it whole.
void GlDevice::beginScene() { drawing_ = context_->windowShown(); }

// Rectangles are in back-buffer pixels, y down; the front has checked the flags.
void GlDevice::clear(std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color, float z) {
    if (!drawing_) return;
    GLbitfield buffers = 0;
    if (flags & D3DCLEAR_TARGET) buffers |= GL_COLOR_BUFFER_BIT;
    if (flags & D3DCLEAR_ZBUFFER) buffers |= GL_DEPTH_BUFFER_BIT;
    // D3DCOLOR is ARGB: alpha at 24, red at 16, green at 8, blue at 0.
    glClearColor(channel(color, 16), channel(color, 8), channel(color, 0), channel(color, 24));
    glClearDepth(z);
    // glClear writes depth only while depth writes are on; the next draw's applyStates restores
    // the mask.
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    const auto width = static_cast<LONG>(backBuffer_.width);
    const auto height = static_cast<LONG>(backBuffer_.height);
    const D3DRECT whole{0, 0, width, height};
    // An empty list clears the whole back buffer.
    for (const D3DRECT& rect : rects.empty() ? std::span<const D3DRECT>(&whole, 1) : rects) {
        // Rectangles are clipped to the back buffer, and empty ones are skipped: x from -10 to 50
        // becomes 0 to 50.
        const LONG left = std::clamp<LONG>(rect.x1, 0, width), right = std::clamp<LONG>(rect.x2, 0, width);
        const LONG top = std::clamp<LONG>(rect.y1, 0, height), bottom = std::clamp<LONG>(rect.y2, 0, height);
        if (right <= left || bottom <= top) continue;
        // Flips y: with 600 rows, a rect from y 100 to 200 gives scissor y clientBottom+400 and
        // height 100.
        glScissor(clientLeft() + left, clientBottom() + height - bottom, right - left, bottom - top);
        glClear(buffers);
    }
    // Scissoring is switched off so that later draws are not clipped to the last rectangle.
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::paintBorder() const {
    glEnable(GL_SCISSOR_TEST);
    glClearColor(borderGrey, borderGrey, borderGrey, 1.0f);
    // The bottom, top, left and right strips, each as x, y, width, height in window pixels.
    const int strips[4][4] = {{0, 0, windowWidth_, border},
                              {0, windowHeight_ - border, windowWidth_, border},
                              {0, 0, border, windowHeight_},
                              {windowWidth_ - border, 0, border, windowHeight_}};
    for (const auto& strip : strips) {
        glScissor(strip[0], strip[1], strip[2], strip[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::present(bool shown) {
    if (!shown || !drawing_) return;
    paintBorder();
    // The border is painted first, then any canvas is copied enlarged, then buffers are swapped.
    if (canvas_) canvas_->copyToWindow(scale_);
    context_->swap();
}

std::unique_ptr<gfxfront::BufferBackend> GlDevice::createBuffer(UINT length, bool indices) {
    return std::make_unique<GlBuffer>(indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER, length);
}

std::unique_ptr<gfxfront::TextureBackend> GlDevice::createTexture(UINT width, UINT height, UINT levels) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Textures larger than GL_MAX_TEXTURE_SIZE get no backend, and null is returned.
    if (width > static_cast<UINT>(largest) || height > static_cast<UINT>(largest)) return nullptr;
    return std::make_unique<GlTexture>(width, height, levels, context_->hasTextureStorage());
}

std::unique_ptr<gfxfront::ProgramBackend> GlDevice::createProgram(const char* vertexSource, const char* pixelSource,
                                                                  std::string& log) {
    BuiltProgram built = buildProgram(vertexSource, pixelSource);
    if (!built.program) {
        // The log is filled only on failure.
        log = built.log;
        return nullptr;
    }
    return std::make_unique<GlShaderProgram>(built.program);
}

void GlDevice::bindVertexInput(const gfxfront::DrawCall& call) const {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<const GlBuffer&>(call.vertexBuffer).name());
    constexpr GLuint locations = 3;
    // All three locations are disabled first, so an attribute from an earlier layout never stays
    // enabled.
    for (GLuint location = 0; location < locations; ++location) glDisableVertexAttribArray(location);
    // Without a colour every vertex is white, as on the software device.
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    for (const VertexAttribute& attribute : vertexAttributes(call.layout)) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.components, attribute.type, attribute.normalized,
                              static_cast<GLsizei>(call.stride),
                              reinterpret_cast<const void*>(firstVertexOffset(call) + attribute.offset));
    }
    // The element buffer binding belongs to the bound vertex array, so it is set after that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<const GlBuffer&>(call.indexBuffer).name());
}

void GlDevice::draw(const gfxfront::DrawCall& call) {
    if (!drawing_) return;
    applyStates(call.states, call.sampler);
    bindVertexInput(call);
    const GLuint program = static_cast<const GlShaderProgram&>(call.program).name();
    glUseProgram(program);
#ifdef GLGFX_ES
    glUniform1i(glGetUniformLocation(program, kPackedColourUniform), call.layout.colorIsPacked ? 1 : 0);
#endif
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, call.texture ? static_cast<const GlTexture*>(call.texture)->name() : 0);
    glBindSampler(0, sampler_);
    // Only D3DFMT_INDEX32 gives 32-bit indices; any other format is read as 16-bit.
    const bool wide = call.indexFormat == D3DFMT_INDEX32;
#ifdef GLGFX_ES
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.primitiveCount * 3),
                   wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(std::uintptr_t{call.startIndex} * (wide ? 4 : 2)));
#else
    glDrawElementsBaseVertex(
        GL_TRIANGLES, static_cast<GLsizei>(call.primitiveCount * 3), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
        reinterpret_cast<const void*>(std::uintptr_t{call.startIndex} * (wide ? 4 : 2)), call.baseVertexIndex);
#endif
}

std::vector<std::uint8_t> GlDevice::readBackBuffer(int& width, int& height) const {
    width = static_cast<int>(backBuffer_.width);
    height = static_cast<int>(backBuffer_.height);
    std::vector<std::uint8_t> bottomUp(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a canvas the picture lives in its colour attachment; otherwise it is read from the back
    // buffer.
    glReadBuffer(canvas_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glReadPixels(clientLeft(), clientBottom(), width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = std::size_t(width) * 4;
    // GL returns rows bottom-up, so output row y takes source row height-1-y.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(row * (height - 1 - y)), row,
                    topDown.begin() + std::ptrdiff_t(row * y));
    return topDown;
}

}  // namespace glgfx
