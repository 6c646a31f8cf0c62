// The state behind the device front's control API, shared by the device
// objects: the call log, pending faults, device loss and live-object counts.
#pragma once

#include "platform/device_front.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace gfxfront::detail {

struct ControlState {
    std::vector<Record> log;
    bool recording = false;
    bool logPerFrame = false;

    std::array<unsigned, static_cast<std::size_t>(Fault::DrawIndexedPrimitive) + 1> pendingFaults{};
    bool lost = false;
    unsigned lostTestsLeft = 0;
    unsigned lostTestsOnPresentFailure = 0;

    unsigned liveResetBlockers = 0;
    unsigned liveObjects = 0;

    PresentListener presentListener;
    std::uint64_t presents = 0;

    IDirect3DDevice9* device = nullptr;
};

ControlState& control();

// Consumes one pending fault of the kind; true when this call is to fail.
bool takeFault(Fault fault);

// Appends a record and returns it for the caller to fill in; while nothing is
// recorded, a scratch record that no one reads.
Record& record(Op op, HRESULT result, const void* object = nullptr);

}  // namespace gfxfront::detail
