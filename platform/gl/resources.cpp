#include "platform/gl/resources.h"

#include <algorithm>
#include <utility>

namespace glgfx {

namespace {

// OpenGL ES takes texels only as R, G, B, A.
#ifdef GLGFX_ES
constexpr GLenum kUploadOrder = GL_RGBA;
#else
constexpr GLenum kUploadOrder = GL_BGRA;
#endif

void swapRedAndBlue(std::vector<std::byte>& texels) {
    for (std::size_t at = 0; at + 3 < texels.size(); at += 4) std::swap(texels[at], texels[at + 2]);
}

}  // namespace

GlBuffer::GlBuffer(GLenum target, UINT length) : target_(target) {
    glGenBuffers(1, &name_);
    glBindBuffer(target_, name_);
    glBufferData(target_, static_cast<GLsizeiptr>(length), nullptr, GL_DYNAMIC_DRAW);
}

GlBuffer::~GlBuffer() { glDeleteBuffers(1, &name_); }

void GlBuffer::upload(std::span<const std::byte> bytes, UINT offset, UINT size, bool discard) {
    glBindBuffer(target_, name_);
    // A discarding lock lets GL hand out fresh storage instead of waiting for draws that still read the old.
    if (discard) glBufferData(target_, static_cast<GLsizeiptr>(bytes.size()), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(target_, offset, size, bytes.data() + offset);
}

GlTexture::GlTexture(UINT width, UINT height, UINT levels, bool immutableStorage) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    allocateLevels(width, height, levels, immutableStorage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
}

GlTexture::~GlTexture() { glDeleteTextures(1, &name_); }

// One call for the whole chain where the context has it: the driver then lays
// out and allocates the texture once, instead of level by level.
void GlTexture::allocateLevels(UINT width, UINT height, UINT levels, bool immutableStorage) {
    if (immutableStorage) {
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels), GL_RGBA8, static_cast<GLsizei>(width),
                       static_cast<GLsizei>(height));
        return;
    }
    for (UINT level = 0; level < levels; ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8,
                     static_cast<GLsizei>(std::max(1u, width >> level)),
                     static_cast<GLsizei>(std::max(1u, height >> level)), 0, kUploadOrder, GL_UNSIGNED_BYTE, nullptr);
}

void* GlTexture::lock(UINT level, UINT width, UINT height, INT& pitch) {
    std::vector<std::byte>& bytes = lockedLevels_[level];
    bytes.assign(std::size_t{width} * height * 4, std::byte{0});
    pitch = static_cast<INT>(width * 4);
    return bytes.data();
}

void GlTexture::unlock(UINT level, UINT width, UINT height) {
    const auto locked = lockedLevels_.find(level);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A8R8G8B8 lies in memory as B, G, R, A: GL's BGRA order.
    if (kUploadOrder == GL_RGBA) swapRedAndBlue(locked->second);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(width),
                    static_cast<GLsizei>(height), kUploadOrder, GL_UNSIGNED_BYTE, locked->second.data());
    lockedLevels_.erase(locked);
}

GlShaderProgram::~GlShaderProgram() { glDeleteProgram(name_); }

}  // namespace glgfx
