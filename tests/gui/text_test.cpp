/*
 * Checks how the GUI text code measures and draws text: plain width, a single line that stops at
 * the right screen edge, a line scrolled inside a window, and wrapped blocks clipped to a box.
 * Each test calls a draw function, then flushes the frame through the GuiWorld base and reads back
 * the recorded quads in draw order. The Measure and Block suites run over tables of cases whose
 * expected positions are multiples of one letter's advance and one line's height. Positions are
 * compared with small tolerances because the advances are float products.
 */
#include "gui/text.h"
#include "gui/gui_system.h"
#include "tests/gui/gui_world.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr GuiColor white = {1.0f, 1.0f, 1.0f, 1.0f};
// Glyph heights are the size scaled by this ratio, as the extent and quad height checks below
// expect.
constexpr float aspect = 820.0f / 320.0f;
// "A" and "B" both advance 0.072 at size 0.1.
constexpr float letter = 0.072f;

// The glyphs need a texture to be drawn; a missing font leaves them without one.
class Text : public GuiWorld {
protected:
    void SetUp() override {
        GuiWorld::SetUp();
        // A texture set earlier by another test is reused; otherwise the fixture makes one and
        // takes a reference for GuiSystem::fontTexture.
        if (!GuiSystem::fontTexture) {
            GuiSystem::fontTexture = makeTexture();
            GuiSystem::fontTexture->AddRef();
        }
    }

    // Flushes the queued text and returns each quad's left x, so a test can compare glyph starts
    // with sums of advances.
    std::vector<float> drawnXs() {
        drawFrame();
        std::vector<float> xs;
        for (const DrawnQuad& quad : drawnQuads()) xs.push_back(quad.x);
        return xs;
    }

    // Same as drawnXs but keeps the y of each quad too, for block layouts that move down by whole
    // lines.
    std::vector<std::pair<float, float>> drawnCorners() {
        drawFrame();
        std::vector<std::pair<float, float>> corners;
        for (const DrawnQuad& quad : drawnQuads()) corners.emplace_back(quad.x, quad.y);
        return corners;
    }
};

// The size check comes first so the loop never reads past either vector; an ASSERT failure returns
// from this helper only, and the caller goes on.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "glyph " << i;
}

}  // namespace

struct MeasureCase {
    const char* name;
    std::string text;
    float size;
    float width;
};

class Measure : public Text, public ::testing::WithParamInterface<MeasureCase> {};

// Drawing starts at the left screen edge, x = -1, so even the widest case stays clear of the right
// edge and the drawn width must equal the measured width.
TEST_P(Measure, WidthIsTheSumOfTheDrawableGlyphsAdvances) {
    const MeasureCase& c = GetParam();
    EXPECT_NEAR(measureText(c.text, c.size), c.width, 1e-6f);
    EXPECT_NEAR(drawText(c.text, -1.0f, 0.0f, c.size, white).width, c.width, 1e-6f);
}

