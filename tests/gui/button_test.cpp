/*
 * Drives the button frame by frame: each test sets the mouse, calls guiButton, draws, and reads
 * back the drawn quad, whose left texture edge tells which look was chosen. Hot and pressed state
 * lives in hotId and activeId, which are cleared once per test, so a scenario's frames must run in
 * order and each outcome depends on the frames before it. Other tests pin the pixel-to-drawing
 * mapping, the on-screen size and depth, and the edges of pointInRect.
 */
#include "gui/button.h"
#include "app/input_state.h"
#include "tests/gui/gui_world.h"

#include <vector>

namespace {

enum Look { normal = 0, hot = 1, pressed = 2 };

constexpr GuiColor white = {1.0f, 1.0f, 1.0f, 1.0f};
// The looks are told apart by their left texture edge.
constexpr GuiTexRect looks[3] = {{0.0f, 0.0f, 0.1f, 0.1f}, {0.2f, 0.0f, 0.3f, 0.1f}, {0.4f, 0.0f, 0.5f, 0.1f}};

struct Mouse {
    int x;
    int y;
    bool down;
};

// The mouse as a frame sees it: moved and pressed during the previous frame's message pump.
class Button : public GuiWorld {
protected:
    // snapshot is called before the new values are stored, so it still sees the previous sample.
    void setMouse(const Mouse& mouse) {
        InputState* input = InputState::instance();
        input->snapshot();
        input->mouseX = mouse.x;
        input->mouseY = mouse.y;
        input->buttons[0] = mouse.down ? 1 : 0;
    }

    struct Seen {
        bool clicked;
        Look look;
    };

    Seen frameOf(std::int32_t id, const GuiVec2& position, const GuiVec2& size) {
        const bool clicked = guiButton(id, texture, position, size, looks, white);
        drawFrame();
        return {clicked, lookDrawn()};
    }

    // Turns the left edge back into a Look: 0.2 x 5 + 0.5 = 1.5 truncates to 1 (hot), and 0.4
    // gives 2.5, so 2 (pressed); with no quad it returns normal after the failed expectation.
    Look lookDrawn() const {
        const auto quads = drawnQuads();
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? normal : static_cast<Look>(static_cast<int>(quads[0].texLeft * 5.0f + 0.5f));
    }

    void SetUp() override {
        GuiWorld::SetUp();
        texture = makeTexture();
    }

    IDirect3DTexture9* texture = nullptr;
    // On screen 0.1 wide and 0.1 x 2.5625 high.
    const GuiVec2 buttonSize = {0.1f, 0.1f};
};

// Pixel (410, 160) is the middle of the screen; the buttons sit up and right of it.
constexpr Mouse overA{420, 150, false};
constexpr Mouse overAHeld{420, 150, true};
// away maps to about (-0.76, -0.88), outside both buttons, while overA maps to about (0.024,
// 0.063), inside A.
constexpr Mouse away{100, 300, false};
constexpr Mouse awayHeld{100, 300, true};
constexpr GuiVec2 atA = {0.0f, 0.0f};
constexpr GuiVec2 atB = {0.5f, 0.0f};
// Maps to x of about 0.549, inside B's span from 0.5 to 0.6.
constexpr Mouse overB{635, 150, false};
constexpr Mouse overBHeld{635, 150, true};

// One scenario step: the mouse for the frame, then the look and the click that the button must
// report.
struct Frame {
    Mouse mouse;
    Look look;
    bool clicked;
};

struct ScenarioCase {
    const char* name;
    std::vector<Frame> frames;
    GuiVec2 size = {0.1f, 0.1f};
};

}  // namespace

class ButtonScenario : public Button, public ::testing::WithParamInterface<ScenarioCase> {};

// Each frame reuses id 10 at atA, so the state carried between iterations belongs to this one
// button.
TEST_P(ButtonScenario, LookAndClickFollowTheMouse) {
    const auto& frames = GetParam().frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        setMouse(frames[i].mouse);
        const Seen seen = frameOf(10, atA, GetParam().size);
        EXPECT_EQ(seen.look, frames[i].look) << "frame " << i;
        EXPECT_EQ(seen.clicked, frames[i].clicked) << "frame " << i;
    }
}

