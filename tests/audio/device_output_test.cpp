// The program's outputs, on their own threads (SDL's dummy and disk drivers
// stand in for a device): they pull the mix while the main thread works, hand
// the device each change in the next buffer, and close on silence.
#include "platform/audio/sdl_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace audio_test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kFramesIn50Ms = 44100 / 20;

class CountingMix final : public audio::MixSource {
public:
    void render(std::span<float> stereo) override {
        std::lock_guard lock(mutex_);
        for (float& s : stereo) s = level.load();
        frames_ += stereo.size() / 2;
    }
    std::uint64_t frames() const {
        std::lock_guard lock(mutex_);
        return frames_;
    }

    std::atomic<float> level{0.25f};

private:
    mutable std::mutex mutex_;
    std::uint64_t frames_ = 0;
};

void waitUntilHeard(const audio::Output& output) {
    for (int i = 0; i < 500 && output.heardFrame() == 0; ++i) std::this_thread::sleep_for(2ms);
}

// The left channel of everything SDL's disk driver was handed.
std::vector<float> leftChannelOf(const std::filesystem::path& deviceFile) {
    std::ifstream in(deviceFile, std::ios::binary);
    std::vector<float> stereo;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) stereo.push_back(frame[0]);
    return stereo;
}

class DiskDevice : public ::testing::Test {
protected:
    void SetUp() override {
        deviceFile_ = std::filesystem::temp_directory_path() /
                      ("velmora-device-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", deviceFile_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(deviceFile_);
    }

    std::filesystem::path deviceFile_;
};

TEST(DeviceOutput, OutputsPullTheMixOnTheirThreadsAndStop) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio::SdlDeviceOutput device;
    audio::PacedSilentOutput silent;
    for (audio::Output* output : {static_cast<audio::Output*>(&device), static_cast<audio::Output*>(&silent)}) {
        CountingMix mix;
        ASSERT_TRUE(output->start(mix));
        waitUntilHeard(*output);
        EXPECT_GT(output->heardFrame(), 0u);
        output->stop();
        const std::uint64_t pulled = mix.frames();
        EXPECT_GE(pulled, output->heardFrame()) << "nothing is heard that was not mixed";
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(mix.frames(), pulled) << "a stopped output pulls no more";
    }
}

TEST_F(DiskDevice, AChangeOfTheMixReachesTheDeviceInTheNextBuffer) {
    audio::SdlDeviceOutput device;
    CountingMix mix;
    ASSERT_TRUE(device.start(mix));
    waitUntilHeard(device);
    std::this_thread::sleep_for(100ms);
    // The buffer handed last is the one being heard, so the mix has reached one buffer past it.
    const std::uint64_t mixedAtChange = device.heardFrame() + 1024;
    mix.level.store(0.5f);
    std::this_thread::sleep_for(100ms);
    device.stop();

    const std::vector<float> heard = leftChannelOf(deviceFile_);
    const auto changed = std::find(heard.begin(), heard.end(), 0.5f);
    ASSERT_NE(changed, heard.end()) << "the change never reached the device";
    // One buffer may have been in the making when the level changed; nothing more lies between.
    EXPECT_LE(static_cast<std::uint64_t>(changed - heard.begin()), mixedAtChange + 1024);
}

TEST_F(DiskDevice, ClosingFadesWhatSoundsAndEndsOnSilence) {
    audio::SdlDeviceOutput device;
    CountingMix mix;
    mix.level.store(0.5f);
    ASSERT_TRUE(device.start(mix));
    waitUntilHeard(device);
    std::this_thread::sleep_for(50ms);
    device.stop();

    const std::vector<float> heard = leftChannelOf(deviceFile_);
    ASSERT_GT(heard.size(), kFramesIn50Ms * 2);
    // A device opened paused may be handed silence before the mix starts.
    const auto mixStart = static_cast<std::size_t>(std::find(heard.begin(), heard.end(), 0.5f) - heard.begin());
    ASSERT_LT(mixStart, heard.size()) << "the mix was heard";
    for (std::size_t i = heard.size() - kFramesIn50Ms; i < heard.size(); ++i) {
        ASSERT_LT(std::fabs(heard[i]), 0.001f) << "above -60 dBFS in the last 50 ms, at frame " << i;
    }
    // A fade, not a cut: no step between two samples larger than a buffer-long ramp's.
    float largestStep = 0.0f;
    for (std::size_t i = mixStart + 1; i < heard.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(heard[i] - heard[i - 1]));
    EXPECT_LT(largestStep, 0.01f);
}

// What FirstWorkingOutput says on stderr, by the driver SDL is given.
TEST(DeviceOutput, SaysOnceWhyTheDiskPlaysSilently) {
    struct Case {
        const char* driver;
        bool silent;
    };
    for (const Case& c : {Case{"dummy", false}, Case{"no-such-driver", true}}) {
        SCOPED_TRACE(c.driver);
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        std::FILE* notices = std::tmpfile();
        ASSERT_NE(notices, nullptr);
        std::vector<std::unique_ptr<audio::Output>> candidates;
        candidates.push_back(std::make_unique<audio::SdlDeviceOutput>());
        candidates.push_back(std::make_unique<audio::PacedSilentOutput>());
        audio::FirstWorkingOutput output(std::move(candidates), notices);
        CountingMix mix;
        ASSERT_TRUE(output.start(mix));
        waitUntilHeard(output);
        EXPECT_GT(output.heardFrame(), 0u) << "tracks must still advance";
        output.stop();

        std::rewind(notices);
        std::string said;
        for (int ch = std::fgetc(notices); ch != EOF; ch = std::fgetc(notices)) said += static_cast<char>(ch);
        std::fclose(notices);
        if (!c.silent) {
            EXPECT_EQ(said, "");
            continue;
        }
        const std::string opening = "velmora: no sound device could be opened (";
        const std::string closing = "); the disk plays silently\n";
        ASSERT_GT(said.size(), opening.size() + closing.size()) << said;
        EXPECT_EQ(said.substr(0, opening.size()), opening);
        EXPECT_EQ(said.substr(said.size() - closing.size()), closing);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    }
}

}  // namespace
}  // namespace audio_test
