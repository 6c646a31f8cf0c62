/*
 * Maps keys and screen events onto BASS playback of the shared playlist's current track. The
 * transport methods keep playlist.playing in step with the channel, and advanceIfEnded uses that
 * flag to tell a track that ran out from one the user stopped. Quitting takes two steps: beginQuit
 * saves the volume and starts the screen's fade-out, then fadeStep lowers the music with the
 * picture each frame and, once the fade ends, stops the channel and restores the saved volume.
 */
#include "disk/player_controls.h"

#include "app/input_state.h"
#include "app/scene_manager.h"
#include "disk/playlist.h"
#include "platform/bass.h"
#include "platform/win32.h"

#include <algorithm>

namespace {

constexpr DWORD kStopSettleMs = 10;

DWORD currentChannel() { return playlist.trackHandles[playlist.currentTrack]; }

void selectTrack(std::int32_t step) {
    // Adding trackCount keeps the sum non-negative for step -1: with 5 tracks, track 0 goes to (0
    // + 5 - 1) % 5 = 4. trackCount must not be 0.
    playlist.currentTrack = (playlist.currentTrack + playlist.trackCount + step) % playlist.trackCount;
}

// The music follows the picture down; it never rises, since the volume is read back each frame.
void fadeMusic(const PlayerScene& screen) {
    const DWORD volume = BASS_GetVolume();
    // Alpha 0.4 gives 40; a user volume already below that is kept.
    const auto faded = static_cast<DWORD>(screen.alpha * 100.0f);
    BASS_SetVolume(std::min(volume, faded));
}

}  // namespace

void PlayerControls::fadeStep(PlayerScene& screen) {
    // Read before fade(), so this frame's starting state decides whatever fade() changes.
    const bool fadingOut = screen.fadingOut;
    const bool fadeEnded = screen.fade();
    if (!fadingOut || !screen.quitting) return;
    fadeMusic(screen);
    if (fadeEnded) {
        BASS_ChannelStop(currentChannel());
        Sleep(kStopSettleMs);
        BASS_SetVolume(static_cast<DWORD>(screen.savedVolume));
    }
}

void PlayerControls::advanceIfEnded(PlayerScene& screen) {
    if (screen.quitting && !screen.active) return;
    // stop() and a pause both clear playing first, so only a channel that stopped by itself
    // advances.
    if (BASS_ChannelIsActive(currentChannel()) != BASS_ACTIVE_STOPPED || !playlist.playing) return;
    BASS_ChannelStop(currentChannel());
    selectTrack(+1);
    BASS_ChannelPlay(currentChannel(), TRUE);
}

void PlayerControls::handlePlayerKeys(const PlayerScene& screen) {
    SceneManager* scenes = SceneManager::instance();
    // Only the current screen acts, so the screens that share these controls do not all react to
    // one key release.
    if (scenes->currentScene != screen.index) return;
    const InputState* input = InputState::instance();
    if (input->keyReleased(VK_RETURN)) togglePlayStop();
    if (input->keyReleased('P')) togglePause();
    if (input->keyReleased(VK_LEFT)) previousTrack();
    if (input->keyReleased(VK_RIGHT)) nextTrack();
    if (input->keyReleased('A')) scenes->requestScene(kAboutScene);
    if (input->keyReleased('I')) scenes->requestScene(kInfoScene);
}

void PlayerControls::togglePlayStop() {
    if (playlist.playing) {
        stop();
    } else {
        play();
    }
}

void PlayerControls::togglePause() {
    if (playlist.playing) {
        BASS_ChannelPause(currentChannel());
        playlist.playing = false;
    } else {
        play();
    }
}

void PlayerControls::play() {
    // FALSE continues from the current position, which resumes a pause; after stop() that position
    // is 0.
    BASS_ChannelPlay(currentChannel(), FALSE);
    playlist.playing = true;
}

void PlayerControls::stop() {
    BASS_ChannelStop(currentChannel());
    BASS_ChannelSetPosition(currentChannel(), 0);
    playlist.playing = false;
}

void PlayerControls::previousTrack() {
    BASS_ChannelStop(currentChannel());
    selectTrack(-1);
    if (playlist.playing) BASS_ChannelPlay(currentChannel(), TRUE);
}

void PlayerControls::nextTrack() {
    BASS_ChannelStop(currentChannel());
    selectTrack(+1);
    if (playlist.playing) BASS_ChannelPlay(currentChannel(), TRUE);
}

void PlayerControls::volumeUp() {
    playlist.volumeStep = std::min(playlist.volumeStep + 1, 10);
    BASS_SetVolume(static_cast<DWORD>(playlist.volumeStep * 10));
}

void PlayerControls::volumeDown() {
    playlist.volumeStep = std::max(playlist.volumeStep - 1, 0);
    BASS_SetVolume(static_cast<DWORD>(playlist.volumeStep * 10));
}

void PlayerControls::beginQuit(PlayerScene& screen) {
    screen.leave();
    screen.quitting = true;
    const DWORD volume = BASS_GetVolume();
    // A failed read, -1 as a DWORD, saves 100; larger values are clamped, so 250 also saves 100.
    screen.savedVolume =
        volume == static_cast<DWORD>(-1) ? 100 : static_cast<std::int32_t>(std::min<DWORD>(volume, 100));
}

void PlayerControls::quitTest(PlayerScene& screen) {
    // Not restarting a quit that is under way keeps savedVolume from being overwritten with an
    // already faded level.
    if (!screen.quitting) beginQuit(screen);
}

void PlayerControls::quitOnEscape(PlayerScene& screen) {
    if (InputState::instance()->keyReleased(VK_ESCAPE)) quitTest(screen);
}
