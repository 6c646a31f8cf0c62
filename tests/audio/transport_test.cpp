// Play, stop, pause, rewind, state and master volume, on a stream whose every
// sample tells where in the file it lies (a ramp), so positions can be read off
// what is heard.
#include "tests/audio/audio_fixture.h"

#include "platform/bass_headless.h"
#include "platform/headless.h"

#include <sndfile.h>

#include <fstream>
#include <functional>

namespace audio_test {
namespace {

// One second of frames at the mix rate, which the trace test shows is 44100.
constexpr int kRampFrames = kRate;  // one second

// Maps frame 0 to -0.9 and climbs 1.8/44100 per frame, so a sample names its frame. For example,
// frame 13230 gives -0.36, and a tolerance of 1e-3 spans about ±24 frames.
float rampAt(int frame) { return -0.9f + 1.8f * static_cast<float>(frame) / kRampFrames; }

class Transport : public AudioTest {
protected:
    // A failed ASSERT stops SetUp, and gtest then skips the test body.
    void SetUp() override {
        AudioTest::SetUp();
        const std::string path = (folder_ / "ramp.wav").string();
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        std::vector<float> ramp(kRampFrames);
        for (int i = 0; i < kRampFrames; ++i) ramp[i] = rampAt(i);
        sf_writef_float(file, ramp.data(), kRampFrames);
        sf_close(file);
        handle_ = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_FLOAT);
        ASSERT_NE(handle_, 0u);
    }

    HSTREAM handle_ = 0;
};

// betweenPlays runs after the first play, and restart is passed to the second BASS_ChannelPlay.
struct ResumeCase {
    const char* name;
    std::function<void(HSTREAM)> betweenPlays;
    BOOL restart;
    int expectedFrame;  // of the file, heard first after the second play
};

TEST_F(Transport, SecondPlayStartsWhereTheTableSays) {
    constexpr int kFirstPlayMs = 300;
    // 300 ms at 44100 Hz is 13230 frames.
    constexpr int kPlayedFrames = kFirstPlayMs * kRate / 1000;
    const ResumeCase cases[] = {
        {"pause resumes", [](HSTREAM h) { BASS_ChannelPause(h); }, FALSE, kPlayedFrames},
        {"stop keeps the position", [](HSTREAM h) { BASS_ChannelStop(h); }, FALSE, kPlayedFrames},
        {"stop and rewind",
         [](HSTREAM h) {
             BASS_ChannelStop(h);
             BASS_ChannelSetPosition(h, 0);
         },
         FALSE, 0},
        {"pause, then restart", [](HSTREAM h) { BASS_ChannelPause(h); }, TRUE, 0},
        {"restart while playing", [](HSTREAM) {}, TRUE, 0},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BASS_ChannelPlay(handle_, TRUE));
        headless::advance(kFirstPlayMs);
        c.betweenPlays(handle_);
        const std::vector<float> gap = listen(200);
        // A channel still playing during the 200 ms gap has moved on by another 200 * 44100 / 1000
        // = 8820 frames, unless the second play restarts it.
        const bool stillPlaying = BASS_ChannelIsActive(handle_) == BASS_ACTIVE_PLAYING;
        if (!stillPlaying) {
            EXPECT_EQ(rms(gap), 0.0) << "a paused or stopped channel is silent";
        }
        const int expected = stillPlaying && !c.restart ? kPlayedFrames + 200 * kRate / 1000 : c.expectedFrame;
        ASSERT_TRUE(BASS_ChannelPlay(handle_, c.restart));
        const std::vector<float> resumed = listen(10);
        EXPECT_NEAR(resumed[0], rampAt(expected), 1e-3f);
        // Each case starts from a stopped channel, and the next case's play restarts it at frame
        // 0.
        BASS_ChannelStop(handle_);
    }
}

