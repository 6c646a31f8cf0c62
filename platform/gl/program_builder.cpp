/*
 * Turns a vertex and a pixel source into one linked GL program, or into an empty result whose log
 * says why. Both sources first pass through the dialect rewrite for the context, each stage is
 * compiled on its own, and any failure deletes every GL object made so far. A linked program also
 * gets its texture_0 sampler pointed at unit 0.
 */
#include "platform/gl/program_builder.h"

#include "platform/gl/shader_dialect.h"

#include <vector>

namespace glgfx {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so text.data() is a terminated string even when the driver reports no
    // log.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const char* source, const char* stageName, std::string& log) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // On failure the log is replaced, not appended to, and 0 is returned, which buildProgram takes
    // as the failure.
    if (compiled) return shader;
    log = std::string(stageName) + " program does not compile: " + shaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

BuiltProgram buildProgram(const char* vertexSource, const char* pixelSource) {
    BuiltProgram built;
    if (!vertexSource || !pixelSource) {
        built.log = "a program needs both a vertex and a pixel source";
        return built;
    }
    const std::string vertexStage = vertexStageForContext(vertexSource);
    const std::string pixelStage = pixelStageForContext(pixelSource);
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexStage.c_str(), "vertex", built.log);
    if (!vertex) return built;
    GLuint pixel = compile(GL_FRAGMENT_SHADER, pixelStage.c_str(), "pixel", built.log);
    if (!pixel) {
        glDeleteShader(vertex);
        return built;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, pixel);
    glLinkProgram(program);
    // The shaders can go once linked: GL only flags attached shaders for deletion and frees them
    // with the program.
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        built.log = "program does not link: " + programLog(program);
        glDeleteProgram(program);
        return built;
    }
    // glUniform1i writes to whichever program is current, so the new one is bound briefly and the
    // previous binding restored; a location of -1 means the stages have no such sampler.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    const GLint sampler = glGetUniformLocation(program, "texture_0");
    if (sampler >= 0) glUniform1i(sampler, 0);
    glUseProgram(static_cast<GLuint>(previous));
    built.program = program;
    return built;
}

}  // namespace glgfx
