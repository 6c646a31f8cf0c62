// The state behind the softgfx control API, shared by the device objects:
// which scenes are rasterized, and the pictures.
#pragma once

#include "platform/soft_device.h"

#include <functional>

namespace softgfx::detail {

struct ControlState {
    std::function<bool()> rasterizing;
    Image back;
    Image front;
};

ControlState& control();

}  // namespace softgfx::detail
