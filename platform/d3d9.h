// The graphics device of the disk, in the shape of Direct3D 9: a device object
// with dynamic vertex and index buffers, textures and indexed triangle drawing.
//
// Every call goes through the device front (platform/front), which checks it
// against the contract below, records it and applies injected faults (see
// device_front.h), and only then hands it to the one backend the binary links:
// OpenGL 3.3 core in the program, a software rasterizer in the tests and the
// capture tool. An invalid call gets the same answer on every device.
//
// Calls and their answers on failure:
//   Direct3DCreate9         null for another SDK version.
//   IDirect3D9              GetDeviceCaps, CheckDeviceMultiSampleType and
//                           CreateDevice for adapter 0, D3DDEVTYPE_HAL only
//                           (D3DERR_INVALIDCALL otherwise). Only
//                           D3DMULTISAMPLE_NONE is available
//                           (D3DERR_NOTAVAILABLE otherwise). CreateDevice and
//                           Reset want windowed parameters without
//                           multisampling; a back-buffer size of 0 takes the
//                           client area of the device window, and with no window
//                           the size must be given. D3DERR_NOTAVAILABLE when the
//                           backend cannot make a device.
//   Scene                   BeginScene twice, EndScene without BeginScene:
//                           D3DERR_INVALIDCALL. Clear wants D3DCLEAR_TARGET,
//                           D3DCLEAR_ZBUFFER or both, and rectangles when it
//                           counts some. Present of a lost device:
//                           D3DERR_DEVICELOST; TestCooperativeLevel then answers
//                           D3DERR_DEVICELOST or D3DERR_DEVICENOTRESET, and
//                           Reset succeeds only once every default-pool resource
//                           and shader program is released.
//   Creation                D3DERR_INVALIDCALL for a null out-pointer, a length
//                           or size of 0, an unknown pool, an index format other
//                           than INDEX16/INDEX32, a texture format other than
//                           A8R8G8B8 or a side over 8192, a declaration without
//                           a FLOAT3 position or with anything but position,
//                           FLOAT2 texture coordinates and one FLOAT4 or
//                           D3DCOLOR colour in stream 0. Out of memory:
//                           D3DERR_OUTOFVIDEOMEMORY (buffers) or E_OUTOFMEMORY;
//                           a program that does not compile: E_FAIL with the log.
//   Binding                 Set* with an object that is not a live object of
//                           this device, a stream other than 0, a stage from 8
//                           on, or a render or sampler state or value not
//                           declared below: D3DERR_INVALIDCALL, state unchanged.
//   DrawIndexedPrimitive    D3DERR_INVALIDCALL, nothing drawn, outside a scene,
//                           without a declaration, stream, index buffer or
//                           program, for a primitive count of 0, or when an
//                           index, the base vertex or the declared vertex range
//                           reaches past its buffer.
//   Lock, LockRect          D3DERR_INVALIDCALL for a locked buffer or level, a
//                           range past the end, or a rectangle (only whole
//                           levels lock); no pointer is handed out. The
//                           software device hands out a level's texels, the
//                           OpenGL device a blank level: write all of it.
//
// Objects are reference counted and each holds a reference on its device;
// Release() frees an object when its count drops to zero, and a device unbinds
// an object as it goes. Default-pool resources and shader programs must all be
// released before a lost device can be Reset, as on Direct3D 9; managed-pool
// textures survive a reset, which leaves the device's default states and no
// bindings.
//
// Threads: the main thread only. Nothing here is locked.
//
// LIMITATIONS of the OpenGL backend (platform/gl):
//   - The device is never lost by itself; only an injected fault loses it.
//   - A locked texture level starts blank: GL keeps no copy to read back.
//   - Only stage 0 is sampled; other stages are kept but not drawn.
//   - PresentationInterval IMMEDIATE turns off the swap interval; every other
//     value asks for one, which Xvfb's llvmpipe cannot honour.
//   - Textures larger than the driver's GL_MAX_TEXTURE_SIZE fail with
//     E_OUTOFMEMORY.
// LIMITATIONS of the software backend (platform/soft):
//   - Draws pixels only in scenes the tests ask for (softgfx::setRasterizing);
//     shader programs are compiled with glslang to be checked, never run: it
//     always shades texel times vertex colour.
//   - Only stage 0 is sampled; no multisampling, no stencil.
//   - Present costs one frame of virtual time (headless::frameCost) and shows
//     nothing on a screen: the picture is read with softgfx::frontBuffer.
//   - The headless world has one window: any window handle names it.
#pragma once

#include "win32.h"

#include <cstdint>

using D3DCOLOR = DWORD;  // 0xAARRGGBB

#define D3D_SDK_VERSION 32
#define D3DCOLOR_ARGB(a, r, g, b) \
    (static_cast<D3DCOLOR>(((a)&0xFF) << 24 | ((r)&0xFF) << 16 | ((g)&0xFF) << 8 | ((b)&0xFF)))

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = static_cast<HRESULT>(0x88760827u);
constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

inline bool FAILED(HRESULT hr) { return hr < 0; }
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

enum D3DDEVTYPE { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3 };

enum D3DFORMAT {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8 = 21,  // bytes in memory: B, G, R, A
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_D24X8 = 77,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
};

