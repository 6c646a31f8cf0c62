// Files of more than two channels, heard on two: each channel lands where its
// position says, in the order the file's format fixes or its own map names.
#include "tests/audio/audio_fixture.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace audio_test {
namespace {

constexpr double kAmplitude = 0.5;
constexpr double kMinus3dB = 0.70710678;

// A 1 kHz tone in one channel of a six-channel file, the others silent.
std::string writeOneChannelTone(const std::filesystem::path& path, int format, int soundingChannel) {
    constexpr int kChannels = 6;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = kChannels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (!file) return path.string();
    const std::size_t frames = kRate / 2;
    std::vector<float> samples(frames * kChannels, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i * kChannels + soundingChannel] =
            static_cast<float>(kAmplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * i / kRate));
    }
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
    return path.string();
}

struct ChannelCase {
    const char* name;
    int format;
    int soundingChannel;
    double leftGain;
    double rightGain;
};

using Multichannel = AudioTest;

TEST_F(Multichannel, EachChannelIsHeardWhereItsPositionSays) {
    constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    constexpr int kWavWithMask = SF_FORMAT_WAVEX | SF_FORMAT_PCM_16;
    constexpr int kFlac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    constexpr int kVorbis = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    const ChannelCase cases[] = {
        // WAV and FLAC order: FL FR FC LFE BL BR; Vorbis: FL FC FR BL BR LFE.
        {"centre of a plain WAV", kWav, 2, kMinus3dB, kMinus3dB},
        {"centre of a WAV with a channel mask", kWavWithMask, 2, kMinus3dB, kMinus3dB},
        {"centre of a FLAC", kFlac, 2, kMinus3dB, kMinus3dB},
        {"centre of an Ogg Vorbis", kVorbis, 1, kMinus3dB, kMinus3dB},
        {"front left of a WAV", kWav, 0, 1.0, 0.0},
        {"front right of an Ogg Vorbis", kVorbis, 2, 0.0, 1.0},
        {"back right of a WAV", kWav, 5, 0.0, kMinus3dB},
        {"back left of an Ogg Vorbis", kVorbis, 3, kMinus3dB, 0.0},
        {"low-frequency channel of a WAV", kWav, 3, 0.0, 0.0},
    };
    const double sineRms = kAmplitude / std::numbers::sqrt2;
    int index = 0;
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            writeOneChannelTone(folder_ / ("six" + std::to_string(index++)), c.format, c.soundingChannel);
        const HSTREAM handle = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_FLOAT);
        ASSERT_NE(handle, 0u);
        ASSERT_TRUE(BASS_ChannelPlay(handle, FALSE));
        const std::vector<float> heard = listen(300);
        BASS_ChannelStop(handle);
        // Vorbis is lossy; the others are exact but for 16-bit rounding.
        const double tolerance = c.format == kVorbis ? 0.05 * sineRms : 0.005 * sineRms;
        EXPECT_NEAR(rms(channelOf(heard, 0)), c.leftGain * sineRms, tolerance);
        EXPECT_NEAR(rms(channelOf(heard, 1)), c.rightGain * sineRms, tolerance);
    }
}

// Every channel at full scale adds up to more than full scale on each side.
TEST_F(Multichannel, LoudSurroundIsClippedToFullScale) {
    const std::string path = writeTone("loud.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, kRate, 6, 250.0, 0.3, 1.0);
    const HSTREAM handle = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_FLOAT);
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(BASS_ChannelPlay(handle, FALSE));
    const std::vector<float> heard = listen(200);
    float peak = 0.0f;
    for (const float sample : heard) peak = std::max(peak, std::abs(sample));
    EXPECT_FLOAT_EQ(peak, 1.0f);
}

}  // namespace
}  // namespace audio_test
