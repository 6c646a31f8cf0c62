/*
 * Implements the device interface over a DeviceBackend: each call checks its arguments and bound
 * state with the contract functions, consults the shared control state for injected faults and
 * device loss, records itself, and only on success hands work to the backend. The device keeps the
 * bound declaration, stream, indices, program, textures and states, plus a map of the children it
 * created with their kind; handles are accepted only when found there. A successful Reset restores
 * the defaults, and draws need an open scene.
 */
#include "platform/front/device.h"

#include "platform/front/client_area.h"

#include <algorithm>
#include <cstring>

namespace gfxfront::detail {

void adoptChild(FrontDevice& device, const IUnknown* object, ObjectKind kind) { device.adopt(object, kind); }
void forgetChild(FrontDevice& device, const IUnknown* object) { device.forget(object); }
IDirect3DDevice9* asInterface(FrontDevice& device) { return &device; }

FrontDevice::FrontDevice(HWND window, Extent backBuffer, UINT presentationInterval,
                         std::unique_ptr<DeviceBackend> backend)
    : RefCounted(false), window_(window), backend_(std::move(backend)) {
    // The backend hears the size before any other call, and this device becomes the one the
    // control API reports.
    backend_->resize(backBuffer, presentationInterval);
    control().device = this;
}

FrontDevice::~FrontDevice() {
    // Clears the control's pointer only while it still names this device, so a device made since
    // stays current.
    if (control().device == this) control().device = nullptr;
}

void FrontDevice::restoreDefaultState() {
    // Run by a successful Reset: every binding is dropped and the states return to the defaults
    // the structs start with.
    renderStates_ = RenderStates{};
    samplers_.fill(SamplerStates{});
    textures_.fill(nullptr);
    declaration_ = nullptr;
    stream_ = nullptr;
    streamOffset_ = streamStride_ = 0;
    indices_ = nullptr;
    program_ = nullptr;
}

void FrontDevice::forget(const IUnknown* object) {
    // Erasing the child makes later Set calls with its pointer fail, and clearing each binding to
    // it keeps draw from reaching a destroyed object.
    children_.erase(object);
    for (auto& texture : textures_) {
        if (texture == object) texture = nullptr;
    }
    if (declaration_ == object) declaration_ = nullptr;
    if (stream_ == object) stream_ = nullptr;
    if (indices_ == object) indices_ = nullptr;
    if (program_ == object) program_ = nullptr;
}

template <class Object>
std::optional<Object*> FrontDevice::child(const IUnknown* object, ObjectKind kind) const {
    // A null handle is accepted and unbinds: the result holds a null pointer, unlike nothing,
    // which means not a child of this kind.
    if (!object) return nullptr;
    const auto found = children_.find(object);
    // The map rejects pointers this device did not make, or made as another kind, before the cast.
    if (found == children_.end() || found->second != kind) return std::nullopt;
    return static_cast<Object*>(const_cast<IUnknown*>(object));
}

HRESULT FrontDevice::TestCooperativeLevel() {
    ControlState& state = control();
    HRESULT result = D3D_OK;
    if (state.lost) {
        // With 2 tests left, two calls answer DEVICELOST and the third DEVICENOTRESET, the answer
        // after which Reset may succeed.
        if (state.lostTestsLeft > 0) {
            --state.lostTestsLeft;
            result = D3DERR_DEVICELOST;
        } else {
            result = D3DERR_DEVICENOTRESET;
        }
    }
    record(Op::TestCooperativeLevel, result, this);
    return result;
}

HRESULT FrontDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
    ControlState& state = control();
    HRESULT result = D3D_OK;
    std::optional<Extent> backBuffer;
    // Missing or refused parameters, or a zero side left to a window with no size, leave
    // backBuffer empty.
    if (parameters && validPresentation(*parameters)) backBuffer = backBufferExtent(*parameters, window_);
    // Reset is refused while any default-pool resource lives or a scene is open.
    if (!backBuffer || state.liveResetBlockers > 0 || inScene_) {
        result = D3DERR_INVALIDCALL;
    } else if ((state.lost && state.lostTestsLeft > 0) || takeFault(Fault::Reset)) {
        result = D3DERR_DEVICELOST;
        state.lost = true;
    } else {
        // Only this branch clears lost and the bindings, so a failed Reset leaves everything
        // bound.
        backend_->resize(*backBuffer, parameters->PresentationInterval);
        restoreDefaultState();
        state.lost = false;
    }
    Record& entry = record(Op::Reset, result, this);
    // The size is recorded only on success; after a refusal backBuffer may be empty.
    if (result == D3D_OK) {
        entry.width = backBuffer->width;
        entry.height = backBuffer->height;
    }
    return result;
}

