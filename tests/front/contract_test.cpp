// The device contract: the same calls give the same answers on every device.
// Built once per device backend (software, and OpenGL under Xvfb); nothing
// here knows which one it runs on.
#include "platform/d3d9.h"
#include "platform/device_front.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using gfxfront::Fault;
using gfxfront::Op;

// GLSL source handed to CreateShaderProgram; its input locations 0, 1 and 2 follow the order of
// guiElements: position, texture coordinates, colour.
const char* const vertexProgram = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec4 colour;
out vec2 uv;
out vec4 tint;
void main() {
    uv = texcoord;
    tint = colour;
    gl_Position = vec4(position, 1.0);
}
)";

// Samples texture_0, the texture SetUp binds at stage 0, and multiplies it by the vertex colour.
const char* const pixelProgram = R"(#version 330 core
uniform sampler2D texture_0;
in vec2 uv;
in vec4 tint;
out vec4 fragment;
void main() { fragment = texture(texture_0, uv) * tint; }
)";

// The renderer's vertex: position, texture coordinates, colour; 36 bytes.
struct Vertex {
    // Nine floats of four bytes each: position at offset 0, u and v at 12, colour at 20, the same
    // offsets guiElements declares.
    float x, y, z, u, v, r, g, b, a;
};

// All three elements read stream 0; D3DDECL_END closes the list.
const D3DVERTEXELEMENT9 guiElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    {0, 20, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    D3DDECL_END(),
};

LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A device on a window of the disk's size, with one quad bound and ready to
// draw inside a scene: declaration, program, a 4 x 4 texture, a vertex buffer
// of four vertices and an index buffer of six indices.
class Contract : public testing::Test {
public:
    // One window for the whole run: each suite's cases make their devices on it.
    static void SetUpTestSuite() {
        // SetUpTestSuite runs once for each suite built on Contract (Answers, Faults and Contract
        // itself) while window is shared, so later suites reuse the window instead of registering
        // the class a second time, which would fail the assertion below.
        if (window) return;
        WNDCLASSEXW wc{sizeof(WNDCLASSEXW),
                       CS_CLASSDC,
                       procedure,
                       0,
                       0,
                       GetModuleHandleW(nullptr),
                       nullptr,
                       nullptr,
                       nullptr,
                       nullptr,
                       L"contract",
                       nullptr};
        ASSERT_NE(RegisterClassExW(&wc), 0);
        // An 820 x 320 popup at (10, 100); BackBufferIsTheClientAreaOfTheWindow expects 818 x 318
        // from it.
        window = CreateWindowExW(0, L"contract", L"contract", WS_POPUPWINDOW, 10, 100, 820, 320, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
    }

    static D3DPRESENT_PARAMETERS windowParameters() {
        // Width, height and device window are left zero, so the back buffer's size comes from the
        // window given to CreateDevice. The depth format has no stencil bits, which
        // ClearOfAStencilThereIsNot relies on.
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24X8;
        return parameters;
    }

    // The calls of a case: a bound quad first, then whatever the case does.
    void SetUp() override {
        // Recording starts from an empty state, so liveObjects and the recorded calls count only
        // this case.
        gfxfront::reset();
        gfxfront::setRecording(true);
        direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(direct3D, nullptr);
        D3DPRESENT_PARAMETERS parameters = windowParameters();
        ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters,
                                         &device),
                  D3D_OK);
        ASSERT_EQ(device->CreateVertexDeclaration(guiElements, &declaration), D3D_OK);
        ASSERT_EQ(device->CreateShaderProgram(vertexProgram, pixelProgram, &program, nullptr, 0), D3D_OK);
        // In Direct3D 9's convention, 0 levels asks for a full chain down to 1 x 1;
        // LockOfALevelAlreadyLocked locks level 1 of it.
        ASSERT_EQ(device->CreateTexture(4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        // Four corners at depth 0.5 with white colour; v is 1 at the bottom and 0 at the top.
        const Vertex corners[] = {{-1, -1, 0.5f, 0, 1, 1, 1, 1, 1},
                                  {-1, 1, 0.5f, 0, 0, 1, 1, 1, 1},
                                  {1, 1, 0.5f, 1, 0, 1, 1, 1, 1},
                                  {1, -1, 0.5f, 1, 1, 1, 1, 1, 1}};
        // 4 x 36 = 144 bytes in the default pool; a live default-pool buffer is what makes Reset
        // refuse.
        ASSERT_EQ(device->CreateVertexBuffer(sizeof corners, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                             &vertices, nullptr),
                  D3D_OK);
        // 12 bytes hold exactly six 16-bit indices.
        ASSERT_EQ(device->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices, nullptr),
                  D3D_OK);
        fill(vertices, corners, sizeof corners);
        // Two triangles, 0-1-2 and 0-2-3, cover the quad.
        writeIndices({0, 1, 2, 0, 2, 3});
        device->SetVertexDeclaration(declaration);
        device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
        device->SetIndices(indices);
        device->SetShaderProgram(program);
        device->SetTexture(0, texture);
        // The scene stays open for the case's draws; TearDown ends it.
        ASSERT_EQ(device->BeginScene(), D3D_OK);
    }

