// The screens cut their pictures from the atlas with rectangles of their own,
// while the art tool paints the atlas from its table of regions. The two are
// kept apart on purpose (the program does not include the tools), so this
// holds them together: every rectangle a screen cuts from the atlas, in any
// look of any screen, lies inside a region the art tool painted.
#include "disk/playlist.h"
#include "tests/screens/disk_run.h"
#include "tools/art/regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

// Half a texel of the 1024-texel atlas: the table and the screens write the
// same edges with different numbers of digits.
constexpr float kTolerance = 0.5f / 1024.0f;

struct Rect {
    float left, top, right, bottom;
    bool operator<(const Rect& other) const {
        return std::tie(left, top, right, bottom) < std::tie(other.left, other.top, other.right, other.bottom);
    }
};

// Texture coordinates as drawn may run either way (a mirrored quad).
Rect cutOf(const DrawnQuad& quad) {
    return {std::min(quad.texLeft, quad.texRight), std::min(quad.texTop, quad.texBottom),
            std::max(quad.texLeft, quad.texRight), std::max(quad.texTop, quad.texBottom)};
}

bool inside(const Rect& cut, const art::TexRect& region) {
    return cut.left >= region.left - kTolerance && cut.right <= region.right + kTolerance &&
           cut.top >= region.top - kTolerance && cut.bottom <= region.bottom + kTolerance;
}

bool painted(const Rect& cut) {
    return std::any_of(art::screenQuads.begin(), art::screenQuads.end(),
                       [&cut](const art::ScreenQuad& quad) { return inside(cut, quad.tex); });
}

std::string describe(const Rect& cut) {
    std::ostringstream text;
    text << "{" << cut.left << ", " << cut.top << ", " << cut.right << ", " << cut.bottom << "}";
    return text.str();
}

TEST(AtlasLayout, EveryRectangleTheScreensCutLiesInAPaintedRegion) {
    DiskRun disk;
    // Every screen, the equalizer on, and the buttons under the mouse and pressed.
    const Pixel play = buttonCentre(0.69f, -0.18f, 0.09f, 0.08f);
    const Pixel volumeDown = buttonCentre(0.43f, -0.87f, 0.04f, 0.032f);
    disk.click(8500, play.x, play.y);
    disk.click(9000, volumeDown.x, volumeDown.y);
    disk.tap(10000, 'A');
    disk.click(13000, 400, 160);
    disk.tap(15000, 'I');

    std::map<Rect, DWORD> outside;  // each stray cut, with when it was first drawn
    std::size_t cuts = 0;
    disk.run(18, [&] {
        for (const DrawnQuad& quad : drawnQuads()) {
            if (quad.texture != playlist.atlasTexture) continue;
            ++cuts;
            const Rect cut = cutOf(quad);
            if (!painted(cut)) outside.emplace(cut, nowMs());
        }
    });

    EXPECT_GT(cuts, 1000u);
    for (const auto& [cut, at] : outside)
        ADD_FAILURE() << "the cut " << describe(cut) << ", drawn at " << at
                      << " ms, lies in no region of tools/art/regions.h";
}

}  // namespace