TEST_F(Transport, ActivityFollowsTheChannelsLife) {
    EXPECT_EQ(BASS_ChannelIsActive(handle_), BASS_ACTIVE_STOPPED) << "loaded, not started";
    BASS_ChannelPlay(handle_, FALSE);
    EXPECT_EQ(BASS_ChannelIsActive(handle_), BASS_ACTIVE_PLAYING);
    BASS_ChannelPause(handle_);
    EXPECT_EQ(BASS_ChannelIsActive(handle_), BASS_ACTIVE_PAUSED);
    headless::advance(2000);
    EXPECT_EQ(BASS_ChannelIsActive(handle_), BASS_ACTIVE_PAUSED) << "a paused channel never ends";
    BASS_ChannelPlay(handle_, FALSE);
    // 1001 ms is just past the one-second ramp, so the channel must have ended.
    headless::advance(1001);
    EXPECT_EQ(BASS_ChannelIsActive(handle_), BASS_ACTIVE_STOPPED) << "played to its end";
    EXPECT_FALSE(BASS_ChannelPause(handle_)) << "nothing to pause";

    // An ended channel has nothing to play on from, so even without restart it starts over.
    BASS_ChannelPlay(handle_, FALSE);
    EXPECT_NEAR(listen(10)[0], rampAt(0), 1e-3f);
    // BASS_MusicFree also frees this stream handle; after that, the handle reports stopped and
    // refuses to play.
    EXPECT_TRUE(BASS_MusicFree(handle_));
    EXPECT_EQ(BASS_ChannelIsActive(handle_), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_ChannelPlay(handle_, TRUE)) << "a freed handle is gone";
}

TEST_F(Transport, ZeroAndUnknownHandlesFailWithoutEffect) {
    BASS_ChannelPlay(handle_, FALSE);
    // Handle 0 and one 1000 above the real handle must fail on every call without touching the
    // playing channel.
    for (const DWORD bad : {0u, handle_ + 1000u}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BASS_ChannelPlay(bad, TRUE));
        EXPECT_FALSE(BASS_ChannelStop(bad));
        EXPECT_FALSE(BASS_ChannelPause(bad));
        EXPECT_FALSE(BASS_ChannelSetPosition(bad, 0));
        EXPECT_FALSE(BASS_MusicFree(bad));
        EXPECT_EQ(BASS_ChannelIsActive(bad), BASS_ACTIVE_STOPPED);
    }
    EXPECT_EQ(BASS_ChannelIsActive(handle_), BASS_ACTIVE_PLAYING) << "the real channel is untouched";
}

TEST_F(Transport, MasterVolumeScalesTheMixOnly) {
    EXPECT_EQ(BASS_GetVolume(), 100u);
    BASS_ChannelPlay(handle_, TRUE);
    const std::vector<float> full = listen(100);
    // Restarting makes both captures begin at frame 0, so they can be compared sample by sample.
    // The check skips the first 1024 stereo frames, which are 2048 samples, and tests every 97th
    // sample after that.
    BASS_ChannelPlay(handle_, TRUE);
    ASSERT_TRUE(BASS_SetVolume(40));
    const std::vector<float> quieter = listen(100);
    // After the first block, over which a change glides to avoid a click.
    for (std::size_t i = 2 * 1024; i < full.size(); i += 97) EXPECT_NEAR(quieter[i], 0.4f * full[i], 1e-3f) << i;

    // Values above 100 are refused, and the volume stays at 40.
    EXPECT_FALSE(BASS_SetVolume(101));
    EXPECT_EQ(BASS_GetVolume(), 40u) << "a refused volume changes nothing";
    ASSERT_TRUE(BASS_SetVolume(0));
    BASS_ChannelPlay(handle_, TRUE);
    // The 30 ms capture is discarded so the glide to zero has finished before the silence is
    // measured.
    listen(30);
    EXPECT_EQ(rms(listen(100)), 0.0);
}

TEST_F(Transport, VolumeNeedsAnInitialisedLibrary) {
    BASS_Free();
    // With the library freed, GetVolume returns -1 cast to DWORD, and a second Free fails.
    EXPECT_EQ(BASS_GetVolume(), static_cast<DWORD>(-1));
    EXPECT_FALSE(BASS_SetVolume(50));
    EXPECT_FALSE(BASS_Free()) << "already free";
}

}  // namespace
}  // namespace audio_test
