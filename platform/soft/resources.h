// What the software device keeps of the objects the front creates: texels
// in plain host memory that the rasterizer reads. Buffers need nothing of
// their own: the rasterizer reads the bytes the front holds.
#pragma once

#include "platform/front/backend.h"
#include "platform/soft_device.h"

#include <cstdint>
#include <vector>

namespace softgfx::detail {

// One mipmap level: A8R8G8B8 texels as 0xAARRGGBB words, rows top to bottom.
struct TextureLevel {
    UINT width;
    UINT height;
    std::vector<std::uint32_t> texels;
};

class SoftBuffer final : public gfxfront::BufferBackend {
public:
    void upload(std::span<const std::byte>, UINT, UINT, bool) override {}
};

class SoftTexture final : public gfxfront::TextureBackend {
public:
    SoftTexture(UINT width, UINT height, UINT levels);
    void* lock(UINT level, UINT width, UINT height, INT& pitch) override;
    void unlock(UINT, UINT, UINT) override {}
    const std::vector<TextureLevel>& levels() const { return levels_; }

private:
    std::vector<TextureLevel> levels_;
};

// A validated program. The device cannot run it; it shades as the effect asks
// (texel times vertex colour) and keeps the program only to honour binding.
class SoftShaderProgram final : public gfxfront::ProgramBackend {};

}  // namespace softgfx::detail
