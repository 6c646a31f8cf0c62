/*
 * Works out a whole-number desktop scale from four sources in turn: two environment variables, the
 * X resource Xft.dpi, and SDL's display DPI. A source that is unreadable or absent passes to the
 * next one, and each result is capped at 8. scaleThatFits then lowers the wanted scale until the
 * window fits the first display's usable area.
 */
#include "platform/sdl/display_scale.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace sdlwin {

namespace {

constexpr float kBaseDpi = 96.0f;
// Beyond this a setting is taken for a mistake rather than a screen.
constexpr int kLargestScale = 8;

// Accepts only a decimal number of at least 1 with nothing after it. "2" gives 2 and "20" is
// capped to 8, while "2x", "0" and "" give nothing, so the next source is asked.
std::optional<int> wholeNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1) return std::nullopt;
    return static_cast<int>(std::min<long>(value, kLargestScale));
}

std::optional<int> scaleOfDpi(float dpi) {
    if (!(dpi > 0.0f)) return std::nullopt;
    // The small addition keeps a DPI just under a multiple from dropping a step: 191.5 / 96 ≈
    // 1.995, plus 0.01 gives 2.005, so 2. A DPI of 144 gives 1.51, so 1. NaN and negative values
    // fail the check above.
    return std::clamp(static_cast<int>(dpi / kBaseDpi + 0.01f), 1, kLargestScale);
}

// The value of Xft.dpi in the X resources the desktop set on the display.
std::optional<int> xftDpiScale() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::optional<int> scale;
    if (const char* resources = XResourceManagerString(display)) {
        const std::string text = resources;
        const std::string name = "Xft.dpi:";
        std::size_t at = text.find(name);
        while (at != std::string::npos && at != 0 && text[at - 1] != '\n') at = text.find(name, at + 1);
        if (at != std::string::npos) scale = scaleOfDpi(std::strtof(text.c_str() + at + name.size(), nullptr));
    }
    XCloseDisplay(display);
    return scale;
}

std::optional<int> sdlDpiScale() {
    float horizontal = 0.0f;
    if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0) return std::nullopt;
    return scaleOfDpi(horizontal);
}

}  // namespace

int desktopScale() {
    if (auto scale = wholeNumber(std::getenv("VELMORA_SCALE"))) return *scale;
    if (auto scale = wholeNumber(std::getenv("GDK_SCALE"))) return *scale;
    if (auto scale = xftDpiScale()) return *scale;
    if (auto scale = sdlDpiScale()) return *scale;
    return 1;
}

int scaleThatFits(int wanted, int width, int height) {
    SDL_Rect usable{};
    // Where SDL cannot report the usable area, the wanted scale is returned unchecked.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return wanted;
    int scale = wanted;
    while (scale > 1 && (width * scale > usable.w || height * scale > usable.h)) --scale;
    return scale;
}

}  // namespace sdlwin
