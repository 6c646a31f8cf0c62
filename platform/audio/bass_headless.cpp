/*
 * Lets a caller set what the BASS calls report and where they fail: the version, an init failure,
 * load failures for all paths or by path fragment, output failure, and a WAV capture of the
 * output. reset undoes all of these.
 */
#include "platform/bass_headless.h"

#include "platform/audio/engine.h"
#include "platform/audio/faults.h"
#include "platform/audio/virtual_output.h"

namespace bass_headless {

void reportVersion(DWORD version) { audio::faults().reportedVersion = version; }

void failInit(bool fail) { audio::faults().failInit = fail; }

void failAllLoads() { audio::faults().failAllLoads = true; }

void failLoadsMatching(const std::string& pathFragment) {
    audio::faults().failingPathFragments.push_back(pathFragment);
}

bool startWavCapture(const std::string& path) { return audio::virtualWorld().capture.start(path); }

bool stopWavCapture() { return audio::virtualWorld().capture.stop(); }

void failOutput() { audio::virtualWorld().outputFailed = true; }

// The engine is shut down first, which frees every channel, before the volume, faults, capture and
// output flag are restored.
void reset() {
    audio::Engine::instance().shutdown();
    audio::Engine::instance().resetVolume();
    audio::faults() = audio::Faults{};
    audio::VirtualWorld& world = audio::virtualWorld();
    world.capture.stop();
    world.outputFailed = false;
}

}  // namespace bass_headless
