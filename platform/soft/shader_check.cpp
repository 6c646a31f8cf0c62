/*
 * Checks that a vertex and fragment GLSL pair compiles and links with glslang, without producing
 * code. Each stage is parsed in turn, then the two are linked. The first failure stops the check
 * and writes its stage label and info log to *log when a log is given.
 */
#include "platform/soft/shader_check.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <memory>

namespace softgfx::detail {

namespace {

// The version assumed when a source has no #version line.
constexpr int glslVersion = 330;

void initialiseOnce() {
    // A static initialiser makes InitializeProcess run once per process, on the first check.
    static const bool initialised = glslang::InitializeProcess();
    (void)initialised;
}

std::unique_ptr<glslang::TShader> compiled(EShLanguage stage, const char* source, const char* label, std::string* log) {
    auto shader = std::make_unique<glslang::TShader>(stage);
    shader->setStrings(&source, 1);
    // The arguments are the default limits, the core profile, no forcing of the default version
    // over the source's own, and forward compatibility.
    if (shader->parse(GetDefaultResources(), glslVersion, ECoreProfile, false, true, EShMsgDefault)) return shader;
    if (log) *log = std::string(label) + ": " + shader->getInfoLog();
    return nullptr;
}

}  // namespace

bool programCompiles(const char* vertexSource, const char* fragmentSource, std::string* log) {
    initialiseOnce();
    auto vertex = compiled(EShLangVertex, vertexSource, "vertex shader", log);
    // Returning here leaves the fragment source unchecked, so the log names only the first failing
    // stage.
    if (!vertex) return false;
    auto fragment = compiled(EShLangFragment, fragmentSource, "fragment shader", log);
    if (!fragment) return false;

    // The program refers to the shaders. They are declared before it, so they are destroyed after
    // it.
    glslang::TProgram program;
    program.addShader(vertex.get());
    program.addShader(fragment.get());
    if (program.link(EShMsgDefault)) return true;
    if (log) *log = std::string("link: ") + program.getInfoLog();
    return false;
}

}  // namespace softgfx::detail
