// Faults injected into the running disk through the headless backends: a lost
// device, resets and buffer creations that fail, failing locks, an audio output
// that dies, a streamed file cut short while it plays. The disk must keep
// running, recover, and keep the user's track, volume and screen.
#include "app/scene_manager.h"
#include "disk/playlist.h"
#include "platform/bass.h"
#include "platform/bass_headless.h"
#include "platform/headless.h"
#include "platform/soft_device.h"
#include "tests/support/capture_run.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Windows virtual-key codes for Escape and the right arrow.
constexpr WPARAM kEscape = 0x1B;
constexpr WPARAM kRight = 0x27;
// The fault comes at 3 s, after the last tap (right arrow at 2500 ms, released at 2600 ms). The
// run ends at 6 s, which leaves three seconds to recover.
constexpr DWORD kFaultAt = 3000;
constexpr DWORD kRunMs = 6000;

// Snapshot compared before and after a fault. The defaulted == compares every field, the master
// volume included.
struct PlayerState {
    std::int32_t track;
    std::int32_t volumeStep;
    std::uint32_t scene;
    bool playing;
    DWORD masterVolume;
    bool operator==(const PlayerState&) const = default;
};

// Read from the program's globals on every frame, so the snapshot reflects whatever the disk holds
// at that moment.
PlayerState playerState() {
    return {playlist.currentTrack, playlist.volumeStep, SceneManager::instance()->currentScene, playlist.playing,
            BASS_GetVolume()};
}

// Lets gtest print both sides of a failed PlayerState comparison.
void PrintTo(const PlayerState& s, std::ostream* out) {
    *out << "track " << s.track << ", volume step " << s.volumeStep << ", screen " << s.scene
         << (s.playing ? ", playing" : ", not playing") << ", master volume " << s.masterVolume;
}

// The real disk in the headless world, with actions run at the first frame at
// or after their time. Input skips the logo and the intro and selects track 1,
// so that the state a fault must not lose differs from the start.
class FaultedDisk {
public:
    enum class Input { toSecondTrack, toMainScreen };
    // Changes the process's working directory to the disk root and resets the headless window, the
    // graphics device and the audio stubs, so that no state from a previous test carries over.
    // Each tap is a key press followed by its release 100 ms later.
    explicit FaultedDisk(const fs::path& root, Input input = Input::toSecondTrack) {
        fs::current_path(root);
        headless::reset();
        softgfx::reset();
        softgfx::setLogPerFrame(true);
        softgfx::setRasterizing(false);
        bass_headless::reset();
        softgfx::setPresentListener([this](HRESULT result) { onPresent(result); });
        std::vector<std::pair<DWORD, WPARAM>> taps = {{200, kEscape}, {1300, kEscape}};
        if (input == Input::toSecondTrack) taps.push_back({2500, kRight});
        for (auto [at, key] : taps) {
            headless::scheduleKey(at, key, true);
            headless::scheduleKey(at + 100, key, false);
        }
    }
    // The listener and the observer both capture this, so they are cleared before the object goes
    // away.
    ~FaultedDisk() {
        softgfx::setPresentListener({});
        SceneManager::instance()->frameObserver = nullptr;
    }

    // Actions run in order of registration once their time has come, each at most once.
    void at(DWORD ms, std::function<void()> action) { actions.push_back({ms, std::move(action), false}); }

    void run() {
        headless::setTimeLimit(kRunMs);
        SceneManager* manager = SceneManager::instance();
        // Runs once per frame. faultAt is set once, to the frame time at which the first action
        // ran. stateBeforeFault keeps overwriting until 3000 ms, so it holds the last frame before
        // the fault. The end values are also overwritten every frame, so the last frame's values
        // remain.
        manager->frameObserver = [this] {
            for (Action& action : actions) {
                if (action.done || headless::sinceStart() < action.at) continue;
                action.done = true;
                action.run();
                if (!faultAt) faultAt = headless::sinceStart();
            }
            if (headless::sinceStart() < kFaultAt) stateBeforeFault = playerState();
            lastFrameQuads = 0;
            for (const softgfx::Record& call : softgfx::callsOf(softgfx::Op::DrawIndexedPrimitive))
                lastFrameQuads += call.primitiveCount / 2;
            stateAtEnd = playerState();
            activityAtEnd = BASS_ChannelIsActive(playlist.trackHandles[playlist.currentTrack]);
        };
        manager->run();
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : headless::messageBoxes()) texts.push_back(box.text);
        return texts;
    }

    PlayerState stateBeforeFault{};
    PlayerState stateAtEnd{};
    std::uint32_t lastFrameQuads = 0;
    DWORD activityAtEnd = BASS_ACTIVE_STOPPED;  // of the current track's channel
    unsigned presentsAfterFault = 0;
    std::optional<DWORD> faultAt;
    std::optional<DWORD> firstPresentAfterFault;

