// The calls' preconditions, one function each, so that every device answers
// an invalid call the same way: D3DERR_INVALIDCALL, nothing changed.
#pragma once

#include "platform/front/backend.h"

#include <optional>

namespace gfxfront::detail {

// The largest texture side every device draws (also what GetDeviceCaps reports).
constexpr UINT largestTextureSide = 8192;
// Texture and sampler stages a caller may bind; only stage 0 is sampled.
constexpr DWORD stageCount = 8;

bool knownPool(D3DPOOL pool);
bool validClear(DWORD rectCount, const D3DRECT* rects, DWORD flags);
bool validTexture(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool);
// The mipmap levels a texture gets: levels 0 asks for the full chain down to 1 x 1.
UINT levelCount(UINT width, UINT height, UINT levels);
bool validPresentation(const D3DPRESENT_PARAMETERS& parameters);

// The layout of a declaration ending in D3DDECL_END, or nothing when it has no
// position, names an attribute twice, or uses a stream, method, type or usage
// that no device draws.
std::optional<VertexLayout> vertexLayout(const D3DVERTEXELEMENT9* elements);

// Applies a render or sampler state; false, with nothing changed, for a state
// or value outside the contract.
bool applyRenderState(RenderStates& states, D3DRENDERSTATETYPE state, DWORD value);
bool applySamplerState(SamplerStates& states, D3DSAMPLERSTATETYPE type, DWORD value);

// How many whole vertices of the layout a stream holds past its offset.
std::uint64_t verticesInStream(std::uint64_t bufferLength, UINT offset, UINT stride, const VertexLayout& layout);
// The largest index in [first, first + count) of an index buffer's bytes.
std::uint32_t largestIndex(std::span<const std::byte> indices, D3DFORMAT format, std::uint64_t first,
                           std::uint64_t count);
UINT indexSize(D3DFORMAT format);

}  // namespace gfxfront::detail