HRESULT FrontDevice::BeginScene() {
    ControlState& state = control();
    // Per-frame logging drops the log here even when this BeginScene then fails.
    if (state.logPerFrame) state.log.clear();
    HRESULT result = D3D_OK;
    if (inScene_ || takeFault(Fault::BeginScene)) {
        result = D3DERR_INVALIDCALL;
    } else {
        inScene_ = true;
        backend_->beginScene();
    }
    record(Op::BeginScene, result, this);
    return result;
}

HRESULT FrontDevice::EndScene() {
    // An EndScene without BeginScene fails but still leaves the scene closed; it never reaches the
    // backend.
    const HRESULT result = inScene_ ? D3D_OK : D3DERR_INVALIDCALL;
    inScene_ = false;
    record(Op::EndScene, result, this);
    return result;
}

HRESULT FrontDevice::Clear(DWORD rectCount, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                           DWORD /*stencil*/) {
    // The record keeps the caller's z; only the backend gets it clamped to [0, 1], and only for a
    // valid call.
    const bool valid = validClear(rectCount, rects, flags);
    const HRESULT result = valid ? D3D_OK : D3DERR_INVALIDCALL;
    Record& entry = record(Op::Clear, result, this);
    entry.flags = flags;
    entry.color = color;
    entry.z = z;
    entry.length = rectCount;
    if (valid) backend_->clear({rects, rectCount}, flags, color, std::clamp(z, 0.0f, 1.0f));
    return result;
}

HRESULT FrontDevice::Present(const RECT*, const RECT*, HWND, const void*) {
    ControlState& state = control();
    HRESULT result = D3D_OK;
    // A lost Present still reaches the backend as present(false), is counted and notifies the
    // listener, so both see every call.
    if (state.lost) {
        result = D3DERR_DEVICELOST;
    } else if (takeFault(Fault::Present)) {
        // The injected fault loses the device here and arms lostTestsOnPresentFailure tests before
        // Reset can succeed.
        result = D3DERR_DEVICELOST;
        state.lost = true;
        state.lostTestsLeft = state.lostTestsOnPresentFailure;
    }
    backend_->present(result == D3D_OK);
    ++state.presents;
    record(Op::Present, result, this);
    // The listener runs after the record, so it finds this Present in the log.
    if (state.presentListener) state.presentListener(result);
    return result;
}

HRESULT FrontDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                             IDirect3DVertexDeclaration9** declaration) {
    HRESULT result = D3D_OK;
    const std::optional<VertexLayout> layout = vertexLayout(elements);
    if (!declaration || !layout) {
        result = D3DERR_INVALIDCALL;
    } else if (takeFault(Fault::CreateVertexDeclaration)) {
        result = E_OUTOFMEMORY;
    }
    // On any failure a given out pointer is set to null, as in every Create call here.
    if (declaration) *declaration = result == D3D_OK ? new VertexDeclaration(*this, *layout) : nullptr;
    record(Op::CreateVertexDeclaration, result, declaration ? *declaration : nullptr);
    return result;
}

HRESULT FrontDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD /*fvf*/, D3DPOOL pool,
                                        IDirect3DVertexBuffer9** buffer, void* /*sharedHandle*/) {
    HRESULT result = D3D_OK;
    std::unique_ptr<BufferBackend> storage;
    if (!buffer || length == 0 || !knownPool(pool)) {
        result = D3DERR_INVALIDCALL;
    } else if (takeFault(Fault::CreateVertexBuffer) || !(storage = backend_->createBuffer(length, false))) {
        result = D3DERR_OUTOFVIDEOMEMORY;
    }
    if (buffer) *buffer = result == D3D_OK ? new VertexBuffer(*this, length, usage, pool, std::move(storage)) : nullptr;
    Record& entry = record(Op::CreateVertexBuffer, result, buffer ? *buffer : nullptr);
    entry.length = length;
    entry.usage = usage;
    entry.pool = pool;
    return result;
}

HRESULT FrontDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                       IDirect3DIndexBuffer9** buffer, void* /*sharedHandle*/) {
    HRESULT result = D3D_OK;
    std::unique_ptr<BufferBackend> storage;
    const bool knownFormat = format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32;
    if (!buffer || length == 0 || !knownFormat || !knownPool(pool)) {
        result = D3DERR_INVALIDCALL;
    } else if (takeFault(Fault::CreateIndexBuffer) || !(storage = backend_->createBuffer(length, true))) {
        result = D3DERR_OUTOFVIDEOMEMORY;
    }
    if (buffer) {
        *buffer = result == D3D_OK ? new IndexBuffer(*this, length, usage, format, pool, std::move(storage)) : nullptr;
    }
    Record& entry = record(Op::CreateIndexBuffer, result, buffer ? *buffer : nullptr);
    entry.length = length;
    entry.usage = usage;
    entry.pool = pool;
    entry.indexFormat = format;
    return result;
}

