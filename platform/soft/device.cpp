/*
 * The software device draws into the shared back image, keeps its own depth buffer, and copies
 * back to front on present. resize sets the sizes that clear, draw and vertexAt then rely on.
 * beginScene asks the rasterizing predicate once, and its answer gates every clear, draw and front
 * update until the next beginScene. draw reads indexed triangle lists from the front's bytes, maps
 * clip-space positions to pixels, and passes each triangle to rasterizeTriangle. Buffers and
 * programs keep no state of their own.
 */
#include "platform/soft/device.h"

#include "platform/headless.h"
#include "platform/soft/control_state.h"
#include "platform/soft/shader_check.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace softgfx::detail {

namespace {

// memcpy reads values at any byte offset, whatever the alignment of the vertex or index data.
template <class Value>
Value readAt(const std::byte* bytes) {
    Value value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

RasterState rasterState(const gfxfront::DrawCall& call) {
    const auto* texture = static_cast<const SoftTexture*>(call.texture);
    // A draw with no texture gets a null level list, which the rasterizer samples as opaque black.
    return {call.states, texture ? &texture->levels() : nullptr, call.sampler};
}

// position counts indices, not bytes: it is scaled by 4 for 32-bit and by 2 for 16-bit indices.
std::uint32_t indexAt(const gfxfront::DrawCall& call, std::size_t position) {
    if (call.indexFormat == D3DFMT_INDEX32) return readAt<std::uint32_t>(call.indices.data() + position * 4);
    return readAt<std::uint16_t>(call.indices.data() + position * 2);
}

// The front has checked that every vertex the draw names lies in the stream.
RasterVertex vertexAt(const gfxfront::DrawCall& call, std::uint64_t index) {
    const gfxfront::VertexLayout& layout = call.layout;
    // Offsets are computed in 64 bits because index is 64-bit.
    const std::byte* base = call.vertices.data() + call.streamOffset + index * call.stride;
    const Image& back = control().back;
    RasterVertex vertex{};
    const float x = readAt<float>(base + layout.positionOffset);
    const float y = readAt<float>(base + layout.positionOffset + 4);
    // Clip x from -1 to 1 maps onto 0 to width. At width 818, x = 0 gives 409. y is flipped: y = 1
    // is the top row and y = -1 is the bottom row.
    vertex.x = (x + 1.0f) * 0.5f * static_cast<float>(back.width);
    vertex.y = (1.0f - y) * 0.5f * static_cast<float>(back.height);
    // Depth is taken as it is, with no mapping.
    vertex.z = readAt<float>(base + layout.positionOffset + 8);
    // Without texture coordinates every vertex samples (0, 0).
    vertex.u = layout.texcoordOffset < 0 ? 0.0f : readAt<float>(base + layout.texcoordOffset);
    vertex.v = layout.texcoordOffset < 0 ? 0.0f : readAt<float>(base + layout.texcoordOffset + 4);
    // Without a colour the tint is white, so the texel shows unchanged.
    if (layout.colorOffset < 0) {
        vertex.color = {1.0f, 1.0f, 1.0f, 1.0f};
    } else if (layout.colorIsPacked) {
        // Packed colours are ARGB. 0x80FF0000 gives r = 1, g = 0, b = 0 and a = 128/255.
        const auto packed = readAt<D3DCOLOR>(base + layout.colorOffset);
        vertex.color = {static_cast<float>((packed >> 16) & 0xFF) / 255.0f,
                        static_cast<float>((packed >> 8) & 0xFF) / 255.0f, static_cast<float>(packed & 0xFF) / 255.0f,
                        static_cast<float>(packed >> 24) / 255.0f};
    } else {
        vertex.color = {readAt<float>(base + layout.colorOffset), readAt<float>(base + layout.colorOffset + 4),
                        readAt<float>(base + layout.colorOffset + 8), readAt<float>(base + layout.colorOffset + 12)};
    }
    return vertex;
}

}  // namespace

// The presentation interval is ignored. Both pictures become opaque black at the new size.
void SoftDevice::resize(gfxfront::Extent backBuffer, UINT /*presentationInterval*/) {
    Image& back = control().back;
    back.width = static_cast<int>(backBuffer.width);
    back.height = static_cast<int>(backBuffer.height);
    back.rgba.assign(std::size_t{backBuffer.width} * backBuffer.height * 4, 0);
    for (std::size_t alpha = 3; alpha < back.rgba.size(); alpha += 4) back.rgba[alpha] = 255;
    control().front = back;
    // Depth starts at 1.0, the far end, so the first fragment passes a LESS test.
    depth_.assign(std::size_t{backBuffer.width} * backBuffer.height, 1.0f);
}

void SoftDevice::beginScene() {
    const ControlState& state = control();
    // The predicate is asked only here, once per scene.
    rasterizingScene_ = !state.rasterizing || state.rasterizing();
}

void SoftDevice::clear(std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color, float z) {
    if (!rasterizingScene_) return;
    const Image& back = control().back;
    // An empty rect list means the whole target.
    if (rects.empty()) clearTarget({0, 0, back.width, back.height}, flags, color, z);
    for (const D3DRECT& rect : rects) clearTarget(rect, flags, color, z);
}

// Clamping limits the rect to the target, so a rect that is off screen or inverted (x1 >= x2)
// clears nothing.
void SoftDevice::clearTarget(const D3DRECT& rect, DWORD flags, D3DCOLOR color, float z) {
    Image& back = control().back;
    const int left = std::clamp<int>(rect.x1, 0, back.width);
    const int right = std::clamp<int>(rect.x2, 0, back.width);
    const int top = std::clamp<int>(rect.y1, 0, back.height);
    const int bottom = std::clamp<int>(rect.y2, 0, back.height);
    // The colour's own alpha is dropped: cleared pixels are always opaque.
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                                  static_cast<std::uint8_t>(color), 255};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(back.width) + static_cast<std::size_t>(x);
            if (flags & D3DCLEAR_TARGET) std::memcpy(back.rgba.data() + at * 4, rgba, 4);
            // The depth value is kept within 0 to 1.
            if (flags & D3DCLEAR_ZBUFFER) depth_[at] = std::clamp(z, 0.0f, 1.0f);
        }
    }
}