enum D3DMULTISAMPLE_TYPE { D3DMULTISAMPLE_NONE = 0, D3DMULTISAMPLE_2_SAMPLES = 2 };
enum D3DSWAPEFFECT { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };
enum D3DPOOL { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };
enum D3DPRIMITIVETYPE { D3DPT_TRIANGLELIST = 4 };
enum D3DRESOURCETYPE { D3DRTYPE_TEXTURE = 3, D3DRTYPE_VERTEXBUFFER = 6, D3DRTYPE_INDEXBUFFER = 7 };

constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0x00000000;
constexpr UINT D3DPRESENT_INTERVAL_ONE = 0x00000001;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000;

constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040;

constexpr DWORD D3DCLEAR_TARGET = 0x00000001;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x00000002;
constexpr DWORD D3DCLEAR_STENCIL = 0x00000004;

constexpr DWORD D3DUSAGE_WRITEONLY = 0x00000008;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x00000200;

constexpr DWORD D3DLOCK_READONLY = 0x00000010;
constexpr DWORD D3DLOCK_DISCARD = 0x00002000;
constexpr DWORD D3DLOCK_NOOVERWRITE = 0x00001000;

// Vertex declarations.
enum D3DDECLTYPE : BYTE {
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    D3DDECLTYPE_D3DCOLOR = 4,
    D3DDECLTYPE_UNUSED = 17,
};
enum D3DDECLMETHOD : BYTE { D3DDECLMETHOD_DEFAULT = 0 };
enum D3DDECLUSAGE : BYTE {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_COLOR = 10,
};

struct D3DVERTEXELEMENT9 {
    WORD Stream;
    WORD Offset;
    BYTE Type;
    BYTE Method;
    BYTE Usage;
    BYTE UsageIndex;
};

#define D3DDECL_END() \
    { 0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0 }

// Render and sampler states, as set by an effect's pass.
enum D3DRENDERSTATETYPE {
    D3DRS_ZENABLE = 7,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHABLENDENABLE = 27,
};
enum D3DBLEND {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
};
enum D3DCULL { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum D3DCMPFUNC { D3DCMP_NEVER = 1, D3DCMP_LESS = 2, D3DCMP_EQUAL = 3, D3DCMP_LESSEQUAL = 4, D3DCMP_ALWAYS = 8 };

enum D3DSAMPLERSTATETYPE {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
};
enum D3DTEXTUREADDRESS { D3DTADDRESS_WRAP = 1, D3DTADDRESS_CLAMP = 3 };
enum D3DTEXTUREFILTERTYPE { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };

struct D3DRECT {
    LONG x1, y1, x2, y2;
};

struct D3DLOCKED_RECT {
    INT Pitch;
    void* pBits;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Width;
    UINT Height;
};

struct D3DVERTEXBUFFER_DESC {
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
};

struct D3DINDEXBUFFER_DESC {
    D3DFORMAT Format;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

// The few capabilities a caller can ask about; the disk only checks that the query works.
struct D3DCAPS9 {
    D3DDEVTYPE DeviceType;
    UINT AdapterOrdinal;
    DWORD MaxTextureWidth;
    DWORD MaxTextureHeight;
    DWORD MaxPrimitiveCount;
    DWORD MaxVertexIndex;
};

using ULONG = std::uint32_t;

// Reference counting shared by every device object.
struct IUnknown {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

struct IDirect3DDevice9;

struct IDirect3DResource9 : IUnknown {
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
};

struct IDirect3DBaseTexture9 : IDirect3DResource9 {
    virtual DWORD GetLevelCount() = 0;
};

struct IDirect3DTexture9 : IDirect3DBaseTexture9 {
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    // Only the whole level can be locked (rect must be null). Pixels are D3DFMT_A8R8G8B8.
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

struct IDirect3DVertexBuffer9 : IDirect3DResource9 {
    // offset 0 and size 0 lock the whole buffer.
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

struct IDirect3DIndexBuffer9 : IDirect3DResource9 {
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};

struct IDirect3DVertexDeclaration9 : IUnknown {};

// A linked vertex and pixel program of an effect pass. Not part of Direct3D 9,
// where effects hold compiled shader objects; here a backend compiles the
// effect file's program sources once and the effect binds the result.
struct IDirect3DShaderProgram : IUnknown {};

struct IDirect3DDevice9 : IUnknown {
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Clear(DWORD rectCount, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion) = 0;

    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                            IDirect3DVertexDeclaration9** declaration) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, void* sharedHandle) = 0;
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer9** buffer, void* sharedHandle) = 0;
    // levels 0 asks for the full mipmap chain down to 1 x 1.
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, void* sharedHandle) = 0;

    virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) = 0;
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) = 0;
    virtual HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) = 0;

    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex,
                                         UINT numVertices, UINT startIndex, UINT primitiveCount) = 0;

    // Program objects of effects (see IDirect3DShaderProgram). On failure the
    // reason is written to log when it is not null.
    virtual HRESULT CreateShaderProgram(const char* vertexSource, const char* pixelSource,
                                        IDirect3DShaderProgram** program, char* log, UINT logSize) = 0;
    virtual HRESULT SetShaderProgram(IDirect3DShaderProgram* program) = 0;
};

struct IDirect3D9 : IUnknown {
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
    virtual HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                               D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) = 0;
};

IDirect3D9* Direct3DCreate9(UINT sdkVersion);
