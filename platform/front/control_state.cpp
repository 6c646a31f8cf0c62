/*
 * Keeps the single control state every device object shares, made on first use with recording as
 * the backend asks, and the two helpers each device call uses: taking a pending fault and
 * recording itself.
 */
#include "platform/front/control_state.h"

#include "platform/front/backend.h"

namespace gfxfront::detail {

ControlState& control() {
    static ControlState state = [] {
        ControlState initial;
        initial.recording = backend::recordsFromTheStart();
        return initial;
    }();
    return state;
}

bool takeFault(Fault fault) {
    unsigned& pending = control().pendingFaults[static_cast<std::size_t>(fault)];
    if (pending == 0) return false;
    --pending;
    return true;
}

Record& record(Op op, HRESULT result, const void* object) {
    ControlState& state = control();
    static Record scratch;
    // Unrecorded calls overwrite one static scratch record, reset first so no field of an earlier
    // call survives.
    Record& entry = state.recording ? state.log.emplace_back() : (scratch = Record{});
    entry.op = op;
    entry.result = result;
    entry.object = object;
    return entry;
}

}  // namespace gfxfront::detail
