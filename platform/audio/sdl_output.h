// The program's outputs: the default SDL2 audio device, and where none can be
// opened a silent output that consumes the mix at real-time pace, so that
// tracks still end and advance and the spectrum still moves.
#pragma once

#include "platform/audio/output.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace audio {

// The device callback mixes each buffer as the device asks for it, so a call
// is heard in the next buffer and the master volume is the one of the samples
// handed over. Nothing the callback runs waits for the disk: sources that read
// files are read ahead on a thread of their own.
class SdlDeviceOutput final : public Output {
public:
    bool start(MixSource& mix) override;
    // Fades out what is still sounding and hands the device silence before it
    // closes, so that closing never cuts off sound.
    void stop() override;
    std::uint64_t heardFrame() const override;
    std::string failure() const override;

private:
    static void SDLCALL deviceCallback(void* self, Uint8* stream, int bytes);
    void fill(std::span<float> stereo);
    void fadeToSilence(std::span<float> stereo);
    void noteQuiet(std::span<const float> stereo);
    void noteLateness(std::chrono::steady_clock::time_point now);
    void noteDurations(std::chrono::steady_clock::time_point began, std::chrono::steady_clock::time_point ended);
    void waitForQuiet() const;
    void reportLateCallbacks() const;

    MixSource* mix_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    std::uint64_t deviceBufferFrames_ = 0;
    std::string failure_;
    std::atomic<std::uint64_t> consumedFrames_{0};
    std::atomic<bool> closing_{false};
    // Frames handed to the device since the last one above -60 dBFS.
    std::atomic<std::uint64_t> quietFrames_{0};
    // Touched by the callback only.
    float closingGain_ = 1.0f;
    std::chrono::steady_clock::time_point lastCallback_{};
    std::chrono::steady_clock::time_point lastCallbackEnd_{};
    // What a late callback was late by: its predecessor's own length, or the wait before it (µs).
    std::atomic<std::int64_t> longestCallbackUs_{0};
    std::atomic<std::int64_t> longestWaitUs_{0};
    std::chrono::steady_clock::time_point started_{};
    // The first late callbacks: when (ms since the device started) and how long the wait before each was (µs).
    struct LateCallback {
        std::int64_t atMs;
        std::int64_t waitUs;
    };
    static constexpr std::size_t kLateCallbacksKept = 16;
    std::array<LateCallback, kLateCallbacksKept> lateCallbacks_{};
    std::atomic<std::size_t> lateCallbacksSeen_{0};
    std::int64_t startedEpochMs_ = 0;
};

class PacedSilentOutput final : public Output {
public:
    bool start(MixSource& mix) override;
    void stop() override;
    std::uint64_t heardFrame() const override;

private:
    void consume(std::stop_token stopping, MixSource& mix);

    std::atomic<std::uint64_t> consumedFrames_{0};
    std::jthread consumer_;
};

// Times, since the process started, that the sound had a gap: a device
// callback that came too late for the device's buffer, or a source read ahead
// that had too little ready.
enum class Gap { lateCallback, shortReadAhead };
std::uint64_t deviceUnderruns();
std::uint64_t deviceUnderruns(Gap kind);
void countUnderrun(Gap kind);

// How the device thread is scheduled ("SCHED_RR 10", "SCHED_OTHER nice -20"),
// as its first callback found it; empty before that.
std::string deviceThreadScheduling();

// Starts the first of its outputs that starts. When the first fails and a later
// one starts, one line on `notices` says that the disk plays silently, and why.
class FirstWorkingOutput final : public Output {
public:
    explicit FirstWorkingOutput(std::vector<std::unique_ptr<Output>> candidates, std::FILE* notices = stderr);
    bool start(MixSource& mix) override;
    void stop() override;
    std::uint64_t heardFrame() const override;

private:
    std::vector<std::unique_ptr<Output>> candidates_;
    std::FILE* notices_;
    Output* running_ = nullptr;
};

}  // namespace audio
