/*
 * The profile is fixed at build time: on desktop both functions return the source as it is, while
 * on ES the pixel stage gets only the version exchange and the vertex stage also the colour
 * rewrite. The patterns are static, so each is compiled once.
 */
#include "platform/gl/shader_dialect.h"

#include <regex>

namespace glgfx {

namespace {

#ifdef GLGFX_ES
constexpr bool kEmbeddedProfile = true;
#else
constexpr bool kEmbeddedProfile = false;
#endif

std::string withEmbeddedVersion(const std::string& source) {
    // Only the first version line is exchanged; a source without one comes back unchanged and so
    // gets no precision line.
    static const std::regex versionLine(R"(#version[^\n]*)");
    return std::regex_replace(source, versionLine, "#version 300 es\nprecision highp float;",
                              std::regex_constants::format_first_only);
}

// The colour lives at attribute 2; whatever the stage names it keeps working,
// as a macro over the raw input.
std::string withOrderedColour(const std::string& source) {
    static const std::regex colourInput(
        R"(layout\s*\(\s*location\s*=\s*2\s*\)\s*in\s+vec4\s+([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    std::smatch match;
    // Example: "layout(location = 2) in vec4 tint;" becomes the raw glgfx_colourInput, the
    // packed-colour uniform, and tint defined as a choice between its .bgra and itself.
    if (!std::regex_search(source, match, colourInput)) return source;
    const std::string name = match[1].str();
    const std::string replacement = "layout(location = 2) in vec4 glgfx_colourInput;\nuniform bool " +
                                    std::string(kPackedColourUniform) + ";\n#define " + name + " (" +
                                    kPackedColourUniform + " ? glgfx_colourInput.bgra : glgfx_colourInput)";
    return match.prefix().str() + replacement + match.suffix().str();
}

}  // namespace

std::string vertexStageForContext(const std::string& source) {
    return kEmbeddedProfile ? withOrderedColour(withEmbeddedVersion(source)) : source;
}

std::string pixelStageForContext(const std::string& source) {
    return kEmbeddedProfile ? withEmbeddedVersion(source) : source;
}

}  // namespace glgfx
