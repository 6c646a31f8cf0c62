// The softgfx control API over the shared control state.
#include "platform/soft/control_state.h"

namespace softgfx {

using detail::control;

// The fixed answer is wrapped as a predicate, so beginScene reads both overloads the same way.
void setRasterizing(bool on) {
    control().rasterizing = [on] { return on; };
}
void setRasterizing(std::function<bool()> predicate) { control().rasterizing = std::move(predicate); }

// Byte offset is (y * width + x) * 4; at width 818, pixel (2, 1) starts at byte 3280. The R, G, B,
// A bytes are repacked as ARGB.
std::uint32_t Image::pixel(int x, int y) const {
    const std::uint8_t* p =
        rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return D3DCOLOR_ARGB(p[3], p[0], p[1], p[2]);
}

const Image& backBuffer() { return control().back; }
const Image& frontBuffer() { return control().front; }

void reset() {
    gfxfront::reset();
    detail::ControlState& state = control();
    // An empty predicate counts as rasterizing on at the next beginScene.
    state.rasterizing = nullptr;
    for (std::size_t channel = 0; channel < state.back.rgba.size(); ++channel) {
        // Opaque black at the current size: colour bytes 0, each fourth byte 255.
        state.back.rgba[channel] = channel % 4 == 3 ? 255 : 0;
    }
    state.front = state.back;
}

}  // namespace softgfx
