/*
 * Checks each call's arguments against what every device draws and turns them into the backend's
 * types: declarations into a VertexLayout, states into RenderStates and SamplerStates, and draws
 * into bounds inside their buffers. The apply functions change their target only when the value
 * passes, so a refused call leaves the device's state as it was.
 */
#include "platform/front/contract.h"

#include <algorithm>
#include <cstring>

namespace gfxfront::detail {

namespace {

// The Stream value of the D3DDECL_END element, where vertexLayout stops reading.
constexpr WORD endOfDeclaration = 0xFF;
// Beyond this a declaration cannot be meant: a vertex has three attributes.
constexpr int maxElements = 16;

bool isBoolean(DWORD value) { return value == FALSE || value == TRUE; }
bool isBlend(DWORD value) { return value >= D3DBLEND_ZERO && value <= D3DBLEND_INVSRCALPHA; }
bool isCull(DWORD value) { return value >= D3DCULL_NONE && value <= D3DCULL_CCW; }
bool isComparison(DWORD value) {
    // GREATER, NOTEQUAL and GREATEREQUAL lie between LESSEQUAL and ALWAYS and are refused.
    return (value >= D3DCMP_NEVER && value <= D3DCMP_LESSEQUAL) || value == D3DCMP_ALWAYS;
}
bool isAddress(DWORD value) { return value == D3DTADDRESS_WRAP || value == D3DTADDRESS_CLAMP; }
// None filters a level as Point does; the effect language allows it everywhere.
bool isFilter(DWORD value) { return value <= D3DTEXF_LINEAR; }

// Writes the value only when it passed its check and returns that check, so each apply case is one
// line and a refused value leaves the field untouched.
template <class Field>
bool assignIf(bool valid, Field& field, Field value) {
    if (valid) field = value;
    return valid;
}

// Reads one element into the layout; false when no device draws it.
bool addElement(const D3DVERTEXELEMENT9& element, VertexLayout& layout) {
    // Only stream 0, the default method and usage index 0 are drawn, so a second texcoord set or a
    // second stream refuses the declaration.
    if (element.Stream != 0 || element.Method != D3DDECLMETHOD_DEFAULT || element.UsageIndex != 0) return false;
    int* slot = nullptr;
    UINT size = 0;
    if (element.Usage == D3DDECLUSAGE_POSITION && element.Type == D3DDECLTYPE_FLOAT3) {
        slot = &layout.positionOffset;
        size = 12;
    } else if (element.Usage == D3DDECLUSAGE_TEXCOORD && element.Type == D3DDECLTYPE_FLOAT2) {
        slot = &layout.texcoordOffset;
        size = 8;
    } else if (element.Usage == D3DDECLUSAGE_COLOR &&
               (element.Type == D3DDECLTYPE_FLOAT4 || element.Type == D3DDECLTYPE_D3DCOLOR)) {
        slot = &layout.colorOffset;
        layout.colorIsPacked = element.Type == D3DDECLTYPE_D3DCOLOR;
        size = layout.colorIsPacked ? 4 : 16;
    }
    // An unrecognised usage and type pair leaves slot null, and a slot already at 0 or above means
    // the attribute came twice; either refuses the whole declaration.
    if (!slot || *slot >= 0) return false;
    *slot = element.Offset;
    // extent is the furthest byte any attribute reaches, whatever the element order: position at 0
    // (12 bytes) and a D3DCOLOR at 12 (4 bytes) give 16.
    layout.extent = std::max(layout.extent, UINT{element.Offset} + size);
    return true;
}

}  // namespace

bool knownPool(D3DPOOL pool) { return pool == D3DPOOL_DEFAULT || pool == D3DPOOL_MANAGED || pool == D3DPOOL_SYSTEMMEM; }

bool validClear(DWORD rectCount, const D3DRECT* rects, DWORD flags) {
    constexpr DWORD known = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER;
    // rects may be null only with a count of 0, and flags must name the target, the depth buffer
    // or both and nothing else, so D3DCLEAR_STENCIL is refused.
    return (rectCount == 0 || rects) && (flags & known) != 0 && (flags & ~known) == 0;
}

bool validTexture(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool) {
    return width > 0 && height > 0 && width <= largestTextureSide && height <= largestTextureSide &&
           format == D3DFMT_A8R8G8B8 && knownPool(pool);
}

UINT levelCount(UINT width, UINT height, UINT levels) {
    UINT full = 1;
    // full is one more than the halvings of the longer side down to 1: 256 x 64 gives nine levels,
    // 5 x 3 gives three (5, 2, 1); a larger request is cut to full.
    for (UINT side = std::max(width, height); side > 1; side /= 2) ++full;
    return levels == 0 ? full : std::min(levels, full);
}

bool validPresentation(const D3DPRESENT_PARAMETERS& parameters) {
    return parameters.Windowed && parameters.MultiSampleType == D3DMULTISAMPLE_NONE;
}

std::optional<VertexLayout> vertexLayout(const D3DVERTEXELEMENT9* elements) {
    if (!elements) return std::nullopt;
    VertexLayout layout;
    // A declaration with maxElements entries before its end marker is refused rather than read
    // further.
    for (int i = 0; elements[i].Stream != endOfDeclaration; ++i) {
        if (i == maxElements || !addElement(elements[i], layout)) return std::nullopt;
    }
    if (layout.positionOffset < 0) return std::nullopt;
    return layout;
}

bool applyRenderState(RenderStates& states, D3DRENDERSTATETYPE state, DWORD value) {
    switch (state) {
        case D3DRS_ZENABLE: return assignIf(isBoolean(value), states.depthTest, value != 0);
        case D3DRS_ZWRITEENABLE: return assignIf(isBoolean(value), states.depthWrite, value != 0);
        case D3DRS_ALPHABLENDENABLE: return assignIf(isBoolean(value), states.blend, value != 0);
        case D3DRS_ZFUNC: return assignIf(isComparison(value), states.depthFunction, value);
        case D3DRS_CULLMODE: return assignIf(isCull(value), states.cullMode, value);
        case D3DRS_SRCBLEND: return assignIf(isBlend(value), states.sourceBlend, value);
        case D3DRS_DESTBLEND: return assignIf(isBlend(value), states.destinationBlend, value);
    }
    return false;
}

bool applySamplerState(SamplerStates& states, D3DSAMPLERSTATETYPE type, DWORD value) {
    switch (type) {
        case D3DSAMP_ADDRESSU: return assignIf(isAddress(value), states.addressU, value);
        case D3DSAMP_ADDRESSV: return assignIf(isAddress(value), states.addressV, value);
        case D3DSAMP_MAGFILTER: return assignIf(isFilter(value), states.magFilter, value);
        case D3DSAMP_MINFILTER: return assignIf(isFilter(value), states.minFilter, value);
        case D3DSAMP_MIPFILTER: return assignIf(isFilter(value), states.mipFilter, value);
    }
    return false;
}

std::uint64_t verticesInStream(std::uint64_t bufferLength, UINT offset, UINT stride, const VertexLayout& layout) {
    // first is the byte just past vertex 0's attributes, and each further stride fits one more
    // vertex: 100 bytes, offset 4, extent 24, stride 32 give (100 - 28) / 32 + 1 = 3. The sum is
    // 64-bit so it cannot wrap.
    const std::uint64_t first = std::uint64_t{offset} + layout.extent;
    if (stride == 0 || bufferLength < first) return 0;
    return (bufferLength - first) / stride + 1;
}

// Any format but D3DFMT_INDEX32 is read as 16-bit; index buffers are only created as INDEX16 or
// INDEX32.
UINT indexSize(D3DFORMAT format) { return format == D3DFMT_INDEX32 ? 4 : 2; }

std::uint32_t largestIndex(std::span<const std::byte> indices, D3DFORMAT format, std::uint64_t first,
                           std::uint64_t count) {
    const UINT size = indexSize(format);
    std::uint32_t largest = 0;
    // memcpy reads each index whatever the alignment of its bytes; drawable has already checked
    // that [first, first + count) lies inside the buffer.
    for (std::uint64_t i = first; i < first + count; ++i) {
        std::uint32_t index = 0;
        if (size == 4) {
            std::memcpy(&index, indices.data() + i * 4, 4);
        } else {
            std::uint16_t narrow = 0;
            std::memcpy(&narrow, indices.data() + i * 2, 2);
            index = narrow;
        }
        largest = std::max(largest, index);
    }
    return largest;
}

}  // namespace gfxfront::detail