void SoftDevice::present(bool shown) {
    ControlState& state = control();
    // The front changes only for a shown, rasterized scene. The headless clock below advances on
    // every present.
    if (shown && rasterizingScene_) state.front = state.back;
    headless::advance(headless::frameCost());
}

void SoftDevice::draw(const gfxfront::DrawCall& call) {
    if (!rasterizingScene_) return;
    const RasterState state = rasterState(call);
    RenderTarget target{control().back, depth_};
    // Each triangle takes three consecutive indices from startIndex. Triangle 2 uses indices
    // startIndex + 6, 7 and 8.
    for (UINT triangle = 0; triangle < call.primitiveCount; ++triangle) {
        RasterVertex corners[3];
        for (UINT corner = 0; corner < 3; ++corner) {
            const std::uint64_t index = static_cast<std::uint64_t>(call.baseVertexIndex) +
                                        indexAt(call, std::size_t{call.startIndex} + triangle * 3 + corner);
            corners[corner] = vertexAt(call, index);
        }
        rasterizeTriangle(target, state, corners[0], corners[1], corners[2]);
    }
}

// Buffer bytes stay with the front, so the length and kind are not needed.
std::unique_ptr<gfxfront::BufferBackend> SoftDevice::createBuffer(UINT, bool) { return std::make_unique<SoftBuffer>(); }

std::unique_ptr<gfxfront::TextureBackend> SoftDevice::createTexture(UINT width, UINT height, UINT levels) {
    return std::make_unique<SoftTexture>(width, height, levels);
}

std::unique_ptr<gfxfront::ProgramBackend> SoftDevice::createProgram(const char* vertexSource, const char* pixelSource,
                                                                    std::string& log) {
    // When compilation fails, log already holds the reason and the front gets null.
    if (!programCompiles(vertexSource, pixelSource, &log)) return nullptr;
    return std::make_unique<SoftShaderProgram>();
}

}  // namespace softgfx::detail
