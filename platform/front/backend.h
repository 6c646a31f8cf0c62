// What a device backend does once the front has checked a call: every call
// that reaches these interfaces is valid, with every object it names alive and
// of this device. The backend draws; the front keeps the bound state, the
// buffers' bytes and the bookkeeping. Each binary links exactly one backend,
// which defines the functions of namespace gfxfront::backend.
#pragma once

#include "platform/d3d9.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace gfxfront {

struct Extent {
    UINT width;
    UINT height;
};

// Where the attributes of a vertex lie; -1 when the declaration has none.
struct VertexLayout {
    int positionOffset = -1;  // three floats
    int texcoordOffset = -1;  // two floats
    int colorOffset = -1;     // four floats, or a D3DCOLOR when colorIsPacked
    bool colorIsPacked = false;
    UINT extent = 0;  // bytes from the start of a vertex to the end of its last attribute
};

// The render states a draw uses, as Direct3D 9 values the front has checked.
struct RenderStates {
    bool depthTest = true;
    bool depthWrite = true;
    DWORD depthFunction = D3DCMP_LESSEQUAL;
    DWORD cullMode = D3DCULL_CCW;
    bool blend = false;
    DWORD sourceBlend = D3DBLEND_ONE;
    DWORD destinationBlend = D3DBLEND_ZERO;
};

struct SamplerStates {
    DWORD addressU = D3DTADDRESS_WRAP;
    DWORD addressV = D3DTADDRESS_WRAP;
    DWORD magFilter = D3DTEXF_POINT;
    DWORD minFilter = D3DTEXF_POINT;
    DWORD mipFilter = D3DTEXF_NONE;
};

class BufferBackend {
public:
    virtual ~BufferBackend() = default;
    // An Unlock: bytes is the whole buffer; [offset, offset + size) was locked.
    virtual void upload(std::span<const std::byte> bytes, UINT offset, UINT size, bool discard) = 0;
};

class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    // A level to write whole, A8R8G8B8 rows top to bottom, pitch bytes apart.
    virtual void* lock(UINT level, UINT width, UINT height, INT& pitch) = 0;
    virtual void unlock(UINT level, UINT width, UINT height) = 0;
};

class ProgramBackend {
public:
    virtual ~ProgramBackend() = default;
};

// One checked DrawIndexedPrimitive: every index it reads, plus the base
// vertex, names a whole vertex inside the stream.
struct DrawCall {
    const VertexLayout& layout;
    std::span<const std::byte> vertices;  // the stream's buffer, whole
    BufferBackend& vertexBuffer;
    UINT streamOffset;
    UINT stride;
    std::span<const std::byte> indices;  // the index buffer, whole
    BufferBackend& indexBuffer;
    D3DFORMAT indexFormat;
    TextureBackend* texture;  // stage 0; null draws as opaque black
    ProgramBackend& program;
    const RenderStates& states;
    const SamplerStates& sampler;  // of stage 0
    INT baseVertexIndex;
    UINT startIndex;
    UINT primitiveCount;
};

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;

    // At creation and after every successful Reset, before any other call.
    virtual void resize(Extent backBuffer, UINT presentationInterval) = 0;
    virtual void beginScene() = 0;
    // rects empty: the whole back buffer. flags hold D3DCLEAR_TARGET, D3DCLEAR_ZBUFFER or both.
    virtual void clear(std::span<const D3DRECT> rects, DWORD flags, D3DCOLOR color, float z) = 0;
    virtual void draw(const DrawCall& call) = 0;
    // Every Present, whether it shows the frame (shown) or answers a lost device.
    virtual void present(bool shown) = 0;

    // Null when the backend has no room (the front answers as for an injected fault).
    virtual std::unique_ptr<BufferBackend> createBuffer(UINT length, bool indices) = 0;
    virtual std::unique_ptr<TextureBackend> createTexture(UINT width, UINT height, UINT levels) = 0;
    // Null with the reason in log when the program does not compile or link.
    virtual std::unique_ptr<ProgramBackend> createProgram(const char* vertexSource, const char* pixelSource,
                                                          std::string& log) = 0;
};

// The backend of a device the front made; null for any other pointer.
DeviceBackend* backendOf(IDirect3DDevice9* device);

namespace backend {

// The outer size of the window, frame included; nothing when there is no such window.
std::optional<Extent> windowSize(HWND window);
// A device drawing into the window; null when none can be made.
std::unique_ptr<DeviceBackend> createDevice(HWND window);
// Whether the front records calls before anyone asks (see setRecording).
bool recordsFromTheStart();

}  // namespace backend

}  // namespace gfxfront
