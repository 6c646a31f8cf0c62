// OpenGL 3.3 core, called directly: Mesa's libGL exports every core function.
// Built with GLGFX_ES, the same device runs on OpenGL ES 3.0 (WebGL 2), which
// lacks BGRA uploads, base-vertex draws, fractional viewports and double depth.
#pragma once

#ifdef GLGFX_ES
#include <GLES3/gl3.h>

inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
