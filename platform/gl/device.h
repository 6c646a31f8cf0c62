// The OpenGL 3.3 core device behind the front.
//
// The device draws into the client area of the window: the viewport is inset
// by the window's one-pixel frame, which Present paints around it before each
// swap. Rules shared with the software device: pixel centres at half-integers,
// top-left fill rule, NDC y up, the vertex z used as depth (0 near, 1 far),
// texel centres at half-integers, and trilinear filtering as OpenGL defines it.
// Render and sampler states are kept by the front and applied at each draw.
#pragma once

#include "platform/front/backend.h"
#include "platform/gl/context.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/scaled_canvas.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace glgfx {

class GlDevice final : public gfxfront::DeviceBackend {
public:
    explicit GlDevice(SharedContext context);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    void resize(gfxfront::Extent backBuffer, UINT presentationInterval) override;
    void beginScene() override;
    void clear(std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color, float z) override;
    void draw(const gfxfront::DrawCall& call) override;
    void present(bool shown) override;

    std::unique_ptr<gfxfront::BufferBackend> createBuffer(UINT length, bool indices) override;
    std::unique_ptr<gfxfront::TextureBackend> createTexture(UINT width, UINT height, UINT levels) override;
    std::unique_ptr<gfxfront::ProgramBackend> createProgram(const char* vertexSource, const char* pixelSource,
                                                            std::string& log) override;

    // The back buffer as R, G, B, A bytes, rows top to bottom (before Present shows it).
    std::vector<std::uint8_t> readBackBuffer(int& width, int& height) const;

private:
    // Window pixels (y up) of the back buffer's bottom-left corner.
    int clientLeft() const;
    int clientBottom() const;
    void applyStates(const gfxfront::RenderStates& states, const gfxfront::SamplerStates& sampler) const;
    void bindVertexInput(const gfxfront::DrawCall& call) const;
    void paintBorder() const;

    SharedContext context_;
    gfxfront::Extent backBuffer_{0, 0};
    // The window as the program sees it; on a scaled desktop the canvas holds
    // its picture and the real window is scale_ times larger.
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int scale_ = 1;
    std::unique_ptr<ScaledCanvas> canvas_;
    // Whether this scene is seen: a minimised or hidden window draws nothing.
    bool drawing_ = true;
    GLuint vertexArray_ = 0;
    GLuint sampler_ = 0;
};

}  // namespace glgfx
