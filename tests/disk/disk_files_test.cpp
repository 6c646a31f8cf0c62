// Disks as their authors make them: names written the Windows way, streams of
// more than two channels, and far more stream tracks than a process may hold
// files open.
#include "tests/disk/sound_fixture.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <cmath>
#include <numbers>

namespace {

// The left and right of a captured WAV, each as RMS over [fromMs, toMs).
std::pair<double, double> sideLevels(const std::filesystem::path& wav, double fromMs, double toMs) {
    SF_INFO info{};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    if (!file || info.channels != 2) return {0.0, 0.0};
    std::vector<float> stereo(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_float(file, stereo.data(), info.frames);
    sf_close(file);
    const auto from = static_cast<std::size_t>(fromMs * info.samplerate / 1000.0);
    const auto to = std::min(static_cast<std::size_t>(toMs * info.samplerate / 1000.0), stereo.size() / 2);
    double left = 0.0, right = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        left += stereo[2 * i] * stereo[2 * i];
        right += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    const double frames = to > from ? static_cast<double>(to - from) : 1.0;
    return {std::sqrt(left / frames), std::sqrt(right / frames)};
}

// A six-channel WAV with a tone in the centre channel (the third) alone.
void writeCentreOnlyTone(const std::filesystem::path& path, double seconds) {
    constexpr int kRate = 44100, kChannels = 6, kCentre = 2;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(frames * kChannels, 0.0f);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i * kChannels + kCentre] =
            static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
}

TEST(DiskFiles, NamesWithTrailingBlanksOrAnotherCaseLoadWithoutAMessage) {
    TemporaryFolder folder;
    makeDisk(folder.path(), "3\nstream\ntone.wav \nBlank\nstream\nTONE.WAV. \nCase and dot\nmod\nnone.xm \nMissing\n");
    writeTone(folder.path() / "data" / "music" / "tone.wav", 440.0, 1.0);
    CaptureRun run{folder.path()};
    run.seconds = 0.5;
    const CaptureResult result = runCapture(run);
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_EQ(result.messages(), std::vector<std::string>{"Failed to load music file. Sorry."})
        << "only the file that does not exist";
    const auto handles = trackHandles(result);
    ASSERT_EQ(handles.size(), 3u);
    EXPECT_NE(handles[0], "0");
    EXPECT_NE(handles[1], "0");
}

TEST(DiskFiles, ACentreOnlySixChannelStreamIsHeardOnBothSides) {
    TemporaryFolder folder;
    makeDisk(folder.path(), "1\nstream\ncentre.wav\nCentre\n");
    writeCentreOnlyTone(folder.path() / "data" / "music" / "centre.wav", 1.0);
    CaptureRun run{folder.path()};
    run.seconds = 1;
    run.wav = folder.path() / "heard.wav";
    const CaptureResult result = runCapture(run);
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_TRUE(result.messages().empty());
    const auto [left, right] = sideLevels(run.wav, 100, 900);
    // A sine of amplitude 0.5, at -3 dB on each side.
    const double centreAtMinus3dB = 0.5 / std::numbers::sqrt2 * 0.70710678;
    EXPECT_NEAR(left, centreAtMinus3dB, 0.01);
    EXPECT_NEAR(right, centreAtMinus3dB, 0.01);
}

TEST(DiskFiles, TwoThousandStreamTracksLoadAndPlayUnderALowOpenFileLimit) {
    constexpr int kTracks = 2000;
    TemporaryFolder folder;
    std::string config = std::to_string(kTracks) + "\n";
    for (int i = 0; i < kTracks; ++i) config += "stream\ntone.wav\nTrack " + std::to_string(i) + "\n";
    makeDisk(folder.path(), config);
    writeTone(folder.path() / "data" / "music" / "tone.wav", 440.0, 3.0);

    // The limit passes to the capture process, which this one starts.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    CaptureRun run{folder.path()};
    // On the main screen, step back past track 0 to the last track, then on to it again and beyond.
    run.script = skipToMainScreen() + release(2500, "left") + release(3000, "right") + release(3500, "right");
    run.seconds = 4.5;
    run.wav = folder.path() / "heard.wav";
    const CaptureResult result = runCapture(run);
    setrlimit(RLIMIT_NOFILE, &saved);

    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    EXPECT_TRUE(result.messages().empty());
    const auto handles = trackHandles(result);
    ASSERT_EQ(handles.size(), static_cast<std::size_t>(kTracks));
    EXPECT_EQ(std::count(handles.begin(), handles.end(), "0"), 0);
    const auto plays = result.audioCalls("BASS_ChannelPlay");
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(call("BASS_ChannelPlay", plays[1].array("args")), call("BASS_ChannelPlay", {handles.back(), "true"}));
    const Sound sound = readSound(run.wav);
    const double start = soundStart(result);
    for (const TraceEvent& play : plays) EXPECT_GT(sound.rms(play.t - start + 50, play.t - start + 400), 0.1);
}

}  // namespace
