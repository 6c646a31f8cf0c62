// Effects carry their stages as GLSL 3.30 core. On OpenGL ES 3.0 (WebGL 2) the
// same stages are compiled as GLSL ES 3.00: the version line is exchanged, a
// float precision is set, and a packed vertex colour (read as B, G, R, A bytes,
// since ES has no BGRA attributes) is put back in order by the stage itself.
#pragma once

#include <string>

namespace glgfx {

// The uniform that tells a rewritten vertex stage whether its colour came packed.
inline constexpr const char* kPackedColourUniform = "glgfx_colourIsPacked";

// The source as the context's compiler takes it; unchanged on desktop OpenGL.
std::string vertexStageForContext(const std::string& source);
std::string pixelStageForContext(const std::string& source);

}  // namespace glgfx
