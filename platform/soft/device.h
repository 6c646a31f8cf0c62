// The software device behind the front: it keeps the back buffer and its
// depth, and rasterizes indexed triangle lists in the scenes it is asked to.
#pragma once

#include "platform/soft/rasterizer.h"
#include "platform/soft/resources.h"

#include <vector>

namespace softgfx::detail {

class SoftDevice final : public gfxfront::DeviceBackend {
public:
    void resize(gfxfront::Extent backBuffer, UINT presentationInterval) override;
    void beginScene() override;
    void clear(std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color, float z) override;
    void draw(const gfxfront::DrawCall& call) override;
    void present(bool shown) override;

    std::unique_ptr<gfxfront::BufferBackend> createBuffer(UINT length, bool indices) override;
    std::unique_ptr<gfxfront::TextureBackend> createTexture(UINT width, UINT height, UINT levels) override;
    std::unique_ptr<gfxfront::ProgramBackend> createProgram(const char* vertexSource, const char* pixelSource,
                                                            std::string& log) override;

private:
    void clearTarget(const D3DRECT& rect, DWORD flags, D3DCOLOR color, float z);

    std::vector<float> depth_;
    bool rasterizingScene_ = false;
};

}  // namespace softgfx::detail
