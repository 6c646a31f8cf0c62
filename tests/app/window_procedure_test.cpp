// The window procedure records input as the screens expect it.
#include "app/input_state.h"
#include "app/scene_manager.h"
#include "display/window.h"

#include <gtest/gtest.h>

namespace {

// Each test starts and ends with a fresh InputState and calls windowProcedure directly with a null
// window handle. nextFrame plays the part of the loop's snapshot between two pumps.
class WindowProcedureTest : public testing::Test {
protected:
    void SetUp() override { InputState::destroy(); }
    void TearDown() override { InputState::destroy(); }
    InputState* input() { return InputState::instance(); }
    void send(UINT message, WPARAM wParam, LPARAM lParam = 0) { windowProcedure(nullptr, message, wParam, lParam); }
    // One frame boundary: the loop snapshots before it pumps.
    void nextFrame() { input()->snapshot(); }
};

// A key counts as held only once a snapshot has seen it down. Its key-up then reads as a release
// until the next snapshot clears it.
TEST_F(WindowProcedureTest, HeldKeyIsReleasedExactlyOnceAfterItComesUp) {
    send(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(input()->keyHeld(VK_RETURN)) << "the first frame after the key went down it is not held yet";
    nextFrame();
    send(WM_KEYDOWN, VK_RETURN);  // auto-repeat
    EXPECT_TRUE(input()->keyHeld(VK_RETURN));
    EXPECT_FALSE(input()->keyReleased(VK_RETURN)) << "auto-repeat is not a release";
    send(WM_KEYUP, VK_RETURN);
    EXPECT_TRUE(input()->keyReleased(VK_RETURN));
    nextFrame();
    EXPECT_FALSE(input()->keyReleased(VK_RETURN));
}

// Held keys get no key-up once the window has lost the keyboard: they are let go
// without a release, so that a held Enter does not stop the music and the keypad
// + does not run on; a key released before the loss keeps its release.
TEST_F(WindowProcedureTest, FocusLossLetsGoOfHeldKeysWithoutARelease) {
    send(WM_KEYDOWN, VK_RETURN);
    send(WM_KEYDOWN, VK_ADD);
    send(WM_KEYDOWN, 'P');
    nextFrame();
    send(WM_KEYUP, 'P');
    send(WM_KILLFOCUS, 0);
    EXPECT_FALSE(input()->keyReleased(VK_RETURN));
    EXPECT_FALSE(input()->keyHeld(VK_ADD));
    EXPECT_TRUE(input()->keyReleased('P'));
    nextFrame();
    for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ADD}, WPARAM{'P'}}) {
        EXPECT_FALSE(input()->keyReleased(key)) << key;
        EXPECT_FALSE(input()->keyHeld(key)) << key;
    }
}

// A release needs the key to have been down at the last snapshot, so a press and release between
// two snapshots is never reported.
TEST_F(WindowProcedureTest, KeyPressedAndReleasedWithinOnePumpLeavesNoTrace) {
    send(WM_KEYDOWN, 'P');
    send(WM_KEYUP, 'P');
    EXPECT_FALSE(input()->keyReleased('P'));
    nextFrame();
    EXPECT_FALSE(input()->keyReleased('P'));
}

// keys has 256 entries; the system key messages and the code 300 must all leave every entry at 0.
TEST_F(WindowProcedureTest, SystemKeysAndOutOfRangeCodesAreNotRecorded) {
    send(WM_SYSKEYDOWN, VK_F10);
    send(WM_SYSKEYDOWN, 'A');
    send(WM_KEYDOWN, 300);
    for (int key = 0; key < 256; ++key) EXPECT_EQ(input()->keys[key], 0) << key;
}

// An lParam as WM_MOUSEMOVE delivers it, with the x and y it must decode to.
struct MouseCase {
    const char* name;
    LPARAM lParam;
    int x;
    int y;
};

class MouseDecodingTest : public WindowProcedureTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(MouseDecodingTest, CoordinatesAreSigned16BitWords) {
    send(WM_MOUSEMOVE, 0, GetParam().lParam);
    EXPECT_EQ(input()->mouseX, GetParam().x);
    EXPECT_EQ(input()->mouseY, GetParam().y);
}

// HighBitsIgnored packs 0x0001 into the low word and 0x7FFF into the next one, giving x 1 and y
// 32767. The bit set at position 40 lies above both words and must not change the result.
// ExtremeWords checks the signed limits of a 16-bit word.
INSTANTIATE_TEST_SUITE_P(Packing, MouseDecodingTest,
                         testing::Values(MouseCase{"InsideTheWindow", MAKELPARAM(410, 160), 410, 160},
                                         MouseCase{"LeftOfAndAboveTheWindow", MAKELPARAM(-5, -7), -5, -7},
                                         MouseCase{"ExtremeWords", MAKELPARAM(32767, -32768), 32767, -32768},
                                         MouseCase{"HighBitsIgnored",
                                                   static_cast<LPARAM>(0x7FFF0001u) | (LPARAM{1} << 40), 1, 32767}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Left down sets buttons[0] and right down sets buttons[2], while index 1 stays 0. After a
// snapshot, a left-up reads as a release of button 0, and button 2 shows none without its own up
// message.
TEST_F(WindowProcedureTest, ButtonsFollowTheirMessagesAndTheMiddleOneIsNeverSet) {
    send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    send(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    EXPECT_EQ(input()->buttons[0], 1);
    EXPECT_EQ(input()->buttons[1], 0);
    EXPECT_EQ(input()->buttons[2], 1);
    nextFrame();
    send(WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(input()->buttonReleased(0));
    EXPECT_FALSE(input()->buttonReleased(2));
}

// running is set again before each message, so WM_CLOSE and WM_QUIT are each checked on their own
// to return 0 and clear it.
TEST_F(WindowProcedureTest, CloseRequestAndQuitStopTheLoop) {
    for (UINT message : {WM_CLOSE, WM_QUIT}) {
        SceneManager::instance()->running = true;
        EXPECT_EQ(windowProcedure(nullptr, message, 0, 0), 0);
        EXPECT_FALSE(SceneManager::instance()->running);
    }
}

}  // namespace
