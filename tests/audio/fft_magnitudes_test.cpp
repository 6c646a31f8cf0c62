// The spectrum the equalizer reads: 256 magnitudes of what is heard now.
#include "tests/audio/audio_fixture.h"

#include "platform/headless.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace audio_test {
namespace {

using Bins = std::array<float, 256>;

// Fixture that plays tones from files it writes, one new file for each call.
class Spectrum : public AudioTest {
protected:
    HSTREAM playTone(double hz, double amplitude) {
        // The counter gives each tone its own file name, so several tones in one test do not
        // overwrite each other. Each file holds one second of mono float samples at kRate.
        const std::string path = writeTone("tone" + std::to_string(++tones_) + ".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                                           kRate, 1, hz, 1.0, amplitude);
        const HSTREAM handle = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_FLOAT);
        EXPECT_NE(handle, 0u);
        BASS_ChannelPlay(handle, FALSE);
        return handle;
    }

    int tones_ = 0;
};

TEST_F(Spectrum, SinePeaksAtItsBinWithItsAmplitude) {
    for (const double amplitude : {1.0, 0.5}) {
        SCOPED_TRACE(amplitude);
        const HSTREAM handle = playTone(430.0, amplitude);
        headless::advance(200);
        Bins bins{};
        // FFT512 yields 256 magnitudes, so a successful read returns 256 * 4 = 1024 bytes.
        ASSERT_EQ(BASS_ChannelGetData(handle, bins.data(), BASS_DATA_FFT512), 256u * sizeof(float));
        // The strongest bin must be 5, and bins 3 and 8 must stay below 1 % of the amplitude, so
        // the peak is narrow; its height must follow the amplitude within 5 %.
        EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 5);
        EXPECT_NEAR(bins[5], amplitude, 0.05 * amplitude);
        EXPECT_LT(bins[3], 0.01 * amplitude);
        EXPECT_LT(bins[8], 0.01 * amplitude);
        BASS_MusicFree(handle);
    }
}

TEST_F(Spectrum, ReadsTheChannelBeforeTheMasterVolume) {
    const HSTREAM handle = playTone(430.0, 1.0);
    // The master volume is turned down before anything is heard, yet bin 5 must still read about
    // 1.0.
    BASS_SetVolume(10);
    headless::advance(200);
    Bins bins{};
    BASS_ChannelGetData(handle, bins.data(), BASS_DATA_FFT512);
    EXPECT_NEAR(bins[5], 1.0, 0.05);
}

TEST_F(Spectrum, SilenceReadsAllZeros) {
    // A silent file playing, and a tone paused: both are heard as silence now.
    const HSTREAM silent = playTone(430.0, 0.0);
    // Both tones play for 100 ms, then one is paused for another 100 ms.
    const HSTREAM paused = playTone(430.0, 1.0);
    headless::advance(100);
    BASS_ChannelPause(paused);
    headless::advance(100);
    for (const HSTREAM handle : {silent, paused}) {
        Bins bins;
        // The buffer is prefilled with 7, so a read that leaves the bins untouched cannot pass as
        // zeros.
        bins.fill(7.0f);
        // The read must succeed (not return -1) and must write zeros.
        ASSERT_NE(BASS_ChannelGetData(handle, bins.data(), BASS_DATA_FFT512), static_cast<DWORD>(-1));
        EXPECT_TRUE(std::ranges::all_of(bins, [](float b) { return b == 0.0f; }));
    }
}

TEST_F(Spectrum, FailedReadsLeaveTheBufferUnchanged) {
    // One stream is stopped, one is freed, and one keeps playing so it can be paired with a flag
    // that is not an FFT request.
    const HSTREAM stopped = playTone(430.0, 1.0);
    headless::advance(100);
    BASS_ChannelStop(stopped);
    const HSTREAM freed = playTone(430.0, 1.0);
    BASS_MusicFree(freed);
    const HSTREAM playing = playTone(430.0, 1.0);
    headless::advance(100);

    const struct {
        const char* name;
        DWORD handle;
        DWORD flags;
    } cases[] = {
        {"stopped", stopped, BASS_DATA_FFT512}, {"zero", 0, BASS_DATA_FFT512}, {"unknown", 0xDEAD, BASS_DATA_FFT512},
        {"freed", freed, BASS_DATA_FFT512},     {"not an FFT", playing, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bins bins;
        // Every bin is marked 0.25, so any write by a failed read shows up.
        bins.fill(0.25f);
        // Each failing read returns -1 and leaves the buffer as it was.
        EXPECT_EQ(BASS_ChannelGetData(c.handle, bins.data(), c.flags), static_cast<DWORD>(-1));
        EXPECT_TRUE(std::ranges::all_of(bins, [](float b) { return b == 0.25f; }));
    }
}

// A float file stores its samples as raw bytes; a damaged one can hold values
// that are not samples at all. They must not reach the spectrum or the speakers.
TEST_F(Spectrum, DamagedFloatSamplesAreHeardAsSilenceOrFullScale) {
    // NaN and both infinities must be heard as silence, and huge finite values as full scale of
    // either sign; the check uses the absolute value with 0.01 of slack.
    const struct {
        const char* name;
        float stored;
        float heard;
    } cases[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"+infinity", std::numeric_limits<float>::infinity(), 0.0f},
        {"-infinity", -std::numeric_limits<float>::infinity(), 0.0f},
        {"far above full scale", 1e30f, 1.0f},
        {"far below full scale", -1e30f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder_ / (std::string("damaged") + std::to_string(++tones_) + ".wav")).string();
        // One second of identical damaged samples, written as mono float at kRate.
        SF_INFO info{.frames = 0, .samplerate = kRate, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        const std::vector<float> samples(kRate, c.stored);
        sf_writef_float(file, samples.data(), kRate);
        sf_close(file);

        const HSTREAM handle = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_FLOAT);
        ASSERT_NE(handle, 0u);
        BASS_ChannelPlay(handle, FALSE);
        const std::vector<float> heard = listen(200);
        ASSERT_FALSE(heard.empty());
        // Every sample of the 200 ms capture is checked, on both sides.
        for (const float sample : heard) ASSERT_NEAR(std::fabs(sample), c.heard, 0.01f);

        Bins bins{};
        ASSERT_EQ(BASS_ChannelGetData(handle, bins.data(), BASS_DATA_FFT512), 256u * sizeof(float));
        // The spectrum of damaged input must hold only finite, non-negative magnitudes.
        EXPECT_TRUE(std::ranges::all_of(bins, [](float b) { return std::isfinite(b) && b >= 0.0f; }));
        BASS_MusicFree(handle);
    }
}

}  // namespace
}  // namespace audio_test
