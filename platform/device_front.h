// Control of the device front, for tests and tools: every call of d3d9.h
// passes the front, which checks it, records it and then hands it to the
// device backend that the binary links (OpenGL or software). The log of calls,
// the faults to inject, device loss and the live-object counts are therefore
// the same for every backend.
#pragma once

#include "platform/d3d9.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace gfxfront {

// The calls the front records.
enum class Op {
    CreateDevice,
    TestCooperativeLevel,
    Reset,
    BeginScene,
    EndScene,
    Clear,
    Present,
    CreateVertexDeclaration,
    CreateVertexBuffer,
    CreateIndexBuffer,
    CreateTexture,
    CreateShaderProgram,
    LockVertexBuffer,
    UnlockVertexBuffer,
    LockIndexBuffer,
    UnlockIndexBuffer,
    LockTexture,
    UnlockTexture,
    SetVertexDeclaration,
    SetStreamSource,
    SetIndices,
    SetTexture,
    SetRenderState,
    SetSamplerState,
    SetShaderProgram,  // an effect's BeginPass binds its program, EndPass binds none
    DrawIndexedPrimitive,
    ReleaseResource,  // the last reference of a buffer, texture, declaration or program went
};

const char* opName(Op op);

// One recorded call. Only the fields that belong to the call are set; the rest
// stay zero. "object" is the resource concerned: the created, locked, bound or
// released object (null when a call binds nothing).
struct Record {
    Op op;
    HRESULT result;
    const void* object;

    // DrawIndexedPrimitive: its arguments and the state it drew with.
    D3DPRIMITIVETYPE primitiveType;
    INT baseVertexIndex;
    UINT minVertexIndex;
    UINT numVertices;
    UINT startIndex;
    UINT primitiveCount;
    const IDirect3DBaseTexture9* texture;  // bound at stage 0 (also SetTexture's texture)
    D3DFORMAT indexFormat;                 // of the bound index buffer (also CreateIndexBuffer's format)
    const IDirect3DVertexBuffer9* vertexBuffer;
    const IDirect3DIndexBuffer9* indexBuffer;
    const IDirect3DShaderProgram* program;

    // CreateVertexBuffer, CreateIndexBuffer: length in bytes; CreateTexture: width x height, levels;
    // CreateDevice and Reset: the back buffer's width x height.
    UINT length;
    DWORD usage;
    D3DPOOL pool;
    UINT width, height, levels;

    // Lock and LockRect: offset and size in bytes (LockRect: level in offset), flags.
    UINT offset;
    UINT size;
    DWORD flags;  // also Clear's flags

    // Clear.
    D3DCOLOR color;
    float z;

    // SetRenderState, SetSamplerState (stage is the sampler), SetTexture and SetStreamSource (stage is
    // the stage or stream; stride in value).
    DWORD stage;
    DWORD state;
    DWORD value;
};

// Every call since the last clearCalls() (or since the last BeginScene while
// logPerFrame is on). The software device records from the start; the OpenGL
// device, which runs for hours in the program, only once asked to.
const std::vector<Record>& calls();
std::vector<Record> callsOf(Op op);
std::size_t countOf(Op op);
void clearCalls();
void setRecording(bool on);
// When on, each BeginScene starts a fresh log, so that a long run keeps one frame's calls.
void setLogPerFrame(bool on);

// Called after every Present, with its result.
using PresentListener = std::function<void(HRESULT result)>;
void setPresentListener(PresentListener listener);
std::uint64_t presentCount();

// The bytes a buffer holds, as the last Unlock left them (for tests of what a caller wrote).
std::span<const std::byte> contents(IDirect3DVertexBuffer9* buffer);
std::span<const std::byte> contents(IDirect3DIndexBuffer9* buffer);

// Fault injection: the next `count` calls of the kind fail before they reach
// the backend. Failing creations return E_OUTOFMEMORY (D3DERR_OUTOFVIDEOMEMORY
// for buffers) and leave no object.
enum class Fault {
    CreateDirect3D,        // Direct3DCreate9 returns null
    GetDeviceCaps,         // D3DERR_INVALIDCALL
    CheckMultiSampleNone,  // CheckDeviceMultiSampleType for D3DMULTISAMPLE_NONE: D3DERR_NOTAVAILABLE
    CreateDevice,          // D3DERR_NOTAVAILABLE
    Present,               // D3DERR_DEVICELOST, and the device is lost from then on (see loseDevice)
    BeginScene,            // D3DERR_INVALIDCALL
    Reset,                 // D3DERR_DEVICELOST; the device stays lost
    CreateVertexDeclaration,
    CreateVertexBuffer,
    CreateIndexBuffer,
    CreateTexture,
    Lock,                  // vertex and index buffer Lock: D3DERR_INVALIDCALL, no pointer
    LockRect,              // texture LockRect
    DrawIndexedPrimitive,  // D3DERR_INVALIDCALL, nothing drawn
};
void failNext(Fault fault, unsigned count = 1);

// Loses the device now. While it is lost, Present answers D3DERR_DEVICELOST;
// TestCooperativeLevel answers D3DERR_DEVICELOST for the next lostTests tests
// (Reset meanwhile fails with D3DERR_DEVICELOST), then D3DERR_DEVICENOTRESET
// until a Reset succeeds. A failed Present loses the device with the lostTests
// set by setLostTests (0 by default: ready to be reset at once).
void loseDevice(unsigned lostTests = 0);
void setLostTests(unsigned lostTests);
bool deviceLost();

// Resources alive now. Reset answers D3DERR_INVALIDCALL while any default-pool
// resource or shader program lives.
unsigned liveDefaultPoolResources();
unsigned liveObjects();  // every device object: buffers, textures, declarations, programs, devices

// The last device created (null when none lives).
IDirect3DDevice9* currentDevice();

// Back to a fresh state: empty log, recording as at the start, no faults, not
// lost, no listener. Objects still alive stay alive.
void reset();

}  // namespace gfxfront
