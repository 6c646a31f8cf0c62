// What the OpenGL device keeps of the objects the front creates: GL buffer,
// texture and program names. The front holds the buffers' bytes and hands
// over what an Unlock wrote.
#pragma once

#include "platform/front/backend.h"
#include "platform/gl/gl_api.h"

#include <cstddef>
#include <map>
#include <vector>

namespace glgfx {

class GlBuffer final : public gfxfront::BufferBackend {
public:
    GlBuffer(GLenum target, UINT length);
    ~GlBuffer() override;
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    void upload(std::span<const std::byte> bytes, UINT offset, UINT size, bool discard) override;
    GLuint name() const { return name_; }

private:
    GLenum target_;
    GLuint name_ = 0;
};

class GlTexture final : public gfxfront::TextureBackend {
public:
    GlTexture(UINT width, UINT height, UINT levels, bool immutableStorage);
    ~GlTexture() override;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // GL keeps no copy of the texels: a locked level is a blank one, uploaded whole at unlock.
    void* lock(UINT level, UINT width, UINT height, INT& pitch) override;
    void unlock(UINT level, UINT width, UINT height) override;
    GLuint name() const { return name_; }

private:
    void allocateLevels(UINT width, UINT height, UINT levels, bool immutableStorage);

    GLuint name_ = 0;
    std::map<UINT, std::vector<std::byte>> lockedLevels_;
};

class GlShaderProgram final : public gfxfront::ProgramBackend {
public:
    explicit GlShaderProgram(GLuint program) : name_(program) {}
    ~GlShaderProgram() override;
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;
    GLuint name() const { return name_; }

private:
    GLuint name_;
};

}  // namespace glgfx