HRESULT FrontDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                   IDirect3DTexture9** texture, void* /*sharedHandle*/) {
    HRESULT result = D3D_OK;
    // Worked out even for invalid arguments; the record shows it on success and the caller's
    // levels otherwise.
    const UINT count = levelCount(width, height, levels);
    std::unique_ptr<TextureBackend> storage;
    if (!texture || !validTexture(width, height, format, pool)) {
        result = D3DERR_INVALIDCALL;
    } else if (takeFault(Fault::CreateTexture) || !(storage = backend_->createTexture(width, height, count))) {
        result = E_OUTOFMEMORY;
    }
    if (texture) {
        *texture =
            result == D3D_OK ? new Texture(*this, width, height, count, usage, pool, std::move(storage)) : nullptr;
    }
    Record& entry = record(Op::CreateTexture, result, texture ? *texture : nullptr);
    entry.width = width;
    entry.height = height;
    entry.levels = result == D3D_OK ? count : levels;
    entry.usage = usage;
    entry.pool = pool;
    return result;
}

HRESULT FrontDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) {
    const auto bound = child<VertexDeclaration>(declaration, ObjectKind::VertexDeclaration);
    if (bound) declaration_ = *bound;
    const HRESULT result = bound ? D3D_OK : D3DERR_INVALIDCALL;
    record(Op::SetVertexDeclaration, result, declaration);
    return result;
}

HRESULT FrontDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
    const auto bound = child<VertexBuffer>(buffer, ObjectKind::VertexBuffer);
    // Only stream 0 is drawn; a null buffer passes child, unbinding the stream while still taking
    // offset and stride.
    const HRESULT result = stream == 0 && bound ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK) {
        stream_ = *bound;
        streamOffset_ = offset;
        streamStride_ = stride;
    }
    Record& entry = record(Op::SetStreamSource, result, buffer);
    entry.vertexBuffer = buffer;
    entry.stage = stream;
    entry.offset = offset;
    entry.value = stride;
    return result;
}

HRESULT FrontDevice::SetIndices(IDirect3DIndexBuffer9* buffer) {
    const auto bound = child<IndexBuffer>(buffer, ObjectKind::IndexBuffer);
    if (bound) indices_ = *bound;
    const HRESULT result = bound ? D3D_OK : D3DERR_INVALIDCALL;
    Record& entry = record(Op::SetIndices, result, buffer);
    entry.indexBuffer = buffer;
    // Records the format of whatever is bound afterwards, so a refused call shows the earlier
    // buffer's format.
    entry.indexFormat = indices_ ? indices_->format() : D3DFMT_UNKNOWN;
    return result;
}

HRESULT FrontDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    const auto bound = child<Texture>(texture, ObjectKind::Texture);
    // A null texture passes child and unbinds the stage.
    const HRESULT result = stage < stageCount && bound ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK) textures_[stage] = *bound;
    Record& entry = record(Op::SetTexture, result, texture);
    entry.stage = stage;
    entry.texture = texture;
    return result;
}

HRESULT FrontDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    const HRESULT result = applyRenderState(renderStates_, state, value) ? D3D_OK : D3DERR_INVALIDCALL;
    Record& entry = record(Op::SetRenderState, result, this);
    entry.state = state;
    entry.value = value;
    return result;
}

HRESULT FrontDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    // The stage is checked first so samplers_ is never indexed past stageCount.
    const bool applied = sampler < stageCount && applySamplerState(samplers_[sampler], type, value);
    const HRESULT result = applied ? D3D_OK : D3DERR_INVALIDCALL;
    Record& entry = record(Op::SetSamplerState, result, this);
    entry.stage = sampler;
    entry.state = type;
    entry.value = value;
    return result;
}

