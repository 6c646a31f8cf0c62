/*
 * Draws and measures upper-case text from a font texture split into an 8 by 8 grid of glyph cells,
 * counted from firstGlyphCode. Each function walks its string byte by byte, turns a–z into A–Z and
 * skips codes that have no glyph. It moves a pen by each glyph's advance, which is the size less
 * that glyph's side bearing on both sides. The single-line drawers stop once the pen passes the
 * screen edge at x = 1. The block functions start a new line at a line feed, or at the first space
 * after the pen has passed the wrap width.
 */
#include "gui/text.h"

#include "gui/gui_renderer.h"
#include "gui/gui_system.h"
#include "gui/screen_ratio.h"

// clang-format off
const float glyphSideBearing[lastGlyphCode + 1] = {
    0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f,
    0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f,
    0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f,
    0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f, 0.00f,
    //  space  !     "      #      $      %      &      '
    0.30f, 0.35f, 0.30f, 0.10f, 0.24f, 0.04f, 0.16f, 0.36f,
    //  (      )     *      +      ,      -      .      /
    0.28f, 0.28f, 0.28f, 0.20f, 0.35f, 0.20f, 0.38f, 0.26f,
    //  0      1     2      3      4      5      6      7
    0.20f, 0.26f, 0.20f, 0.20f, 0.22f, 0.18f, 0.20f, 0.23f,
    //  8      9     :      ;      <      =      >      ?
    0.22f, 0.22f, 0.30f, 0.30f, 0.20f, 0.20f, 0.20f, 0.18f,
    //  @      A     B      C      D      E      F      G
    0.02f, 0.14f, 0.14f, 0.12f, 0.16f, 0.18f, 0.20f, 0.14f,
    //  H      I     J      K      L      M      N      O
    0.14f, 0.36f, 0.22f, 0.16f, 0.20f, 0.08f, 0.17f, 0.10f,
    //  P      Q     R      S      T      U      V      W
    0.19f, 0.12f, 0.16f, 0.17f, 0.16f, 0.16f, 0.16f, 0.00f,
    //  X      Y     Z
    0.17f, 0.20f, 0.19f,
};
// clang-format on

namespace {

// Both the u and the v coordinates are divided by this count, so each cell is an eighth of the
// texture in each direction.
constexpr int cellsPerRow = 8;
constexpr float textDepth = 0.9f;
// The top of each cell is never shown, so that a neighbour's bleed stays out.
constexpr float cellTopTrim = 0.008f;
// This is in units of glyph size: at size 0.02, each new line moves down by 0.052.
constexpr float lineSpacing = 2.6f;
constexpr unsigned char lineFeed = 10;
constexpr unsigned char space = 32;

// Only ASCII lower-case letters are shifted, so 'q' (113) becomes 'Q' (81). Lower case has no
// glyphs because the bearing table ends at 'Z'. Bytes of 128 and above pass through unchanged and
// then fail drawable.
unsigned char upperCased(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code >= 'a' && code <= 'z' ? static_cast<unsigned char>(code - 'a' + 'A') : code;
}

bool drawable(unsigned char code) { return code >= firstGlyphCode && code <= lastGlyphCode; }

// The bearing is a fraction of the size cut from each side. For 'I' (0.36) at size 0.05 the
// advance is 0.05 - 0.036 = 0.014; for a space (0.30) it is 0.02.
float advance(unsigned char code, float size) { return size - 2.0f * size * glyphSideBearing[code]; }

float glyphHeight(float size) { return size * screenAspect(); }

void submitGlyph(unsigned char code, float gx, float gy, float size, const GuiColor& colour) {
    const float d = glyphSideBearing[code];
    const int cell = code - firstGlyphCode;
    const auto col = static_cast<float>(cell % cellsPerRow);
    const auto row = static_cast<float>(cell / cellsPerRow);
    const float cells = cellsPerRow;
    drawQuadDepth(GuiSystem::fontTexture, gx, gy, advance(code, size), glyphHeight(size), col / cells + d / cells,
                  row / cells + cellTopTrim, (col + 1.0f) / cells - d / cells, (row + 1.0f) / cells, colour.r, colour.g,
                  colour.b, colour.a, textDepth);
}

// A space breaks only once the pen is already past wrapWidth, so a line can run over by the rest
// of a word. The space that breaks is neither drawn nor measured.
bool breaksLine(unsigned char code, float pen, float wrapWidth) {
    return code == lineFeed || (code == space && pen > wrapWidth);
}

}  // namespace