    void TearDown() override {
        if (device) device->EndScene();
        // Released in this order, with the device and the Direct3D object last; members that
        // release() has already set to null are skipped.
        for (IUnknown* object :
             std::initializer_list<IUnknown*>{texture, vertices, indices, program, declaration, device, direct3D}) {
            if (object) object->Release();
        }
        // Any object a case makes and does not release leaves the live count above zero and fails
        // the case.
        EXPECT_EQ(gfxfront::liveObjects(), 0u) << "a case leaked device objects";
        gfxfront::reset();
    }

    void fill(IDirect3DVertexBuffer9* buffer, const void* data, UINT size) {
        void* target = nullptr;
        // Offset and size 0 lock the whole buffer, discarding its contents; size must not exceed
        // the buffer's length.
        ASSERT_EQ(buffer->Lock(0, 0, &target, D3DLOCK_DISCARD), D3D_OK);
        std::memcpy(target, data, size);
        ASSERT_EQ(buffer->Unlock(), D3D_OK);
    }

    void writeIndices(const std::vector<std::uint16_t>& order) {
        void* target = nullptr;
        ASSERT_EQ(indices->Lock(0, 0, &target, 0), D3D_OK);
        // Copies two bytes per index into the 12-byte buffer, so order must hold at most six
        // entries.
        std::memcpy(target, order.data(), order.size() * 2);
        ASSERT_EQ(indices->Unlock(), D3D_OK);
    }

    // Base vertex 0, minimum index 0, four vertices, start index 0 and two triangles: six indices
    // read from the start.
    HRESULT drawQuad() { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2); }

    HRESULT createTexture(UINT side, D3DFORMAT format, D3DPOOL pool) {
        IDirect3DTexture9* created = nullptr;
        // One level only; the texture is released at once, so only the answer counts and nothing
        // stays live.
        const HRESULT result = device->CreateTexture(side, side, 1, 0, format, pool, &created, nullptr);
        if (created) created->Release();
        return result;
    }

    HRESULT createDeclaration(std::vector<D3DVERTEXELEMENT9> elements) {
        // Appends the terminator the caller leaves out; whatever is created is released before
        // returning.
        elements.push_back(D3DDECL_END());
        IDirect3DVertexDeclaration9* created = nullptr;
        const HRESULT result = device->CreateVertexDeclaration(elements.data(), &created);
        if (created) created->Release();
        return result;
    }

    template <class Object>
    void release(Object*& object) {
        object->Release();
        // Nulling the member keeps TearDown from releasing it a second time.
        object = nullptr;
    }

    // Shared by every case and suite; the device members below belong to one case.
    static inline HWND window = nullptr;
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DShaderProgram* program = nullptr;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DVertexBuffer9* vertices = nullptr;
    IDirect3DIndexBuffer9* indices = nullptr;
};

// A named call and the answer every device must give to it.
struct Answer {
    const char* name;
    std::function<HRESULT(Contract&)> call;
    HRESULT expected;
};

// Lets googletest print a parameter by its name.
void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class Answers : public Contract, public testing::WithParamInterface<Answer> {};

TEST_P(Answers, AreTheSameOnEveryDevice) { EXPECT_EQ(GetParam().call(*this), GetParam().expected); }

constexpr D3DVERTEXELEMENT9 position{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0};
// A packed 32-bit colour right after a position, at offset 12.
constexpr D3DVERTEXELEMENT9 packedColour{0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0};