// The release frame still draws pressed while it reports the click, and hot returns a frame later;
// holding before the button was hot, or dragging onto it, never presses it.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ButtonScenario,
    ::testing::Values(
        ScenarioCase{"HoverPressReleaseClicksOnce",
                     {{away, normal, false},
                      {overA, hot, false},
                      {overAHeld, pressed, false},
                      {overA, pressed, true},
                      {overA, hot, false},
                      {overA, hot, false}}},
        // The press and the release both fell between two frames: no frame saw the button down.
        ScenarioCase{"PressAndReleaseBetweenFramesDoNothing", {{overA, hot, false}, {overA, hot, false}}},
        ScenarioCase{"HeldButtonAtTheFirstFrameIsNoPress", {{overAHeld, normal, false}, {overA, hot, false}}},
        ScenarioCase{"DraggingOntoTheButtonDoesNotPressIt",
                     {{awayHeld, normal, false}, {overAHeld, normal, false}, {overA, hot, false}}},
        ScenarioCase{"LeavingAndComingBackHeldStillClicks",
                     {{overA, hot, false},
                      {overAHeld, pressed, false},
                      {awayHeld, pressed, false},
                      {overAHeld, pressed, false},
                      {overA, pressed, true}}},
        ScenarioCase{
            "ReleasedOutsideStaysPressedWithoutAClick",
            {{overA, hot, false}, {overAHeld, pressed, false}, {away, pressed, false}, {away, pressed, false}}},
        // Height 0.08 x 2.5625 = 0.205: pixel row 128 is y 0.2, row 126 is y 0.2125.
        ScenarioCase{"HitHeightIsScaledByTheAspectRatio",
                     {{{412, 128, false}, hot, false}, {{412, 126, false}, normal, false}},
                     {0.09f, 0.08f}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A is pressed, the mouse is dragged to B and released there: neither clicks, A stays pressed and
// B shows hot.
TEST_F(Button, ReleaseOverAnotherButtonClicksNeitherAndTheFirstStaysPressed) {
    // Packs both click flags as 0 or 1 together with both left texture edges, so one comparison
    // checks all four; A comes first because it was submitted first at the same depth.
    auto frame = [&](const Mouse& mouse) {
        setMouse(mouse);
        const bool clickedA = guiButton(1, texture, atA, buttonSize, looks, white);
        const bool clickedB = guiButton(2, texture, atB, buttonSize, looks, white);
        drawFrame();
        const auto quads = drawnQuads();
        EXPECT_EQ(quads.size(), 2u);
        return std::vector<float>{clickedA ? 1.0f : 0.0f, clickedB ? 1.0f : 0.0f, quads.at(0).texLeft,
                                  quads.at(1).texLeft};
    };
    frame(overA);
    frame(overAHeld);
    frame(overBHeld);
    EXPECT_EQ(frame(overB), (std::vector<float>{0.0f, 0.0f, looks[pressed].texLeft, looks[hot].texLeft}));
    // Pressing B takes the press away from A.
    frame(overBHeld);
    // This time only B clicks, and it is drawn pressed on its release frame, like a single button.
    EXPECT_EQ(frame(overB), (std::vector<float>{0.0f, 1.0f, looks[normal].texLeft, looks[pressed].texLeft}));
}

// The height becomes 0.08 x 2.5625 = 0.205 on screen, 2.5625 being 820 / 320, while the width
// stays 0.09.
TEST_F(Button, IsDrawnAboveTextAtItsOnScreenSize) {
    guiButton(10, texture, atB, GuiVec2{0.09f, 0.08f}, looks, white);
    drawFrame();
    const auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].x, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].w, 0.09f);
    EXPECT_NEAR(quads[0].h, 0.205f, 1e-6f);
    EXPECT_FLOAT_EQ(quads[0].depth, 0.1f);
}

// For the 820 x 320 window, x maps as mx / 410 - 1 and y as 1 - my / 160, so (205, 240) gives
// (-0.5, -0.5).
TEST_F(Button, MousePixelsMapToDrawingCoordinatesOfTheOuterWindow) {
    struct Case {
        float mx, my;
        GuiVec2 expected;
    };
    const Case cases[] = {
        {410, 160, {0.0f, 0.0f}}, {0, 0, {-1.0f, 1.0f}}, {820, 320, {1.0f, -1.0f}}, {205, 240, {-0.5f, -0.5f}}};
    for (const Case& c : cases) {
        const GuiVec2 p = mouseToNdc(c.mx, c.my);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.mx;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.my;
    }
}

// The rectangle spans x 0 to 0.5 and y 0 to 0.25; any point on an edge is outside, while (0.001,
// 0.249), just within two edges, is inside.
TEST(PointInRect, BorderPointsAreOutside) {
    const GuiVec2 position = {0.0f, 0.0f};
    const GuiVec2 size = {0.5f, 0.25f};
    struct Case {
        GuiVec2 point;
        bool inside;
    };
    const Case cases[] = {{{0.25f, 0.125f}, true},  {{0.0f, 0.1f}, false},   {{0.5f, 0.1f}, false},
                          {{0.25f, 0.0f}, false},   {{0.25f, 0.25f}, false}, {{-0.1f, 0.1f}, false},
                          {{0.001f, 0.249f}, true}, {{0.25f, 0.3f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(pointInRect(c.point, position, size), c.inside) << c.point.x << ", " << c.point.y;
}
