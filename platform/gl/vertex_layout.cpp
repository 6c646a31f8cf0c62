#include "platform/gl/vertex_layout.h"

namespace glgfx {

std::vector<VertexAttribute> vertexAttributes(const gfxfront::VertexLayout& layout) {
    std::vector<VertexAttribute> attributes;
    const auto offset = [](int at) { return static_cast<UINT>(at); };
    attributes.push_back({0, 3, GL_FLOAT, GL_FALSE, offset(layout.positionOffset)});
    if (layout.texcoordOffset >= 0) attributes.push_back({1, 2, GL_FLOAT, GL_FALSE, offset(layout.texcoordOffset)});
    if (layout.colorOffset < 0) return attributes;
    // A D3DCOLOR lies in memory as B, G, R, A, read as normalised R, G, B, A.
    if (layout.colorIsPacked) {
#ifdef GLGFX_ES
        // No BGRA attributes here: the program's vertex stage swaps the bytes back (see shader_dialect).
        attributes.push_back({2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offset(layout.colorOffset)});
#else
        attributes.push_back({2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, offset(layout.colorOffset)});
#endif
    } else {
        attributes.push_back({2, 4, GL_FLOAT, GL_FALSE, offset(layout.colorOffset)});
    }
    return attributes;
}

}  // namespace glgfx