// Traced bounds for the draw rows: a start index of 3 reads indices 3 to 8 of the six there are;
// five vertices are declared while the stream holds 144 / 36 = 4; a stream offset of 4 leaves 140
// bytes, three whole vertices and 32 bytes of the fourth.
const Answer answers[] = {
    {"DrawOfTheBoundQuad", [](Contract& c) { return c.drawQuad(); }, D3D_OK},
    {"DrawOutsideAScene",
     [](Contract& c) {
         // Ending the scene first leaves the draw outside one.
         c.device->EndScene();
         return c.drawQuad();
     },
     D3DERR_INVALIDCALL},
    {"DrawWithoutProgram",
     [](Contract& c) {
         c.device->SetShaderProgram(nullptr);
         return c.drawQuad();
     },
     D3DERR_INVALIDCALL},
    {"DrawWithAReleasedIndexBuffer",
     [](Contract& c) {
         // The draw must notice that the bound index buffer was released.
         c.release(c.indices);
         return c.drawQuad();
     },
     D3DERR_INVALIDCALL},
    {"DrawOfIndicesPastTheIndexBuffer",
     [](Contract& c) { return c.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 3, 2); }, D3DERR_INVALIDCALL},
    {"DrawFromABaseVertexPastTheStream",
     [](Contract& c) { return c.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1000, 0, 4, 0, 2); },
     D3DERR_INVALIDCALL},
    {"DrawOfAnIndexPastTheStream",
     [](Contract& c) {
         // Index 4 names a fifth vertex, but the stream holds only vertices 0 to 3.
         c.writeIndices({0, 1, 2, 0, 2, 4});
         return c.drawQuad();
     },
     D3DERR_INVALIDCALL},
    {"DrawDeclaringMoreVerticesThanTheStreamHolds",
     [](Contract& c) { return c.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 5, 0, 2); }, D3DERR_INVALIDCALL},
    {"DrawOfAStrideThatLeavesTheLastVertexShort",
     [](Contract& c) {
         c.device->SetStreamSource(0, c.vertices, 4, sizeof(Vertex));
         return c.drawQuad();
     },
     D3DERR_INVALIDCALL},
    {"ClearOfTargetAndDepth",
     [](Contract& c) { return c.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0); }, D3D_OK},
    {"ClearOfNothing", [](Contract& c) { return c.device->Clear(0, nullptr, 0, 0, 1.0f, 0); }, D3DERR_INVALIDCALL},
    {"ClearOfAStencilThereIsNot", [](Contract& c) { return c.device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0); },
     D3DERR_INVALIDCALL},
    {"ClearOfRectanglesNotGiven", [](Contract& c) { return c.device->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0); },
     D3DERR_INVALIDCALL},
    {"TextureWithoutAlpha", [](Contract& c) { return c.createTexture(4, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED); },
     D3DERR_INVALIDCALL},
    {"TextureLargerThanTheCapabilities",
     [](Contract& c) { return c.createTexture(8193, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED); }, D3DERR_INVALIDCALL},
    {"TextureInAnUnknownPool", [](Contract& c) { return c.createTexture(4, D3DFMT_A8R8G8B8, static_cast<D3DPOOL>(7)); },
     D3DERR_INVALIDCALL},
    {"VertexBufferInAnUnknownPool",
     [](Contract& c) {
         // Pool 7 is not a pool the device knows.
         IDirect3DVertexBuffer9* buffer = nullptr;
         return c.device->CreateVertexBuffer(64, 0, 0, static_cast<D3DPOOL>(7), &buffer, nullptr);
     },
     D3DERR_INVALIDCALL},
    {"IndexBufferOfAnUnknownFormat",
     [](Contract& c) {
         IDirect3DIndexBuffer9* buffer = nullptr;
         // A colour format is not an index format.
         return c.device->CreateIndexBuffer(64, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &buffer, nullptr);
     },
     D3DERR_INVALIDCALL},
    {"RenderStateUnknown",
     [](Contract& c) { return c.device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(200), 1); }, D3DERR_INVALIDCALL},
    {"RenderStateValueUnknown", [](Contract& c) { return c.device->SetRenderState(D3DRS_SRCBLEND, 99); },
     D3DERR_INVALIDCALL},
    {"RenderStateOfTheEffect", [](Contract& c) { return c.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE); },
     D3D_OK},
    {"SamplerStateUnknown",
     [](Contract& c) { return c.device->SetSamplerState(0, static_cast<D3DSAMPLERSTATETYPE>(99), 1); },
     D3DERR_INVALIDCALL},
    {"SamplerStateValueUnknown", [](Contract& c) { return c.device->SetSamplerState(0, D3DSAMP_ADDRESSU, 99); },
     D3DERR_INVALIDCALL},
    {"SamplerStateOfASecondStage",
     [](Contract& c) { return c.device->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR); }, D3D_OK},
    {"SamplerStateOfAStageThereIsNot",
     [](Contract& c) { return c.device->SetSamplerState(8, D3DSAMP_MINFILTER, D3DTEXF_LINEAR); }, D3DERR_INVALIDCALL},
    {"BindingOfAReleasedTexture",
     [](Contract& c) {
         // The pointer is kept before release() nulls the member, so the released object is what
         // gets bound.
         IDirect3DTexture9* gone = c.texture;
         c.release(c.texture);
         return c.device->SetTexture(0, gone);
     },
     D3DERR_INVALIDCALL},
    {"DeclarationWithAPackedColour",
     [](Contract& c) {
         // Position plus a packed colour is accepted.
         return c.createDeclaration({position, packedColour});
     },
     D3D_OK},
    {"DeclarationWithoutPosition", [](Contract& c) { return c.createDeclaration({packedColour}); }, D3DERR_INVALIDCALL},
    {"DeclarationWithTwoColours",
     [](Contract& c) {
         // Two colour elements with the same usage index 0, at offsets 12 and 16.
         D3DVERTEXELEMENT9 second = packedColour;
         second.Offset = 16;
         return c.createDeclaration({position, packedColour, second});
     },
     D3DERR_INVALIDCALL},
    {"DeclarationOfASecondStream",
     [](Contract& c) {
         D3DVERTEXELEMENT9 elsewhere = position;
         // Only stream 0 is accepted.
         elsewhere.Stream = 1;
         return c.createDeclaration({elsewhere});
     },
     D3DERR_INVALIDCALL},
    {"LockPastTheEnd",
     [](Contract& c) {
         void* data = nullptr;
         // Bytes 100 to 163 run past the end of the 144-byte buffer.
         return c.vertices->Lock(100, 64, &data, 0);
     },
     D3DERR_INVALIDCALL},
    {"LockOfALevelAlreadyLocked",
     [](Contract& c) {
         D3DLOCKED_RECT locked{};
         // The first lock of level 1 is left held, so the second finds it locked.
         c.texture->LockRect(1, &locked, nullptr, 0);
         return c.texture->LockRect(1, &locked, nullptr, 0);
     },
     D3DERR_INVALIDCALL},
    {"ResetWhileDefaultPoolBuffersLive",
     [](Contract& c) {
         // The scene is ended, so only the live default-pool buffers stand in the way of Reset.
         c.device->EndScene();
         D3DPRESENT_PARAMETERS parameters = Contract::windowParameters();
         return c.device->Reset(&parameters);
     },
     D3DERR_INVALIDCALL},
    {"MultisamplingAsked",
     [](Contract& c) {
         // Multisampling is reported as not available, and DeviceWithMultisampling shows a device
         // asking for it is refused.
         return c.direct3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                       D3DMULTISAMPLE_2_SAMPLES, nullptr);
     },
     D3DERR_NOTAVAILABLE},
    {"DeviceWithMultisampling",
     [](Contract& c) {
         D3DPRESENT_PARAMETERS parameters = Contract::windowParameters();
         parameters.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
         IDirect3DDevice9* second = nullptr;
         return c.direct3D->CreateDevice(0, D3DDEVTYPE_HAL, Contract::window, 0, &parameters, &second);
     },
     D3DERR_INVALIDCALL},
    {"DeviceWithoutAWindowOrASize",
     [](Contract& c) {
         D3DPRESENT_PARAMETERS parameters = Contract::windowParameters();
         IDirect3DDevice9* second = nullptr;
         // No window is given, and the parameters name neither a device window nor a size.
         return c.direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &second);
     },
     D3DERR_INVALIDCALL},
};

