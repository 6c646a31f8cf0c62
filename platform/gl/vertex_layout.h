// Vertex layouts as GL vertex attributes: position, texture coordinate and
// colour go to the attribute locations 0, 1 and 2 that the effect's vertex
// programs declare.
#pragma once

#include "platform/front/backend.h"
#include "platform/gl/gl_api.h"

#include <vector>

namespace glgfx {

// One vertex attribute as GL takes it.
struct VertexAttribute {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalized;
    UINT offset;
};

std::vector<VertexAttribute> vertexAttributes(const gfxfront::VertexLayout& layout);

}  // namespace glgfx
