// Stream tracks hold an open file and a decoder only while they play, so a disk
// may list far more of them than a process may have files open.
#include "tests/audio/audio_fixture.h"

#include <sndfile.h>
#include <sys/resource.h>

#include <vector>

namespace audio_test {
namespace {

std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Lowers the soft limit of open files for the test's span.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t limit) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

HSTREAM loadStream(const std::string& path) {
    return BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_FLOAT);
}

using StreamTracks = AudioTest;

TEST_F(StreamTracks, TwoThousandTracksLoadUnderALowOpenFileLimitAndPlayInTurn) {
    // Another rate than the mix's, so that each playing track needs a resampler too.
    const std::string tone = writeTone("tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2, 440.0, 1.0);
    const OpenFileLimit limit(64);
    const std::size_t before = openDescriptors();

    std::vector<HSTREAM> tracks;
    for (int i = 0; i < 2000; ++i) tracks.push_back(loadStream(tone));
    for (const HSTREAM track : tracks) ASSERT_NE(track, 0u);
    EXPECT_EQ(openDescriptors(), before) << "a loaded track holds no file";

    // As the player moves on: stop the current track, start the next from its beginning.
    const int played[] = {0, 1, 1999, 1000};
    HSTREAM current = 0;
    for (const int index : played) {
        SCOPED_TRACE("track " + std::to_string(index));
        BASS_ChannelStop(current);
        current = tracks[static_cast<std::size_t>(index)];
        ASSERT_TRUE(BASS_ChannelPlay(current, TRUE));
        EXPECT_GT(rms(channelOf(listen(100), 0)), 0.1);
        EXPECT_EQ(openDescriptors(), before + 1) << "only the playing track holds its file";
    }
    BASS_ChannelPause(current);
    EXPECT_EQ(openDescriptors(), before + 1) << "a paused track keeps its place in the open file";
    BASS_ChannelStop(current);
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(StreamTracks, AStoppedTrackPlaysOnFromWhereItStopped) {
    // Silent for its first half, so that what is heard tells the position in the file.
    const std::string path = (folder_ / "sweep.wav").string();
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> samples(static_cast<std::size_t>(kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = i < samples.size() / 2 ? 0.0f : 0.5f;
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);

    const HSTREAM track = loadStream(path);
    ASSERT_TRUE(BASS_ChannelPlay(track, FALSE));
    EXPECT_EQ(rms(listen(300)), 0.0) << "the silent first half";
    BASS_ChannelStop(track);
    ASSERT_TRUE(BASS_ChannelPlay(track, FALSE));
    const std::vector<float> resumed = listen(400);
    EXPECT_GT(rms(resumed), 0.0) << "the second half is reached without starting over";
}

TEST_F(StreamTracks, AFileGoneSinceTheLoadDoesNotPlay) {
    const std::string tone = writeTone("gone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 2, 440.0, 0.5);
    const HSTREAM track = loadStream(tone);
    ASSERT_NE(track, 0u);
    std::filesystem::remove(tone);
    EXPECT_FALSE(BASS_ChannelPlay(track, TRUE));
    EXPECT_EQ(BASS_ChannelIsActive(track), BASS_ACTIVE_STOPPED);
    EXPECT_TRUE(BASS_MusicFree(track));
}

}  // namespace
}  // namespace audio_test