// Test names come from each row's name, so names must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(Device, Answers, testing::ValuesIn(answers),
                         [](const testing::TestParamInfo<Answer>& param) { return std::string(param.param.name); });

// Each injected fault fails the next call of its kind, before the backend, and
// the call after it succeeds again.
struct InjectedFault {
    const char* name;
    // Which call fails; failure is the answer that call must give once.
    Fault fault;
    std::function<HRESULT(Contract&)> call;
    HRESULT failure;
};

void PrintTo(const InjectedFault& fault, std::ostream* out) { *out << fault.name; }

class Faults : public Contract, public testing::WithParamInterface<InjectedFault> {};

TEST_P(Faults, FailOnceThenTheDeviceAnswersAsBefore) {
    // One failure is armed: the first call must give it, and the identical second call must
    // succeed, so a single call uses the fault up.
    gfxfront::failNext(GetParam().fault);
    EXPECT_EQ(GetParam().call(*this), GetParam().failure);
    EXPECT_EQ(GetParam().call(*this), D3D_OK);
}

HRESULT createVertexBuffer(Contract& c) {
    IDirect3DVertexBuffer9* created = nullptr;
    // A 64-byte default-pool buffer, released at once so nothing stays live.
    const HRESULT result = c.device->CreateVertexBuffer(64, 0, 0, D3DPOOL_DEFAULT, &created, nullptr);
    if (created) created->Release();
    return result;
}

