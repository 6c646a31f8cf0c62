/*
 * Buffers keep their bytes in a ByteStore: Lock hands out a pointer into those bytes and remembers
 * the range, and Unlock passes that range to the BufferBackend's upload, so the backend receives
 * what was written between the two calls. Texture levels are locked in the TextureBackend itself,
 * with a flag per level that refuses a second lock of the same level. Each Lock and Unlock,
 * whether it succeeds or fails, writes one record with its arguments. An index buffer caches its
 * largest index and drops the cache on every successful Lock.
 */
#include "platform/front/resources.h"

#include "platform/front/contract.h"

#include <algorithm>

namespace gfxfront::detail {

HRESULT ByteStore::lock(UINT offset, UINT size, void** data, DWORD flags) {
    // One lock at a time: a second Lock before Unlock fails.
    if (!data || locked_) return D3DERR_INVALIDCALL;
    const std::size_t length = bytes_.size();
    // The sum is taken in std::size_t so that it cannot wrap in 32 bits. For a 64-byte store,
    // offset 48 with size 0 gives end 64 and a 16-byte range, while offset 48 with size 32 gives
    // end 80, which is refused.
    const std::size_t end = size == 0 ? length : std::size_t{offset} + size;
    // offset needs its own test because with size 0 end is always the length.
    if (offset > length || end > length) return D3DERR_INVALIDCALL;
    locked_ = Range{offset, static_cast<UINT>(end - offset), (flags & D3DLOCK_DISCARD) != 0};
    *data = bytes_.data() + offset;
    return D3D_OK;
}

// The range is cleared as it is handed back, so a second Unlock gets nothing and fails.
std::optional<ByteStore::Range> ByteStore::unlock() {
    const std::optional<Range> range = locked_;
    locked_.reset();
    return range;
}

namespace {

// Shared by both buffer kinds: the fault, the lock and its record.
HRESULT lockBuffer(const void* buffer, ByteStore& store, Op op, UINT offset, UINT size, void** data, DWORD flags) {
    HRESULT result = D3DERR_INVALIDCALL;
    // A faulted lock fails without touching the store, which stays unlocked.
    if (takeFault(Fault::Lock)) {
        if (data) *data = nullptr;
    } else {
        result = store.lock(offset, size, data, flags);
    }
    Record& entry = record(op, result, buffer);
    entry.offset = offset;
    entry.size = size;
    entry.flags = flags;
    return result;
}

HRESULT unlockBuffer(const void* buffer, ByteStore& store, BufferBackend& backend, Op op) {
    const auto range = store.unlock();
    // Only a store that was locked uploads; the backend gets all the bytes plus the locked range
    // and the discard flag.
    if (range) backend.upload(store.bytes(), range->offset, range->size, range->discard);
    const HRESULT result = range ? D3D_OK : D3DERR_INVALIDCALL;
    record(op, result, buffer);
    return result;
}

}  // namespace

// Only D3DPOOL_DEFAULT buffers count as reset blockers.
VertexBuffer::VertexBuffer(FrontDevice& device, UINT length, DWORD usage, D3DPOOL pool,
                           std::unique_ptr<BufferBackend> backend)
    : DeviceChild(device, pool == D3DPOOL_DEFAULT),
      store_(length),
      usage_(usage),
      pool_(pool),
      backend_(std::move(backend)) {}

HRESULT VertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    return lockBuffer(this, store_, Op::LockVertexBuffer, offset, size, data, flags);
}

HRESULT VertexBuffer::Unlock() { return unlockBuffer(this, store_, *backend_, Op::UnlockVertexBuffer); }

HRESULT VertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = {usage_, pool_, static_cast<UINT>(store_.bytes().size())};
    return D3D_OK;
}

IndexBuffer::IndexBuffer(FrontDevice& device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                         std::unique_ptr<BufferBackend> backend)
    : DeviceChild(device, pool == D3DPOOL_DEFAULT),
      store_(length),
      usage_(usage),
      format_(format),
      pool_(pool),
      backend_(std::move(backend)) {}

HRESULT IndexBuffer::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    const HRESULT result = lockBuffer(this, store_, Op::LockIndexBuffer, offset, size, data, flags);
    // Any successful Lock may rewrite indices, so the cached largest index is dropped and
    // recomputed on the next largestIndex call.
    if (SUCCEEDED(result)) largestIndex_.reset();
    return result;
}

HRESULT IndexBuffer::Unlock() { return unlockBuffer(this, store_, *backend_, Op::UnlockIndexBuffer); }

HRESULT IndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = {format_, usage_, pool_, static_cast<UINT>(store_.bytes().size())};
    return D3D_OK;
}

// Integer division drops a trailing partial index.
std::uint64_t IndexBuffer::indexCount() const { return store_.bytes().size() / indexSize(format_); }

std::uint32_t IndexBuffer::largestIndex() {
    // The scan covers the whole buffer, from index 0 to indexCount.
    if (!largestIndex_) largestIndex_ = detail::largestIndex(store_.bytes(), format_, 0, indexCount());
    return *largestIndex_;
}

Texture::Texture(FrontDevice& device, UINT width, UINT height, UINT levels, DWORD usage, D3DPOOL pool,
                 std::unique_ptr<TextureBackend> backend)
    : DeviceChild(device, pool == D3DPOOL_DEFAULT),
      width_(width),
      height_(height),
      usage_(usage),
      pool_(pool),
      lockedLevels_(levels, false),
      backend_(std::move(backend)) {}

// Each level halves, but never below 1: width 256 at level 3 gives 32, and width 4 at level 5
// gives 0, which becomes 1.
UINT Texture::levelWidth(UINT level) const { return std::max(1u, width_ >> level); }
UINT Texture::levelHeight(UINT level) const { return std::max(1u, height_ >> level); }

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    // The level count is the levels given at construction. The format is always A8R8G8B8.
    if (!desc || level >= lockedLevels_.size()) return D3DERR_INVALIDCALL;
    *desc = {D3DFMT_A8R8G8B8, D3DRTYPE_TEXTURE, usage_, pool_, levelWidth(level), levelHeight(level)};
    return D3D_OK;
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    HRESULT result = D3D_OK;
    // Sub-rectangle locks are refused (any non-null rect), as is a level already locked. On
    // failure the caller's struct is zeroed.
    if (takeFault(Fault::LockRect) || !locked || rect || level >= lockedLevels_.size() || lockedLevels_[level]) {
        result = D3DERR_INVALIDCALL;
        if (locked) *locked = {0, nullptr};
    } else {
        lockedLevels_[level] = true;
        INT pitch = 0;
        // The backend returns the pointer and fills in the pitch for this level's size.
        void* bits = backend_->lock(level, levelWidth(level), levelHeight(level), pitch);
        *locked = {pitch, bits};
    }
    Record& entry = record(Op::LockTexture, result, static_cast<const void*>(this));
    // For texture records, the offset field holds the level.
    entry.offset = level;
    entry.flags = flags;
    return result;
}

HRESULT Texture::UnlockRect(UINT level) {
    HRESULT result = D3D_OK;
    // Unlocking a level that is not locked fails without reaching the backend.
    if (level >= lockedLevels_.size() || !lockedLevels_[level]) {
        result = D3DERR_INVALIDCALL;
    } else {
        lockedLevels_[level] = false;
        backend_->unlock(level, levelWidth(level), levelHeight(level));
    }
    Record& entry = record(Op::UnlockTexture, result, static_cast<const void*>(this));
    entry.offset = level;
    return result;
}

}  // namespace gfxfront::detail
