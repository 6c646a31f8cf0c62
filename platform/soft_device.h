// Control of the software graphics device, for tests and the capture tool:
// the framebuffer it drew and which scenes it rasterizes. The log of calls,
// the faults to inject, device loss and the live-object counts belong to the
// device front (device_front.h) and are named here as well, as the software
// device's tests have always reached them. Linked only into binaries that use
// the headless backends.
#pragma once

#include "platform/device_front.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace softgfx {

using gfxfront::calls;
using gfxfront::callsOf;
using gfxfront::clearCalls;
using gfxfront::contents;
using gfxfront::countOf;
using gfxfront::currentDevice;
using gfxfront::deviceLost;
using gfxfront::failNext;
using gfxfront::Fault;
using gfxfront::liveDefaultPoolResources;
using gfxfront::liveObjects;
using gfxfront::loseDevice;
using gfxfront::Op;
using gfxfront::opName;
using gfxfront::presentCount;
using gfxfront::PresentListener;
using gfxfront::Record;
using gfxfront::setLogPerFrame;
using gfxfront::setLostTests;
using gfxfront::setPresentListener;

// Rasterizing. The device always records; it draws pixels only in scenes for
// which this answers true (asked at BeginScene; true by default).
void setRasterizing(bool on);
void setRasterizing(std::function<bool()> predicate);

// The picture: the client area of the window (818 x 318 for the disk's) unless
// the device was created with another back-buffer size. Pixels are R, G, B, A
// bytes, rows top to bottom; alpha is always 255 (the back buffer has no alpha
// channel).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t pixel(int x, int y) const;  // 0xAARRGGBB, as D3DCOLOR
};
// What the device draws into now, and what the last successful Present of a
// rasterized scene showed.
const Image& backBuffer();
const Image& frontBuffer();
// Writes an image as an RGBA PNG. False (with the reason in *error) when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string* error = nullptr);

// Back to a fresh state: the front's reset (empty log, no faults, not lost, no
// listener), rasterizing on, cleared pictures. Objects still alive stay alive.
void reset();

}  // namespace softgfx