// Every index the draw reads must lie in the index buffer, and every vertex
// it names (and the range the caller declared) inside the stream: a device
// never reads past a buffer, whatever it is given.
bool FrontDevice::drawable(INT baseVertexIndex, UINT minVertexIndex, UINT numVertices, UINT startIndex,
                           UINT primitiveCount) const {
    // Everything a draw reads must be bound inside a scene; a stride of 0 or a negative base would
    // not name distinct vertices inside the stream.
    if (!inScene_ || !declaration_ || !stream_ || !indices_ || !program_ || streamStride_ == 0 || primitiveCount == 0 ||
        baseVertexIndex < 0) {
        return false;
    }
    // Only triangle lists get here, three indices per primitive; 64-bit sums keep large counts
    // from wrapping past the checks.
    const std::uint64_t indexCount = std::uint64_t{primitiveCount} * 3;
    if (std::uint64_t{startIndex} + indexCount > indices_->indexCount()) return false;
    const std::uint64_t vertices =
        verticesInStream(stream_->bytes().size(), streamOffset_, streamStride_, declaration_->layout());
    const auto base = static_cast<std::uint64_t>(baseVertexIndex);
    // The caller's declared range must fit too: base 10, minVertexIndex 0 and numVertices 20 need
    // 30 vertices in the stream.
    if (base + minVertexIndex + numVertices > vertices) return false;
    // When the largest index anywhere in the buffer fits, every index this draw reads does, and no
    // scan is needed.
    if (base + indices_->largestIndex() < vertices) return true;
    return base + largestIndex(indices_->bytes(), indices_->format(), startIndex, indexCount) < vertices;
}

HRESULT FrontDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex,
                                          UINT numVertices, UINT startIndex, UINT primitiveCount) {
    HRESULT result = D3D_OK;
    if (type != D3DPT_TRIANGLELIST ||
        !drawable(baseVertexIndex, minVertexIndex, numVertices, startIndex, primitiveCount) ||
        takeFault(Fault::DrawIndexedPrimitive)) {
        result = D3DERR_INVALIDCALL;
    }
    Record& entry = record(Op::DrawIndexedPrimitive, result, this);
    entry.primitiveType = type;
    entry.baseVertexIndex = baseVertexIndex;
    entry.minVertexIndex = minVertexIndex;
    entry.numVertices = numVertices;
    entry.startIndex = startIndex;
    entry.primitiveCount = primitiveCount;
    // The bindings are recorded even when the draw is refused.
    entry.texture = textures_[0];
    entry.indexFormat = indices_ ? indices_->format() : D3DFMT_UNKNOWN;
    entry.vertexBuffer = stream_;
    entry.indexBuffer = indices_;
    entry.program = program_;
    // The backend is called only after every index and vertex was checked, as DrawCall promises.
    if (result == D3D_OK) draw(baseVertexIndex, startIndex, primitiveCount);
    return result;
}

void FrontDevice::draw(INT baseVertexIndex, UINT startIndex, UINT primitiveCount) {
    // The spans and references point into the bound objects and are only meant to last for the
    // backend_->draw call.
    const DrawCall call{declaration_->layout(), stream_->bytes(),   stream_->backend(),
                        streamOffset_,          streamStride_,      indices_->bytes(),
                        indices_->backend(),    indices_->format(), textures_[0] ? &textures_[0]->backend() : nullptr,
                        program_->backend(),    renderStates_,      samplers_[0],
                        baseVertexIndex,        startIndex,         primitiveCount};
    backend_->draw(call);
}

HRESULT FrontDevice::CreateShaderProgram(const char* vertexSource, const char* pixelSource,
                                         IDirect3DShaderProgram** program, char* log, UINT logSize) {
    HRESULT result = D3D_OK;
    std::string reason;
    std::unique_ptr<ProgramBackend> built;
    // A missing out pointer or source fails with a fixed reason; a compile or link failure answers
    // E_FAIL with the backend's reason.
    if (!program || !vertexSource || !pixelSource) {
        result = D3DERR_INVALIDCALL;
        reason = "no program sources";
    } else if (!(built = backend_->createProgram(vertexSource, pixelSource, reason))) {
        result = E_FAIL;
    }
    if (program) *program = result == D3D_OK ? new ShaderProgram(*this, std::move(built)) : nullptr;
    if (log && logSize > 0) {
        // The reason is cut to logSize - 1 bytes and always terminated: logSize 8 and a
        // 20-character reason copy 7 characters.
        const std::size_t length = std::min<std::size_t>(reason.size(), logSize - 1);
        std::memcpy(log, reason.data(), length);
        log[length] = '\0';
    }
    record(Op::CreateShaderProgram, result, program ? *program : nullptr);
    return result;
}

HRESULT FrontDevice::SetShaderProgram(IDirect3DShaderProgram* program) {
    const auto bound = child<ShaderProgram>(program, ObjectKind::ShaderProgram);
    if (bound) program_ = *bound;
    const HRESULT result = bound ? D3D_OK : D3DERR_INVALIDCALL;
    Record& entry = record(Op::SetShaderProgram, result, program);
    entry.program = program;
    return result;
}

}  // namespace gfxfront::detail

namespace gfxfront {

DeviceBackend* backendOf(IDirect3DDevice9* device) {
    // dynamic_cast gives null for a device this front did not make, so any device pointer may be
    // passed.
    auto* front = dynamic_cast<detail::FrontDevice*>(device);
    return front ? &front->backend() : nullptr;
}

}  // namespace gfxfront
