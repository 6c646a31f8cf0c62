/*
 * One ControlState shared by the control API and the software device.
 */
#include "platform/soft/control_state.h"

namespace softgfx::detail {

ControlState& control() {
    static ControlState state;
    return state;
}

}  // namespace softgfx::detail
