/*
 * Textures keep each mip level's texels in host memory, and lock exposes a level for the front to
 * write into directly.
 */
#include "platform/soft/resources.h"

#include <algorithm>

namespace softgfx::detail {

SoftTexture::SoftTexture(UINT width, UINT height, UINT levels) {
    for (UINT level = 0; level < levels; ++level) {
        // The sizes halve from level to level but stay at least 1. A 5x3 texture with 3 levels
        // gives 5x3, 2x1 and 1x1.
        levels_.push_back({width, height, std::vector<std::uint32_t>(std::size_t{width} * height)});
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
}

// The rect arguments are ignored: the pointer is always the start of the level. The pitch is width
// * 4 bytes.
void* SoftTexture::lock(UINT level, UINT, UINT, INT& pitch) {
    TextureLevel& target = levels_[level];
    pitch = static_cast<INT>(target.width * 4);
    return target.texels.data();
}

}  // namespace softgfx::detail
