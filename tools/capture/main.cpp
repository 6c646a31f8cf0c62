// velmora-capture: runs the whole disk in the headless world, in virtual time,
// and records what happened: a trace, screenshots and the sound.
#include "app/scene_manager.h"
#include "platform/bass_headless.h"
#include "platform/bass_trace.h"
#include "platform/headless.h"
#include "platform/soft_device.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/input_script.h"
#include "tools/capture/trace_writer.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Exit status 2 marks a usage or setup failure, distinct from 0 for a completed run and 70 for a
// crash.
int fail(const std::string& message) {
    std::fprintf(stderr, "velmora-capture: %s\n", message.c_str());
    return 2;
}

// Writes the message straight to the descriptor instead of through stdio. _exit then skips atexit
// handlers and stream flushing.
void onCrash(int signal) {
    char text[96];
    const int length = std::snprintf(text, sizeof text, "velmora-capture: the program crashed (signal %d)\n", signal);
    if (length > 0) [[maybe_unused]]
        auto written = write(STDERR_FILENO, text, static_cast<std::size_t>(length));
    _exit(70);
}

// Installed just before the scene loop runs, so failures during setup are still reported through
// fail.
void catchCrashes() {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, onCrash);
}

// An empty path means the output was not requested, and it stays empty.
std::string absolute(const std::string& path) { return path.empty() ? path : fs::absolute(path).string(); }

// Binary mode keeps the bytes unchanged; parseScript handles '\r' itself.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// Hands each parsed event to the headless platform, which delivers it at event.at in virtual time.
void schedule(const ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown: headless::scheduleKey(event.at, event.virtualKey, true); break;
        case Kind::KeyUp: headless::scheduleKey(event.at, event.virtualKey, false); break;
        case Kind::Move: headless::scheduleMouseMove(event.at, event.x, event.y); break;
        case Kind::LeftDown: headless::scheduleButton(event.at, WM_LBUTTONDOWN); break;
        case Kind::LeftUp: headless::scheduleButton(event.at, WM_LBUTTONUP); break;
        case Kind::RightDown: headless::scheduleButton(event.at, WM_RBUTTONDOWN); break;
        case Kind::RightUp: headless::scheduleButton(event.at, WM_RBUTTONUP); break;
        case Kind::Close: headless::scheduleClose(event.at); break;
        case Kind::Quit: headless::scheduleQuit(event.at); break;
    }
}

// Writes a scene event whenever the current screen or the set of active screens changes.
class SceneWatcher {
public:
    explicit SceneWatcher(TraceWriter& output) : trace(output) {}
    // Runs once per frame through frameObserver. It collects the indices of scenes that exist and
    // are active, and writes a trace event only when something changed.
    void check() {
        const SceneManager* manager = SceneManager::instance();
        std::vector<std::uint32_t> active;
        for (std::uint32_t i = 0; i < manager->scenes.size(); ++i)
            if (manager->scenes[i] && manager->scenes[i]->active) active.push_back(i);
        if (manager->currentScene == lastCurrent && active == lastActive) return;
        lastCurrent = manager->currentScene;
        lastActive = active;
        trace.scene(headless::sinceStart(), lastCurrent, lastActive);
    }

private:
    TraceWriter& trace;
    // Starts at ~0u, so the first check reports the starting state whenever currentScene differs
    // from ~0u.
    std::uint32_t lastCurrent = ~0u;
    std::vector<std::uint32_t> lastActive;
};

// Takes each shot from the first frame presented at or after its time. Only
// frames that a shot is waiting for are rasterized.
class ShotTaker {
public:
    explicit ShotTaker(std::vector<Shot> shots) : pending(std::move(shots)) {}
    bool wantsNextFrame() const {
        // The frame now being prepared is presented one frame cost from now. For example, a shot
        // at 1000 ms with now at 980 and a cost of 20 is due, so that frame gets rasterized.
        const std::uint32_t presentTime = headless::sinceStart() + headless::frameCost();
        for (const Shot& shot : pending)
            if (shot.at <= presentTime) return true;
        return false;
    }
    // A failed present leaves every shot pending for a later frame. Otherwise each shot whose time
    // has come is written from the same front buffer and then removed, even when writing it fails.
    void onPresent(HRESULT result) {
        if (FAILED(result)) return;
        for (auto shot = pending.begin(); shot != pending.end();) {
            if (shot->at > headless::sinceStart()) {
                ++shot;
                continue;
            }
            std::string error;
            if (!softgfx::writePng(softgfx::frontBuffer(), shot->path, &error))
                std::fprintf(stderr, "velmora-capture: cannot write %s: %s\n", shot->path.c_str(), error.c_str());
            shot = pending.erase(shot);
        }
    }
    // Shots still pending when the run ends never saw a frame presented at or after their time.
    const std::vector<Shot>& missed() const { return pending; }

private:
    std::vector<Shot> pending;
};

