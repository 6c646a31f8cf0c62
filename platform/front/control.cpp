// The gfxfront control API over the shared control state.
#include "platform/front/backend.h"
#include "platform/front/control_state.h"
#include "platform/front/resources.h"

#include <algorithm>
#include <iterator>

namespace gfxfront {

using detail::control;

const char* opName(Op op) {
    // One name per Op, in the enumeration's order; the static_assert below checks the count.
    static const char* const names[] = {
        "CreateDevice",
        "TestCooperativeLevel",
        "Reset",
        "BeginScene",
        "EndScene",
        "Clear",
        "Present",
        "CreateVertexDeclaration",
        "CreateVertexBuffer",
        "CreateIndexBuffer",
        "CreateTexture",
        "CreateShaderProgram",
        "LockVertexBuffer",
        "UnlockVertexBuffer",
        "LockIndexBuffer",
        "UnlockIndexBuffer",
        "LockTexture",
        "UnlockTexture",
        "SetVertexDeclaration",
        "SetStreamSource",
        "SetIndices",
        "SetTexture",
        "SetRenderState",
        "SetSamplerState",
        "SetShaderProgram",
        "DrawIndexedPrimitive",
        "ReleaseResource",
    };
    static_assert(std::size(names) == static_cast<std::size_t>(Op::ReleaseResource) + 1);
    return names[static_cast<std::size_t>(op)];
}

// Holds only calls made while recording was on, and with logPerFrame only those since the latest
// BeginScene.
const std::vector<Record>& calls() { return control().log; }

// Returns copies, which stay as they are when later calls append to or clear the log, unlike the
// reference calls returns.
std::vector<Record> callsOf(Op op) {
    std::vector<Record> matching;
    std::copy_if(control().log.begin(), control().log.end(), std::back_inserter(matching),
                 [op](const Record& entry) { return entry.op == op; });
    return matching;
}

std::size_t countOf(Op op) {
    return static_cast<std::size_t>(std::count_if(control().log.begin(), control().log.end(),
                                                  [op](const Record& entry) { return entry.op == op; }));
}

void clearCalls() { control().log.clear(); }
void setRecording(bool on) { control().recording = on; }
void setLogPerFrame(bool on) { control().logPerFrame = on; }

void setPresentListener(PresentListener listener) { control().presentListener = std::move(listener); }
std::uint64_t presentCount() { return control().presents; }

std::span<const std::byte> contents(IDirect3DVertexBuffer9* buffer) {
    // buffer must be one this front created as a vertex buffer.
    const auto& bytes = static_cast<detail::VertexBuffer*>(buffer)->bytes();
    return {bytes.data(), bytes.size()};
}

std::span<const std::byte> contents(IDirect3DIndexBuffer9* buffer) {
    const auto& bytes = static_cast<detail::IndexBuffer*>(buffer)->bytes();
    return {bytes.data(), bytes.size()};
}

// Sets, rather than adds to, how many upcoming calls of that kind fail; takeFault counts it down
// once per failed call, and 0 cancels.
void failNext(Fault fault, unsigned count) { control().pendingFaults[static_cast<std::size_t>(fault)] = count; }

// The next lostTests TestCooperativeLevel calls answer D3DERR_DEVICELOST and later ones
// D3DERR_DEVICENOTRESET; Reset fails while tests remain.
void loseDevice(unsigned lostTests) {
    control().lost = true;
    control().lostTestsLeft = lostTests;
}

// Becomes lostTestsLeft when an injected Present fault loses the device.
void setLostTests(unsigned lostTests) { control().lostTestsOnPresentFailure = lostTests; }
bool deviceLost() { return control().lost; }

unsigned liveDefaultPoolResources() { return control().liveResetBlockers; }
unsigned liveObjects() { return control().liveObjects; }

IDirect3DDevice9* currentDevice() { return control().device; }

// Restores the control defaults but keeps liveResetBlockers, liveObjects and device, which follow
// the objects still alive.
void reset() {
    detail::ControlState& state = control();
    state.log.clear();
    state.recording = backend::recordsFromTheStart();
    state.logPerFrame = false;
    state.pendingFaults.fill(0);
    state.lost = false;
    state.lostTestsLeft = 0;
    state.lostTestsOnPresentFailure = 0;
    state.presentListener = nullptr;
    state.presents = 0;
}

}  // namespace gfxfront
