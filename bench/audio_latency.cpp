// velmora-audio-latency: how long after a transport call or a volume step the
// first changed sample reaches the device, on the disk's own audio library and
// SDL output. SDL's disk driver writes what it is handed into a pipe that this
// program reads as it arrives; the tracks are float WAV files of constant
// levels, so the first sample that differs from the level before the call is
// the first one the call changed. A real device adds its own buffer (one or
// two periods, and whatever the sound server holds) after this point.
// Usage: velmora-audio-latency [--calls N]
#include "platform/bass.h"

#include <pthread.h>
#include <sched.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRate = 44100;
// Track A holds this early level for its first 0.1 s, then the late one; track B one level throughout.
constexpr float kEarly = 0.25f;
constexpr float kLate = 0.5f;
constexpr float kOther = 0.125f;
constexpr sf_count_t kEarlyFrames = kRate / 10;
constexpr sf_count_t kTrackFrames = kRate * 20;
constexpr float kTolerance = 1e-6f;

bool writeTrack(const std::string& path, float early, float late) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    std::vector<float> frames(static_cast<std::size_t>(kTrackFrames) * 2);
    for (sf_count_t i = 0; i < kTrackFrames; ++i) {
        const float level = i < kEarlyFrames ? early : late;
        frames[static_cast<std::size_t>(2 * i)] = level;
        frames[static_cast<std::size_t>(2 * i + 1)] = level;
    }
    const bool written = sf_writef_float(file, frames.data(), kTrackFrames) == kTrackFrames;
    return sf_close(file) == 0 && written;
}

// Reads the device's pipe; notes when the first sample off an expected level arrives.
class DeviceTap {
public:
    explicit DeviceTap(std::string pipe) : pipe_(std::move(pipe)) {}

    void run() {
        // Above the device thread where the system allows it, so that a busy
        // machine delays the reading of the pipe less than the output under test.
        sched_param parameters{};
        parameters.sched_priority = 20;
        realTime_ = pthread_setschedparam(pthread_self(), SCHED_RR, &parameters) == 0;
        std::ifstream device(pipe_, std::ios::binary);
        std::vector<float> chunk(2048);
        while (!finished_.load()) {
            device.read(reinterpret_cast<char*>(chunk.data()),
                        static_cast<std::streamsize>(chunk.size() * sizeof(float)));
            const auto got = static_cast<std::size_t>(device.gcount()) / sizeof(float);
            if (got == 0) break;
            const Clock::time_point arrived = Clock::now();
            for (std::size_t i = 0; i < got; i += 2) note(chunk[i], arrived);
        }
    }

    // From now on, the first sample further than kTolerance from `level` is the change.
    void expectChangeFrom(float level) {
        changedAt_.store(Clock::time_point{}.time_since_epoch().count());
        from_.store(level);
        armed_.store(true);
    }
    std::optional<Clock::time_point> waitForChange(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (armed_.load() && Clock::now() < end) std::this_thread::sleep_for(200us);
        if (armed_.exchange(false)) return std::nullopt;
        return Clock::time_point(Clock::duration(changedAt_.load()));
    }
    bool waitForLevel(float level, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (std::fabs(last_.load() - level) <= kTolerance && steady_.load() >= 256) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    void finish() { finished_.store(true); }
    bool realTime() const { return realTime_.load(); }

private:
    void note(float sample, Clock::time_point arrived) {
        steady_.store(std::fabs(sample - last_.load()) <= kTolerance ? steady_.load() + 1 : 0);
        last_.store(sample);
        if (armed_.load() && std::fabs(sample - from_.load()) > kTolerance) {
            changedAt_.store(arrived.time_since_epoch().count());
            armed_.store(false);
        }
    }

    std::string pipe_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> realTime_{false};
    std::atomic<bool> armed_{false};
    std::atomic<float> from_{0.0f};
    std::atomic<Clock::rep> changedAt_{0};
    std::atomic<float> last_{0.0f};
    std::atomic<int> steady_{0};
};

struct Player {
    DeviceTap& tap;
    DWORD a;
    DWORD b;
    std::map<std::string, std::vector<double>> latencies;
    std::mt19937 random{1};

