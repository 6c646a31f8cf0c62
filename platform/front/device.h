// The device every caller talks to: it checks each call against the contract
// of contract.h, records it, applies injected faults and device loss, keeps the
// bound state, and only then hands the call to the backend's device.
#pragma once

#include "platform/front/contract.h"
#include "platform/front/resources.h"

#include <array>
#include <unordered_map>

namespace gfxfront::detail {

class FrontDevice final : public RefCounted<IDirect3DDevice9> {
public:
    FrontDevice(HWND window, Extent backBuffer, UINT presentationInterval, std::unique_ptr<DeviceBackend> backend);

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD rectCount, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion) override;

    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               void* sharedHandle) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** buffer,
                              void* sharedHandle) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void* sharedHandle) override;

    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;

    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex, UINT numVertices,
                                 UINT startIndex, UINT primitiveCount) override;

    HRESULT CreateShaderProgram(const char* vertexSource, const char* pixelSource, IDirect3DShaderProgram** program,
                                char* log, UINT logSize) override;
    HRESULT SetShaderProgram(IDirect3DShaderProgram* program) override;

    void adopt(const IUnknown* object, ObjectKind kind) { children_[object] = kind; }
    void forget(const IUnknown* object);
    DeviceBackend& backend() const { return *backend_; }

protected:
    ~FrontDevice() override;

private:
    // The state of a new or reset Direct3D 9 device.
    void restoreDefaultState();
    // The object behind a pointer a caller binds: null for null, nothing for a
    // pointer that is not a live object of this kind of this device.
    template <class Object>
    std::optional<Object*> child(const IUnknown* object, ObjectKind kind) const;
    bool drawable(INT baseVertexIndex, UINT minVertexIndex, UINT numVertices, UINT startIndex,
                  UINT primitiveCount) const;
    void draw(INT baseVertexIndex, UINT startIndex, UINT primitiveCount);

    HWND window_;
    std::unique_ptr<DeviceBackend> backend_;
    std::unordered_map<const IUnknown*, ObjectKind> children_;
    bool inScene_ = false;

    RenderStates renderStates_;
    std::array<SamplerStates, stageCount> samplers_{};
    std::array<Texture*, stageCount> textures_{};
    VertexDeclaration* declaration_ = nullptr;
    VertexBuffer* stream_ = nullptr;
    UINT streamOffset_ = 0;
    UINT streamStride_ = 0;
    IndexBuffer* indices_ = nullptr;
    ShaderProgram* program_ = nullptr;
};

}  // namespace gfxfront::detail