// Worked example, Space at size 0.05: a and b advance 0.036 each and the space advances 0.02, so
// the width is 0.036 + 0.02 + 0.036 = 0.092. Lower case measures the same as capitals. In
// UndrawableBytes the explicit length 9 keeps every byte up to '{', then a NUL and B are appended,
// and only A and B add width: 0.144.
INSTANTIATE_TEST_SUITE_P(
    Texts, Measure,
    ::testing::Values(MeasureCase{"Capitals", "AB", 0.1f, 0.144f}, MeasureCase{"LowerCase", "ab", 0.1f, 0.144f},
                      MeasureCase{"Empty", "", 0.1f, 0.0f}, MeasureCase{"WidestGlyph", "W", 0.1f, 0.1f},
                      MeasureCase{"NarrowestGlyph", "I", 0.1f, 0.028f}, MeasureCase{"Space", "a b", 0.05f, 0.092f},
                      MeasureCase{"UndrawableBytes", std::string("A[~\t\r\n\x80\xff{", 9) + std::string(1, '\0') + "B",
                                  0.1f, 0.144f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One glyph is drawn at the pen position (-0.5, 0.25). Its texture rectangle is one cell of an 8
// by 8 grid, with its colour passed through and the font texture bound.
TEST_F(Text, GlyphQuadCutsItsCellFromTheFontAndIsSquareInPixels) {
    const GuiColor colour = {0.25f, 0.5f, 0.75f, 0.5f};
    const GuiExtent extent = drawText("a", -0.5f, 0.25f, 0.1f, colour);
    EXPECT_NEAR(extent.width, letter, 1e-6f);
    EXPECT_FLOAT_EQ(extent.height, 0.1f * aspect);

    drawFrame();
    const auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    const DrawnQuad& a = quads[0];
    // "A" is cell 33: column 1 of row 4.
    EXPECT_FLOAT_EQ(a.texLeft, 1.0f / 8 + 0.14f / 8);
    // Each side is inset by 0.14 of a cell, so the cell spans 0.72 of a cell's width, which
    // matches the 0.072 advance at size 0.1.
    EXPECT_FLOAT_EQ(a.texRight, 2.0f / 8 - 0.14f / 8);
    // Only the top edge is inset, by a fixed 0.008 of the texture; the bottom edge is the row's
    // own boundary.
    EXPECT_FLOAT_EQ(a.texTop, 4.0f / 8 + 0.008f);
    EXPECT_FLOAT_EQ(a.texBottom, 5.0f / 8);
    EXPECT_FLOAT_EQ(a.x, -0.5f);
    EXPECT_FLOAT_EQ(a.y, 0.25f);
    EXPECT_NEAR(a.w, letter, 1e-6f);
    EXPECT_NEAR(a.h, 0.1f * aspect, 1e-6f);
    EXPECT_FLOAT_EQ(a.depth, 0.9f);
    EXPECT_FLOAT_EQ(a.b, 0.75f);
    EXPECT_FLOAT_EQ(a.a, 0.5f);
    EXPECT_EQ(drawCalls()[0].texture, GuiSystem::fontTexture);
}

// A glyph is drawn only if it starts at or before x = 1. From 0.90, A starts at 0.90 and B at
// 0.972, and the next A would start at 1.044, so two glyphs are drawn. From 0.95, B would start at
// 1.022, so one glyph. From 1.01, none.
TEST_F(Text, LineStopsOnceTheNextGlyphWouldStartPastTheRightEdge) {
    struct Case {
        float x;
        std::vector<float> xs;
        float width;
    };
    const Case cases[] = {
        {0.90f, {0.90f, 0.972f}, 2 * letter},  // the last glyph drawn may reach past the edge
        {0.95f, {0.95f}, letter},
        {1.01f, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(drawText("ABA", c.x, 0.0f, 0.1f, white).width, c.width, 1e-6f);
        expectNear(drawnXs(), c.xs);
    }
}

// The line feed adds no advance and no quad, so B starts right after A.
TEST_F(Text, LineFeedIsSkippedInASingleLine) {
    drawText("A\nB", 0.0f, 0.0f, 0.1f, white);
    expectNear(drawnXs(), {0.0f, letter});
}

// Glyphs sit at x - offset plus the advances so far. Unlike drawText, a glyph whose end would pass
// the window's right edge stops the line: with width 0.15, the third glyph would end at 0.216. A
// glyph ending at or left of the window's left edge is hidden but still adds its advance to the
// returned width. With offset 0.08, A ends at -0.008 and is hidden, yet the width is 3 * letter.
TEST_F(Text, ScrolledLineShowsOnlyTheGlyphsWithinItsWindow) {
    struct Case {
        const char* name;
        float offset;
        float visibleWidth;
        std::vector<float> xs;  // relative to the window's left edge x
        float width;
    };
    const Case cases[] = {
        {"stops before the glyph that would pass the right edge", 0.0f, 0.15f, {0.0f, letter}, 2 * letter},
        {"draws a glyph straddling the left edge whole",
         0.05f,
         0.2f,
         {-0.05f, letter - 0.05f, 2 * letter - 0.05f},
         3 * letter},
        {"hides glyphs wholly left of the window", 0.08f, 0.2f, {letter - 0.08f, 2 * letter - 0.08f}, 3 * letter},
        {"draws nothing once scrolled past the text", 1.0f, 0.2f, {}, 3 * letter},
    };
    const float x = -0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(drawTextScrolled("ABA", x, 0.0f, 0.1f, c.visibleWidth, c.offset, white).width, c.width, 1e-5f);
        std::vector<float> relative;
        // Converted to window-relative positions so that each case's table does not depend on x.
        for (const float glyphX : drawnXs()) relative.push_back(glyphX - x);
        expectNear(relative, c.xs);
    }
}

// A window that starts past the screen's right edge returns zero width. In the scrolled-past case
// above, the hidden glyphs still counted.
TEST_F(Text, ScrolledLineStopsWhenItsWindowStartsPastTheScreen) {
    EXPECT_FLOAT_EQ(drawTextScrolled("ABA", 1.2f, 0.0f, 0.1f, 1.0f, 0.0f, white).width, 0.0f);
    EXPECT_TRUE(drawnXs().empty());
}

// A case for a wrapped block. The measured value is the y offset of the last line from the first,
// for example -line for two lines and 0 for one, whatever the box allows to be drawn.
struct BlockCase {
    const char* name;
    std::string text;
    float wrapWidth;
    float maxHeight;
    float offset;
    std::vector<std::pair<float, float>> corners;  // lower-left corners relative to (x, y)
    float measured;                                // measureTextBlock of the whole text
};

class Block : public Text, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Block, LinesBreakWhereTheRulesSayAndOnlyThoseInTheBoxAreDrawn) {
    const BlockCase& c = GetParam();
    const float x = -0.8f;
    const float y = 0.6f;
    const GuiExtent extent = drawTextBlock(c.text, x, y, 0.1f, c.wrapWidth, c.maxHeight, c.offset, white);
    // The returned extent is always the box given, not the size of the laid-out text.
    EXPECT_FLOAT_EQ(extent.width, c.wrapWidth);
    EXPECT_FLOAT_EQ(extent.height, c.maxHeight);
    const auto corners = drawnCorners();
    ASSERT_EQ(corners.size(), c.corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(corners[i].first - x, c.corners[i].first, 1e-5f) << "glyph " << i;
        EXPECT_NEAR(corners[i].second - y, c.corners[i].second, 1e-5f) << "glyph " << i;
    }
    EXPECT_NEAR(measureTextBlock(c.text, 0.1f, c.wrapWidth), c.measured, 1e-5f);
}

// Computed as the layout computes it, so that lines meet exactly.
constexpr float line = 2.6f * 0.1f;
// The advance of a space at size 0.1. In "A B BA B" with wrap width 0.1, the space and B stay on
// line one even though it is already wider than 0.1. The line breaks at the next space, which is
// not drawn. "BA" passes the width, so the following space breaks again and leaves B alone on line
// three.
constexpr float spaceAdvance = 0.04f;

INSTANTIATE_TEST_SUITE_P(
    Blocks, Block,
    ::testing::Values(
        BlockCase{"CarriageReturnLineFeedIsOneBreak", "A\r\nB", 1.0f, 1.0f, 0.0f, {{0, 0}, {0, -line}}, -line},
        BlockCase{"TextWithoutSpacesNeverWraps",
                  "ABABAB",
                  0.1f,
                  1.0f,
                  0.0f,
                  {{0, 0}, {letter, 0}, {2 * letter, 0}, {3 * letter, 0}, {4 * letter, 0}, {5 * letter, 0}},
                  0.0f},
        BlockCase{"WrapsAtTheFirstSpaceOnceWider",
                  "A B BA B",
                  0.1f,
                  1.0f,
                  0.0f,
                  {{0, 0}, {letter, 0}, {letter + spaceAdvance, 0}, {0, -line}, {letter, -line}, {0, -2 * line}},
                  -2 * line},
        BlockCase{"FirstLineBelowTheBoxDrawsNothing", "AB\nC", 1.0f, 0.55f, 1.0f, {}, -line},
        BlockCase{
            "LinesAboveTheTopAreLaidOutButNotDrawn", "A\nB\nC", 1.0f, 1.0f, -line, {{0, 0}, {0, -line}}, -2 * line},
        BlockCase{"LayoutStopsBelowTheBox", "A\nB\nC\nD", 1.0f, 0.3f, 0.0f, {{0, 0}, {0, -line}}, -3 * line},
        BlockCase{"EmptyTextDrawsNothing", "", 1.0f, 1.0f, 0.0f, {}, 0.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