    // A call made at a random point of the device period, timed to its first changed sample.
    template <typename Call>
    bool time(const std::string& name, float before, Call call) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        tap.expectChangeFrom(before);
        const Clock::time_point called = Clock::now();
        call();
        const auto changed = tap.waitForChange(2000ms);
        if (!changed) {
            std::fprintf(stderr, "velmora-audio-latency: %s changed nothing within 2 s\n", name.c_str());
            return false;
        }
        latencies[name].push_back(std::chrono::duration<double, std::milli>(*changed - called).count());
        return true;
    }

    bool settle(float level) { return tap.waitForLevel(level, 3000ms); }

    bool round() {
        return time("stop", kLate, [&] { BASS_ChannelStop(a); }) && settle(0.0f) &&
               time("play", 0.0f, [&] { BASS_ChannelPlay(a, FALSE); }) && settle(kLate) &&
               time("pause", kLate, [&] { BASS_ChannelPause(a); }) && settle(0.0f) &&
               time("resume", 0.0f, [&] { BASS_ChannelPlay(a, FALSE); }) && settle(kLate) &&
               time("position", kLate, [&] { BASS_ChannelSetPosition(a, 0); }) && settle(kLate) &&
               time("restart", kLate, [&] { BASS_ChannelPlay(a, TRUE); }) && settle(kLate) &&
               time("next track", kLate,
                    [&] {
                        BASS_ChannelStop(a);
                        BASS_ChannelPlay(b, TRUE);
                    }) &&
               settle(kOther) &&
               time("previous track", kOther,
                    [&] {
                        BASS_ChannelStop(b);
                        BASS_ChannelPlay(a, TRUE);
                    }) &&
               settle(kLate) && time("volume down", kLate, [&] { BASS_SetVolume(90); }) && settle(kLate * 0.9f) &&
               time("volume up", kLate * 0.9f, [&] { BASS_SetVolume(100); }) && settle(kLate);
    }
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    int calls = 100;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--calls") calls = std::max(1, std::atoi(argv[++i]));
    }
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("velmora-latency-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const std::string pipe = (work / "device").string();
    const std::string trackA = (work / "a.wav").string();
    const std::string trackB = (work / "b.wav").string();
    if (mkfifo(pipe.c_str(), 0600) != 0 || !writeTrack(trackA, kEarly, kLate) || !writeTrack(trackB, kOther, kOther)) {
        std::fputs("velmora-audio-latency: cannot prepare the work folder\n", stderr);
        return 1;
    }
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    DeviceTap tap(pipe);
    std::thread reader([&] { tap.run(); });
    int status = 1;
    if (BASS_Init(-1, kRate, 0, nullptr, nullptr)) {
        Player player{tap, BASS_StreamCreateFile(FALSE, trackA.c_str(), 0, 0, BASS_SAMPLE_FLOAT),
                      BASS_StreamCreateFile(FALSE, trackB.c_str(), 0, 0, BASS_SAMPLE_FLOAT)};
        bool ok = player.a && player.b && BASS_ChannelPlay(player.a, TRUE) && player.settle(kLate);
        for (int i = 0; ok && i < calls; ++i) ok = player.round();
        for (const auto& [name, values] : player.latencies) {
            std::printf("latency %-15s median %6.1f ms  worst %6.1f ms  (%zu calls)\n", name.c_str(),
                        percentile(values, 0.5), percentile(values, 1.0), values.size());
        }
        std::printf("(the pipe was read %s)\n", tap.realTime() ? "in real time, SCHED_RR 20" : "at ordinary priority");
        status = ok ? 0 : 1;
        tap.finish();
        BASS_Free();
    } else {
        std::ofstream unblock(pipe);  // the reader waits for a writer that never came
    }
    tap.finish();
    reader.join();
    std::filesystem::remove_all(work);
    return status;
}