HRESULT createIndexBuffer(Contract& c) {
    IDirect3DIndexBuffer9* created = nullptr;
    const HRESULT result = c.device->CreateIndexBuffer(64, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &created, nullptr);
    if (created) created->Release();
    return result;
}

// Creation faults answer out-of-memory codes, video memory for buffers; lock, draw and caps faults
// answer D3DERR_INVALIDCALL.
const InjectedFault faults[] = {
    {"VertexBuffer", Fault::CreateVertexBuffer, createVertexBuffer, D3DERR_OUTOFVIDEOMEMORY},
    {"IndexBuffer", Fault::CreateIndexBuffer, createIndexBuffer, D3DERR_OUTOFVIDEOMEMORY},
    {"Texture", Fault::CreateTexture, [](Contract& c) { return c.createTexture(8, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED); },
     E_OUTOFMEMORY},
    {"Declaration", Fault::CreateVertexDeclaration, [](Contract& c) { return c.createDeclaration({position}); },
     E_OUTOFMEMORY},
    {"Lock", Fault::Lock,
     [](Contract& c) {
         void* data = nullptr;
         const HRESULT result = c.vertices->Lock(0, 0, &data, D3DLOCK_DISCARD);
         // A successful lock is undone, or the repeated call would find the buffer still locked.
         if (SUCCEEDED(result)) c.vertices->Unlock();
         // A success that leaves data null becomes E_FAIL, so it cannot pass as D3D_OK.
         return data || FAILED(result) ? result : E_FAIL;
     },
     D3DERR_INVALIDCALL},
    {"Draw", Fault::DrawIndexedPrimitive, [](Contract& c) { return c.drawQuad(); }, D3DERR_INVALIDCALL},
    {"Caps", Fault::GetDeviceCaps,
     [](Contract& c) {
         D3DCAPS9 caps{};
         // Caps are asked of the Direct3D object, not of the device.
         return c.direct3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
     },
     D3DERR_INVALIDCALL},
};

INSTANTIATE_TEST_SUITE_P(Device, Faults, testing::ValuesIn(faults),
                         [](const testing::TestParamInfo<InjectedFault>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Contract, BackBufferIsTheClientAreaOfTheWindow) {
    // SetUp made exactly one device; its size is the client area of the 820 x 320 window.
    const auto creations = gfxfront::callsOf(Op::CreateDevice);
    ASSERT_EQ(creations.size(), 1u);
    EXPECT_EQ(creations[0].width, 818u);
    EXPECT_EQ(creations[0].height, 318u);
}

// A lost device answers as Direct3D 9 does until the caller has released its
// default-pool objects and reset it; then it draws again.
TEST_F(Contract, LostDeviceIsResetOnceItsBuffersAreGone) {
    // With setLostTests(1), the first TestCooperativeLevel after the loss answers
    // D3DERR_DEVICELOST and the second D3DERR_DEVICENOTRESET.
    gfxfront::setLostTests(1);
    // The armed fault makes the next Present lose the device; the second Present fails too with no
    // fault armed, so the loss persists.
    gfxfront::failNext(Fault::Present);
    device->EndScene();
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

    D3DPRESENT_PARAMETERS parameters = windowParameters();
    // Refused while the default-pool vertex and index buffers and the program are still live.
    EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL);
    // The managed texture and the declaration stay; releasing these three is enough for Reset to
    // succeed.
    release(vertices);
    release(indices);
    release(program);
    EXPECT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);

    // The reset device binds nothing: a draw needs its objects again.
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(drawQuad(), D3DERR_INVALIDCALL);
    device->EndScene();
    // After the reset, with nothing drawn, the device presents again.
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// Every device's frame leaves the same log: the calls and their answers.
TEST_F(Contract, AFrameIsRecordedAlikeOnEveryDevice) {
    // Drops the calls SetUp recorded, so the log starts at this frame's Clear.
    gfxfront::clearCalls();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    drawQuad();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    std::vector<std::string> log;
    for (const gfxfront::Record& call : gfxfront::calls()) {
        // Each entry is the operation's name, with " failed" added when its result is a failure
        // code.
        log.push_back(std::string(gfxfront::opName(call.op)) + (SUCCEEDED(call.result) ? "" : " failed"));
    }
    EXPECT_EQ(log,
              (std::vector<std::string>{"Clear", "SetRenderState", "DrawIndexedPrimitive", "EndScene", "Present"}));
    // The frame's single Present is counted once.
    EXPECT_EQ(gfxfront::presentCount(), 1u);
}

}  // namespace
