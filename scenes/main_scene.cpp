/*
 * Runs the main player screen. Each update steps the fade, moves on when a track ends, handles
 * player keys and toggles the equalizer on E. It then draws the background, the transport, menu,
 * volume and window buttons, the title marquee, the equalizer and drifting particles. Each button
 * comes from a fixed ButtonSpec drawn through guiButton, and a click calls PlayerControls,
 * requests another scene or acts on the window. The particles are made once, in the constructor.
 * The marquee speed and the per-track offsets live in the playlist.
 */
#include "scenes/main_scene.h"

#include "app/frame_timer.h"
#include "app/input_state.h"
#include "app/scene_manager.h"
#include "disk/player_controls.h"
#include "disk/playlist.h"
#include "display/window.h"
#include "gui/button.h"
#include "gui/gui_renderer.h"
#include "gui/screen_ratio.h"
#include "gui/text.h"
#include "platform/win32.h"

namespace {

constexpr int kParticleCount = 50;
constexpr float kMarqueeSpeedPerSecond = 0.2f;
constexpr float kMarqueeRestart = -1.5f;

// Fixed placement of one button: its gui id, its position and size in the same coordinates the
// pictures use, and its atlas rectangle.
struct ButtonSpec {
    std::int32_t id;
    GuiVec2 position;
    GuiVec2 size;
    GuiTexRect rect;
};

constexpr ButtonSpec kStop{
    18, {0.6f, -0.18f}, {0.09f, 0.08f}, {0.548828125f, 0.6982421875f, 0.5791015625f, 0.7265625f}};
constexpr ButtonSpec kPlay{
    19, {0.69f, -0.18f}, {0.09f, 0.08f}, {0.5791015625f, 0.6982421875f, 0.6103515625f, 0.7265625f}};
constexpr ButtonSpec kPause{
    20, {0.667f, -0.311f}, {0.0475f, 0.052f}, {0.5712890625f, 0.7265625f, 0.587890625f, 0.744140625f}};
constexpr ButtonSpec kPrevious{
    21, {0.6f, -0.438f}, {0.067f, 0.1f}, {0.548828125f, 0.7265625f, 0.5712890625f, 0.76171875f}};
constexpr ButtonSpec kNext{
    22, {0.7146f, -0.438f}, {0.067f, 0.1f}, {0.587890625f, 0.7265625f, 0.6103515625f, 0.76171875f}};
constexpr ButtonSpec kInfo{13, {0.28f, -0.395f}, {0.09f, 0.033f}, {0.488f, 0.318f, 0.5195f, 0.329f}};
constexpr ButtonSpec kAbout{14, {0.28f, -0.535f}, {0.13f, 0.033f}, {0.432f, 0.318f, 0.475f, 0.329f}};
constexpr ButtonSpec kExit{15, {0.28f, -0.68f}, {0.09f, 0.033f}, {0.388f, 0.318f, 0.416f, 0.329f}};
constexpr ButtonSpec kVolumeUp{16, {0.473f, -0.87f}, {0.04f, 0.032f}, {0.00098f, 0.9863f, 0.0166f, 1.0f}};
constexpr ButtonSpec kVolumeDown{17, {0.43f, -0.87f}, {0.04f, 0.032f}, {0.0176f, 0.9863f, 0.03222f, 1.0f}};
constexpr ButtonSpec kMinimise{10, {0.862f, 0.77f}, {0.05f, 0.046f}, {0.3477f, 0.3164f, 0.366f, 0.331f}};
constexpr ButtonSpec kClose{12, {0.912f, 0.77f}, {0.05f, 0.046f}, {0.366f, 0.3164f, 0.383f, 0.331f}};

// The buttons look the same whether normal, under the mouse or pressed.
bool button(const ButtonSpec& spec, float alpha) {
    const GuiTexRect rects[3] = {spec.rect, spec.rect, spec.rect};
    // The callers treat a true result as a click on the button.
    return guiButton(spec.id, playlist.atlasTexture, spec.position, spec.size, rects, {1.0f, 1.0f, 1.0f, alpha});
}

void picture(float x, float y, float w, float h, GuiTexRect t, float alpha, float depth) {
    drawQuadDepth(playlist.atlasTexture, x, y, w, h, t.texLeft, t.texTop, t.texRight, t.texBottom, 1.0f, 1.0f, 1.0f,
                  alpha, depth);
}

// Scales a draw by 1/32767, so a draw of 32767 maps to 1.0.
double unit(int r) { return static_cast<double>(r) / 32767.0; }

// Takes four draws per particle in a fixed order. For draws in 0..32767 it gives x in -1.5..1.5, y
// in -1.5..-1.1, a drift speed field3 of 0.3..4.3 and a size field5 of 0.3..0.45.
Particle makeParticle(ParticleSeeder& seeder, std::uint32_t index) {
    Particle p{};
    p.field1 = static_cast<float>(unit(seeder.draw(index)) * 3.0 - 1.5);
    p.field2 = static_cast<float>(unit(seeder.draw(index)) * 0.4 - 1.5);
    p.field3 = static_cast<float>(seeder.draw(index) * 4.0 / 32767.0 + 0.3);
    p.field4 = 0.0f;
    p.field5 = static_cast<float>(unit(seeder.draw(index)) * 0.15 + 0.3);
    return p;
}

}  // namespace

MainScene::MainScene() : PlayerScene(kMainScene) {
    active = false;
    quitting = false;
    // The clock starts here, once everything is loaded.
    ParticleSeeder seeder(static_cast<std::uint32_t>(static_cast<std::int32_t>(FrameTimer::instance()->elapsed)));
    for (std::uint32_t i = 0; i < kParticleCount; ++i) particles.push_back(makeParticle(seeder, i));
    // The equalizer is switched on each time a MainScene is built; after that, E toggles it.
    playlist.equalizerOn = true;
    equalizerLevels = {};
}