private:
    struct Action {
        DWORD at;
        std::function<void()> run;
        bool done;
    };
    // Failed presents and presents before any action ran are not counted. The first successful
    // present after the fault gives the recovery time.
    void onPresent(HRESULT result) {
        const DWORD now = headless::sinceStart();
        if (FAILED(result) || !faultAt) return;
        ++presentsAfterFault;
        if (!firstPresentAfterFault) firstPresentAfterFault = now;
    }
    std::vector<Action> actions;
};

struct DeviceFault {
    const char* name;
    std::function<void()> inject;
    std::vector<std::string> messages;
    DWORD leastRecoveryMs;  // the program waits 100 ms between tries of a lost device
};

void PrintTo(const DeviceFault& fault, std::ostream* out) { *out << fault.name; }

const std::string kNoVertexBuffer = "Failed to create a vertex buffer";
const std::string kNoIndexBuffer = "Failed to create a 16bit index buffer";

class DeviceFaults : public testing::TestWithParam<DeviceFault> {};

// timedOut shows that the run lasted the full time limit instead of quitting. The track and scene
// checks on stateBeforeFault show that the input took effect, so keeping the state proves more
// than keeping the defaults.
TEST_P(DeviceFaults, TheDiskRecoversAndKeepsItsState) {
    FaultedDisk disk(shippedDiskRoot());
    disk.at(kFaultAt, GetParam().inject);
    disk.run();

    EXPECT_TRUE(headless::timedOut());
    EXPECT_EQ(disk.messages(), GetParam().messages);
    EXPECT_FALSE(softgfx::deviceLost());
    EXPECT_EQ(disk.stateBeforeFault.track, 1) << "the input did not reach the main screen's next track";
    EXPECT_EQ(disk.stateBeforeFault.scene, kMainScene);
    EXPECT_EQ(disk.stateAtEnd, disk.stateBeforeFault);
    ASSERT_TRUE(disk.firstPresentAfterFault.has_value());
    // Recovery cannot come sooner than the case allows, for example 10 lost tests at 100 ms apart
    // is at least 1000 ms.
    EXPECT_GE(*disk.firstPresentAfterFault, *disk.faultAt + GetParam().leastRecoveryMs);
    // Drawing goes on: most of the remaining three seconds' frames are shown, the last one with its quads.
    EXPECT_GT(disk.presentsAfterFault, 100u);
    EXPECT_GT(disk.lastFrameQuads, 100u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceFaults,
    testing::Values(DeviceFault{"LostForTenTestsThenReset", [] { softgfx::loseDevice(10); }, {}, 1000},
                    DeviceFault{"PresentFailsOnce", [] { softgfx::failNext(softgfx::Fault::Present); }, {}, 0},
                    DeviceFault{"ResetFailsFourTimes",
                                [] {
                                    // Four failed resets, with 100 ms between tries, delay the
                                    // first good present by at least 400 ms.
                                    softgfx::loseDevice();
                                    softgfx::failNext(softgfx::Fault::Reset, 4);
                                },
                                {},
                                400},
                    DeviceFault{"VertexBuffersRefusedForThreeFrames",
                                [] {
                                    softgfx::loseDevice();
                                    // Each refused creation shows one message, so three refusals
                                    // give three messages.
                                    softgfx::failNext(softgfx::Fault::CreateVertexBuffer, 3);
                                },
                                {kNoVertexBuffer, kNoVertexBuffer, kNoVertexBuffer},
                                0},
                    DeviceFault{"IndexBuffersRefusedForTwoFrames",
                                [] {
                                    softgfx::loseDevice();
                                    softgfx::failNext(softgfx::Fault::CreateIndexBuffer, 2);
                                },
                                {kNoIndexBuffer, kNoIndexBuffer},
                                0},
                    // After a reset the first lock is the new index buffer's, then the vertices'.
                    DeviceFault{"IndexAndVertexLocksFailAfterAReset",
                                [] {
                                    softgfx::loseDevice();
                                    softgfx::failNext(softgfx::Fault::Lock, 2);
                                },
                                {},
                                0},
                    DeviceFault{
                        "VertexLocksFailForThreeFrames", [] { softgfx::failNext(softgfx::Fault::Lock, 3); }, {}, 0},
                    DeviceFault{"DrawCallFailsOnce",
                                [] { softgfx::failNext(softgfx::Fault::DrawIndexedPrimitive); },
                                {"Failed to render graphical user interface"},
                                0}),
    [](const testing::TestParamInfo<DeviceFault>& param) { return param.param.name; });

// Peak level of the captured sound between two times, in full scale.
float peakBetween(const fs::path& wav, DWORD fromMs, DWORD toMs) {
    // Reads the whole capture as interleaved floats. The sample index assumes 44100 Hz stereo: at
    // 3100 ms it is 3100 * 44100 / 1000 * 2 = 273420. A file that cannot be opened gives -1, which
    // fails both level checks in the audio test.
    SF_INFO info{};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    if (!file) return -1.0f;
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    const auto first = static_cast<std::size_t>(fromMs * 44100ull / 1000 * 2);
    // The end index is clamped to the samples actually captured.
    const auto last = std::min(samples.size(), static_cast<std::size_t>(toMs * 44100ull / 1000 * 2));
    float peak = 0.0f;
    for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// Sound is heard between 1 s and just before the fault, and the capture is exactly silent from 100
// ms after it. The channel still reports itself active, and the state and drawing carry on without
// any message.
TEST(AudioFaults, AnOutputThatFailsMidRunLeavesTheDiskPlayingSilently) {
    TemporaryFolder scratch;
    const fs::path wav = scratch.path() / "heard.wav";
    FaultedDisk disk(shippedDiskRoot());
    ASSERT_TRUE(bass_headless::startWavCapture(wav.string()));
    disk.at(kFaultAt, [] { bass_headless::failOutput(); });
    disk.run();
    bass_headless::stopWavCapture();

    EXPECT_TRUE(headless::timedOut());
    EXPECT_TRUE(disk.messages().empty());
    EXPECT_EQ(disk.stateAtEnd, disk.stateBeforeFault);
    EXPECT_NE(disk.activityAtEnd, BASS_ACTIVE_STOPPED);
    EXPECT_GT(peakBetween(wav, 1000, kFaultAt - 100), 0.01f);
    EXPECT_EQ(peakBetween(wav, kFaultAt + 100, kRunMs), 0.0f);
    EXPECT_GT(disk.presentsAfterFault, 100u);
}

// A stream reads its file while it plays. Cut short under it (removing it
// would not do: an open file stays readable), the channel ends and the disk
// moves on to the next track.
TEST(AudioFaults, AStreamWhoseFileIsCutShortWhilePlayingEndsAndTheDiskMovesOn) {
    TemporaryFolder folder;
    const fs::path music = shippedDiskRoot() / "data" / "music";
    // A two-track disk whose first track is the stream. With toMainScreen no right arrow is
    // pressed, so track 0 is playing when its file is cut.
    makeDisk(folder.path(), "2\nstream\nnight_ferry.ogg\nNight Ferry\nmod\npaper_robots.mod\nPaper Robots\n",
             {{"night_ferry.ogg", readFile(music / "night_ferry.ogg")},
              {"paper_robots.mod", readFile(music / "paper_robots.mod")}});
    FaultedDisk disk(folder.path(), FaultedDisk::Input::toMainScreen);
    std::int32_t trackWhenCut = -1;
    disk.at(kFaultAt, [&] {
        trackWhenCut = playlist.currentTrack;
        // The file is cut to zero bytes while the stream holds it open. The disk must move to
        // track 1, still playing, with no message.
        fs::resize_file(folder.path() / "data" / "music" / "night_ferry.ogg", 0);
    });
    disk.run();

    EXPECT_TRUE(headless::timedOut());
    EXPECT_TRUE(disk.messages().empty());
    EXPECT_EQ(trackWhenCut, 0);
    EXPECT_EQ(disk.stateAtEnd.track, 1);
    EXPECT_TRUE(disk.stateAtEnd.playing);
    EXPECT_EQ(disk.stateAtEnd.scene, kMainScene);
    EXPECT_NE(disk.activityAtEnd, BASS_ACTIVE_STOPPED);
}

}  // namespace