// Checked in this order, so a close wins over a timeout that also happened. When none of the three
// applies, the loop ended because no scene was active.
const char* exitReason() {
    if (headless::closeDelivered()) return "close";
    if (headless::timedOut()) return "timeout";
    if (headless::quitDelivered()) return "quit";
    return "no-active-scene";
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = parseCaptureOptions(argc, argv, error);
    // A null result with an empty error means help was requested: usage goes to stdout and the
    // exit status is 0.
    if (!parsed) {
        std::fputs(kCaptureUsage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : fail(error);
    }
    CaptureOptions options = *parsed;

    // The script is read before the working folder changes, so a relative script path resolves
    // against the starting folder.
    std::vector<ScriptEvent> events;
    if (!options.scriptPath.empty()) {
        std::string text;
        if (!readFile(options.scriptPath, text)) return fail("cannot read the script " + options.scriptPath);
        std::optional<ScriptError> scriptError;
        events = parseScript(text, scriptError);
        if (scriptError)
            return fail(options.scriptPath + ":" + std::to_string(scriptError->line) + ": " + scriptError->reason);
    }
    // Output paths are made absolute for the same reason, before current_path moves into the data
    // folder.
    for (Shot& shot : options.shots) shot.path = absolute(shot.path);
    options.wavPath = absolute(options.wavPath);
    options.tracePath = absolute(options.tracePath);

    TraceWriter trace;
    // An empty trace path opens no file, and every trace line is then dropped.
    if (!trace.open(options.tracePath)) return fail("cannot write the trace " + options.tracePath);
    std::error_code changed;
    fs::current_path(options.dataDir, changed);
    if (changed) return fail("cannot enter the data folder " + options.dataDir + ": " + changed.message());

    headless::reset();
    headless::setStartTick(options.startTick);
    headless::setFrameCost(options.frameCost);
    // Converts seconds to whole milliseconds, so 2.5 becomes 2500.
    headless::setTimeLimit(static_cast<DWORD>(options.seconds * 1000.0));
    // Every script event is queued before the run starts.
    for (const ScriptEvent& event : events) schedule(event);

    headless::setMessageBoxListener(
        [&trace](const headless::MessageBoxRecord& box) { trace.message(box.t, box.text, box.caption, box.style); });
    headless::setWindowListener(
        [&trace](const headless::WindowRecord& record) { trace.window(record.t, record.op, record.x, record.y); });
    // The listeners and the audio observer hold trace and shots by reference, so both must outlive
    // the run. The audio observer is cleared after the run, before the exit record is written.
    bass_trace::setObserver([&trace](const bass_trace::Call& call) {
        trace.audio(headless::sinceStart(), call.name, call.args, call.result);
    });

    ShotTaker shots(options.shots);
    softgfx::reset();
    softgfx::setLogPerFrame(true);
    // Frames that no pending shot wants are presented without being rasterized.
    softgfx::setRasterizing([&shots] { return shots.wantsNextFrame(); });
    softgfx::setPresentListener([&shots](HRESULT result) { shots.onPresent(result); });

    // Sound capture starts before the run, so it covers every audio call the run makes.
    if (!options.wavPath.empty() && !bass_headless::startWavCapture(options.wavPath))
        return fail("cannot write the sound " + options.wavPath);

    SceneWatcher watcher(trace);
    SceneManager* manager = SceneManager::instance();
    manager->frameObserver = [&watcher] { watcher.check(); };
    catchCrashes();
    // Returns when the headless loop ends through close, quit, the time limit or no active scene,
    // which exitReason tells apart.
    manager->run();

    // Sound capture stops before the exit record is written to the trace.
    if (!options.wavPath.empty()) bass_headless::stopWavCapture();
    bass_trace::setObserver({});
    trace.exit(headless::sinceStart(), manager->frameCount, exitReason());
    // Missed shots are only reported, and the exit status stays 0.
    for (const Shot& shot : shots.missed())
        std::fprintf(stderr, "velmora-capture: no frame was presented at or after %u ms for %s\n", shot.at,
                     shot.path.c_str());
    return 0;
}
