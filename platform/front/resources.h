// The objects a device creates, as every backend shares them: reference
// counts, the device reference each holds (as on Direct3D 9), the bytes of
// buffers, lock rules and descriptions. What the backend keeps of an object
// (GL names, texels) hangs off it as a BufferBackend, TextureBackend or
// ProgramBackend.
#pragma once

#include "platform/front/backend.h"
#include "platform/front/ref_counted.h"

#include <memory>
#include <optional>
#include <vector>

namespace gfxfront::detail {

class FrontDevice;

enum class ObjectKind { VertexBuffer, IndexBuffer, Texture, VertexDeclaration, ShaderProgram };

// Tells the device about its objects, so that it unbinds them as they go and
// refuses pointers that are not among them.
void adoptChild(FrontDevice& device, const IUnknown* object, ObjectKind kind);
void forgetChild(FrontDevice& device, const IUnknown* object);
IDirect3DDevice9* asInterface(FrontDevice& device);

// A device-owned object: holds a reference on its device for its lifetime.
template <class Interface, ObjectKind kind>
class DeviceChild : public RefCounted<Interface> {
public:
    DeviceChild(FrontDevice& device, bool blocksReset) : RefCounted<Interface>(blocksReset), device_(device) {
        asInterface(device_)->AddRef();
        adoptChild(device_, this, kind);
    }

protected:
    ~DeviceChild() override {
        record(Op::ReleaseResource, D3D_OK, static_cast<const void*>(this));
        forgetChild(device_, this);
        asInterface(device_)->Release();
    }

    HRESULT shareDevice(IDirect3DDevice9** device) {
        if (!device) return D3DERR_INVALIDCALL;
        *device = asInterface(device_);
        (*device)->AddRef();
        return D3D_OK;
    }

private:
    FrontDevice& device_;
};

// Lock and Unlock of a byte buffer, shared by vertex and index buffers. A size
// of 0 locks from the offset to the end.
class ByteStore {
public:
    explicit ByteStore(UINT length) : bytes_(length) {}
    HRESULT lock(UINT offset, UINT size, void** data, DWORD flags);
    // The locked range, for the backend to upload; nothing when not locked.
    struct Range {
        UINT offset, size;
        bool discard;
    };
    std::optional<Range> unlock();
    const std::vector<std::byte>& bytes() const { return bytes_; }

private:
    std::vector<std::byte> bytes_;
    std::optional<Range> locked_;
};

class VertexBuffer final : public DeviceChild<IDirect3DVertexBuffer9, ObjectKind::VertexBuffer> {
public:
    VertexBuffer(FrontDevice& device, UINT length, DWORD usage, D3DPOOL pool, std::unique_ptr<BufferBackend> backend);
    HRESULT GetDevice(IDirect3DDevice9** device) override { return shareDevice(device); }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;
    const std::vector<std::byte>& bytes() const { return store_.bytes(); }
    BufferBackend& backend() const { return *backend_; }

private:
    ByteStore store_;
    DWORD usage_;
    D3DPOOL pool_;
    std::unique_ptr<BufferBackend> backend_;
};

class IndexBuffer final : public DeviceChild<IDirect3DIndexBuffer9, ObjectKind::IndexBuffer> {
public:
    IndexBuffer(FrontDevice& device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                std::unique_ptr<BufferBackend> backend);
    HRESULT GetDevice(IDirect3DDevice9** device) override { return shareDevice(device); }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;
    const std::vector<std::byte>& bytes() const { return store_.bytes(); }
    BufferBackend& backend() const { return *backend_; }
    D3DFORMAT format() const { return format_; }
    std::uint64_t indexCount() const;
    // The largest index in the buffer, read once after each Unlock.
    std::uint32_t largestIndex();

private:
    ByteStore store_;
    DWORD usage_;
    D3DFORMAT format_;
    D3DPOOL pool_;
    std::unique_ptr<BufferBackend> backend_;
    std::optional<std::uint32_t> largestIndex_;
};

class Texture final : public DeviceChild<IDirect3DTexture9, ObjectKind::Texture> {
public:
    Texture(FrontDevice& device, UINT width, UINT height, UINT levels, DWORD usage, D3DPOOL pool,
            std::unique_ptr<TextureBackend> backend);
    HRESULT GetDevice(IDirect3DDevice9** device) override { return shareDevice(device); }
    DWORD GetLevelCount() override { return static_cast<DWORD>(lockedLevels_.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    TextureBackend& backend() const { return *backend_; }

private:
    UINT levelWidth(UINT level) const;
    UINT levelHeight(UINT level) const;

    UINT width_, height_;
    DWORD usage_;
    D3DPOOL pool_;
    std::vector<bool> lockedLevels_;
    std::unique_ptr<TextureBackend> backend_;
};

class VertexDeclaration final : public DeviceChild<IDirect3DVertexDeclaration9, ObjectKind::VertexDeclaration> {
public:
    VertexDeclaration(FrontDevice& device, const VertexLayout& layout) : DeviceChild(device, false), layout_(layout) {}
    const VertexLayout& layout() const { return layout_; }

private:
    VertexLayout layout_;
};

// Like an effect's device state on Direct3D 9, a program must be gone before a reset.
class ShaderProgram final : public DeviceChild<IDirect3DShaderProgram, ObjectKind::ShaderProgram> {
public:
    ShaderProgram(FrontDevice& device, std::unique_ptr<ProgramBackend> backend)
        : DeviceChild(device, true), backend_(std::move(backend)) {}
    ProgramBackend& backend() const { return *backend_; }

private:
    std::unique_ptr<ProgramBackend> backend_;
};

}  // namespace gfxfront::detail