void MainScene::update() {
    PlayerControls::fadeStep(*this);
    PlayerControls::advanceIfEnded(*this);
    picture(-1.0f, -1.0f, 2.0f, 2.0f, {0.0f, 0.0f, 0.7979f, 0.3105f}, alpha, 1.0f);
    PlayerControls::handlePlayerKeys(*this);
    if (InputState::instance()->keyReleased('E')) playlist.equalizerOn = !playlist.equalizerOn;
    drawPictures();
    transportButtons();
    picture(0.667f, -0.4423f, 0.0474f, 0.135f, {0.5712890625f, 0.744140625f, 0.587890625f, 0.7620187f}, alpha, 0.59f);
    drawVolumeBars();
    runMarquee();
    // equalizerStep runs only while a track plays and the equalizer is on; otherwise
    // equalizerLevels keeps whatever it last held.
    if (playlist.playing && playlist.equalizerOn) equalizerStep(equalizerLevels, alpha);
    menuButtons();
    driftParticles();
    // The close button and an Escape release both go through quitTest instead of ending the
    // program here.
    if (windowButtons() || InputState::instance()->keyReleased(VK_ESCAPE)) PlayerControls::quitTest(*this);
}

void MainScene::drawPictures() {
    picture(-0.635f, 0.3f, 1.6f, 0.6f, {0.0f, 0.3906f, 0.6152f, 0.4746f}, alpha, 1.0f);
    picture(0.264f, -0.904f, 0.7f, 1.4f, {0.0f, 0.7129f, 0.2588f, 0.9179f}, alpha, 0.61f);
}

void MainScene::transportButtons() {
    if (button(kStop, alpha)) PlayerControls::stop();
    if (button(kPlay, alpha)) PlayerControls::play();
    if (button(kPause, alpha)) PlayerControls::togglePause();
    if (button(kPrevious, alpha)) PlayerControls::previousTrack();
    if (button(kNext, alpha)) PlayerControls::nextTrack();
}

void MainScene::drawVolumeBars() {
    // Draws one bar per volume step, each 0.015 to the right of the one before it. A step of 3
    // gives bars at x 0.276, 0.291 and 0.306, and a step of 0 or less draws none.
    for (std::int32_t i = 0; i < playlist.volumeStep; ++i)
        picture(0.276f + 0.015f * static_cast<float>(i), -0.875f, 0.013f, 0.09f, {0.0332f, 0.9863f, 0.03809f, 1.0f},
                alpha, 0.6f);
}

void MainScene::runMarquee() {
    const InputState* input = InputState::instance();
    const float delta = FrameTimer::instance()->delta;
    // The speed is a single playlist value shared by all tracks, changed by 0.2 per second while a
    // key is held.
    if (input->keyHeld(VK_ADD)) playlist.titleScrollSpeed += kMarqueeSpeedPerSecond * delta;
    if (input->keyHeld(VK_SUBTRACT)) playlist.titleScrollSpeed -= kMarqueeSpeedPerSecond * delta;

    const std::int32_t track = playlist.currentTrack;
    // Each track keeps its own offset, so a title resumes where it was left when its track comes
    // back.
    float& offset = playlist.titleOffsets[track];
    // With a speed of 0.2 and a delta of 0.02 s, the offset grows by 0.004 this frame.
    offset += delta * playlist.titleScrollSpeed;
    picture(-0.464f, -0.57f, 0.73f, 0.25f, {0.0f, 0.3145f, 0.32f, 0.3496f}, alpha, 1.0f);
    drawTextScrolled(playlist.trackTitles[track], -0.435f, -0.495f, 0.03f, 0.7f, offset, {1.0f, 1.0f, 1.0f, alpha});
    // Once the whole title has passed the left edge it comes back in from the right.
    if (playlist.titleWidths[track] < offset) offset = kMarqueeRestart;
    picture(-0.464f, -0.57f, 0.73f, 0.25f, {0.68f, 0.3145f, 1.0f, 0.3496f}, alpha, 0.85f);
}

void MainScene::menuButtons() {
    if (button(kInfo, alpha)) SceneManager::instance()->requestScene(kInfoScene);
    if (button(kAbout, alpha)) SceneManager::instance()->requestScene(kAboutScene);
    if (button(kExit, alpha)) PlayerControls::quitTest(*this);
    if (button(kVolumeUp, alpha)) PlayerControls::volumeUp();
    if (button(kVolumeDown, alpha)) PlayerControls::volumeDown();
}

void MainScene::driftParticles() {
    const float delta = FrameTimer::instance()->delta;
    const float aspect = screenAspect();
    for (Particle& p : particles) {
        float& x = p.field1;
        const float size = p.field5;
        // With field3 = 2.0 and a delta of 0.02 s, x grows by 0.0004 this frame.
        x += p.field3 * delta * 0.01f;
        picture(x, p.field2, size, size * aspect, {0.875f, 0.875f, 0.99f, 0.99f}, alpha, 0.1f);
        // Once x is more than one size past the right edge, the particle restarts one size to the
        // left of the left edge.
        if (x - size > 1.0f) x = -1.0f - size;
    }
}

// Returns true when the close button was clicked.
bool MainScene::windowButtons() {
    // Minimising acts on the window handle right away, while a close click is only reported back
    // to update.
    if (button(kMinimise, alpha)) ShowWindow(Window::instance()->windowHandle, SW_MINIMIZE);
    return button(kClose, alpha);
}