// The test uses the glyph's left edge, so a glyph starting just before x = 1 is drawn whole. The
// returned width covers only the glyphs that were drawn.
GuiExtent drawText(std::string_view text, float x, float y, float size, const GuiColor& colour) {
    float pen = 0.0f;
    for (const char byte : text) {
        if (x + pen > 1.0f) break;
        const unsigned char code = upperCased(byte);
        if (!drawable(code)) continue;
        submitGlyph(code, x + pen, y, size, colour);
        pen += advance(code, size);
    }
    return {pen, glyphHeight(size)};
}

// glyphX is the glyph's left edge and rel becomes its right edge, both relative to the scrolled
// start. With offset 0.1 and glyphs of width 0.04, the first two glyphs end at -0.06 and -0.02 and
// are skipped. The third ends at 0.02 and is drawn at x - 0.02. The returned width counts the
// skipped glyphs too.
GuiExtent drawTextScrolled(std::string_view text, float x, float y, float size, float visibleWidth, float offset,
                           const GuiColor& colour) {
    float pen = 0.0f;
    float rel = -offset;
    for (const char byte : text) {
        if (x + rel > 1.0f) break;
        const unsigned char code = upperCased(byte);
        if (!drawable(code)) continue;
        const float w = advance(code, size);
        const float glyphX = x + pen - offset;
        // Drawing stops at the first glyph whose right edge would pass visibleWidth measured from
        // x, so no glyph is ever cut on the right.
        if ((pen - offset) + w > visibleWidth) break;
        pen += w;
        rel = pen - offset;
        // A glyph straddling the left edge is drawn whole.
        if (rel >= 0.0f) submitGlyph(code, glyphX, y, size, colour);
    }
    return {pen, glyphHeight(size)};
}

// ly is the current line's drop below y and starts at -offset. At size 0.02 with offset -0.104,
// the lines at 0.104 and 0.052 are skipped and the third line is drawn at y. Drawing stops once a
// line falls below -maxHeight. The box size is returned whatever was drawn.
GuiExtent drawTextBlock(std::string_view text, float x, float y, float size, float wrapWidth, float maxHeight,
                        float offset, const GuiColor& colour) {
    float px = 0.0f;
    float ly = -offset;
    for (const char byte : text) {
        if (ly < -maxHeight) break;
        const unsigned char code = upperCased(byte);
        if (!drawable(code) && code != lineFeed) continue;
        if (breaksLine(code, px, wrapWidth)) {
            ly -= lineSpacing * size;
            px = 0.0f;
            continue;
        }
        // Lines above the box are laid out but not drawn.
        if (ly <= 0.0f) submitGlyph(code, x + px, y + ly, size, colour);
        px += advance(code, size);
    }
    return {wrapWidth, maxHeight};
}

// This uses the same advances as drawText but without the screen-edge cut-off, so it can return
// more than drawText does for text that runs past x = 1.
float measureText(std::string_view text, float size) {
    float width = 0.0f;
    for (const char byte : text) {
        const unsigned char code = upperCased(byte);
        if (drawable(code)) width += advance(code, size);
    }
    return width;
}

// The result is zero or negative: it is minus the line spacing for each break. One unbroken line
// gives 0, and two line feeds at size 0.02 give -0.104. px only serves to decide where wraps fall.
float measureTextBlock(std::string_view text, float size, float wrapWidth) {
    float px = 0.0f;
    float total = 0.0f;
    for (const char byte : text) {
        const unsigned char code = upperCased(byte);
        if (!drawable(code) && code != lineFeed) continue;
        if (breaksLine(code, px, wrapWidth)) {
            total -= lineSpacing * size;
            px = 0.0f;
            continue;
        }
        px += advance(code, size);
    }
    return total;
}
