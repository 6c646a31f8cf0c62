#include "platform/audio/sdl_output.h"

#include "platform/audio/source.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace audio {
namespace {

using namespace std::chrono_literals;

// One period of 23 ms: a call is heard at most that long after it was made.
constexpr Uint16 kDeviceBufferFrames = 1024;
constexpr std::size_t kMixBlockFrames = 256;
constexpr auto kSilentNap = 5ms;
// -60 dBFS: below it, cutting the sound off is not heard.
constexpr float kQuietLevel = 0.001f;
// Real-time round-robin, low among real-time threads: above every ordinary
// thread is all the device thread needs.
constexpr int kRealTimePriority = 10;
// Silence handed over before the device closes: more than a real device holds.
constexpr std::uint64_t kQuietFramesBeforeClose = kMixRate * 60 / 1000;
constexpr auto kLongestClose = 500ms;
constexpr auto kQuietPoll = 2ms;

std::atomic<std::uint64_t> lateCallbacks{0};
std::atomic<std::uint64_t> shortReadAheads{0};

std::mutex schedulingMutex;
std::string scheduling;

// The device thread is the one that must never be late. SDL raises it only
// within ordinary scheduling (the highest nice, where that is allowed); where
// the system grants real-time scheduling, it is asked for here: directly (the
// rights to it, or a real-time limit), else through RealtimeKit, as desktop
// sessions offer it to users.
void askForRealTime() {
    sched_param parameters{};
    parameters.sched_priority = kRealTimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &parameters) == 0) return;
    SDL_LinuxSetThreadPriorityAndPolicy(gettid(), SDL_THREAD_PRIORITY_TIME_CRITICAL, SCHED_RR);
}

void noteThreadScheduling() {
    int policy = 0;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    std::string found;
    if (policy == SCHED_RR || policy == SCHED_FIFO) {
        found = (policy == SCHED_RR ? "SCHED_RR " : "SCHED_FIFO ") + std::to_string(parameters.sched_priority);
    } else {
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        found = "SCHED_OTHER nice " + std::to_string(nice);
    }
    std::lock_guard lock(schedulingMutex);
    scheduling = std::move(found);
}

}  // namespace

bool SdlDeviceOutput::start(MixSource& mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlDeviceOutput::deviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    mix_ = &mix;
    // No changes allowed: SDL converts to whatever the device really runs at.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        failure_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    deviceBufferFrames_ = obtained.samples;
    started_ = std::chrono::steady_clock::now();
    startedEpochMs_ =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlDeviceOutput::stop() {
    closing_.store(true);
    waitForQuiet();
    // Closing waits for a running callback, so the mix is no longer pulled.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (std::getenv("VELMORA_AUDIO_REPORT")) {
        std::fprintf(stderr,
                     "velmora: audio: %llu underruns (%llu late device callbacks, %llu short read-aheads); "
                     "device period %llu frames; device thread %s; longest callback %.1f ms, longest wait "
                     "between callbacks %.1f ms\n",
                     static_cast<unsigned long long>(deviceUnderruns()),
                     static_cast<unsigned long long>(deviceUnderruns(Gap::lateCallback)),
                     static_cast<unsigned long long>(deviceUnderruns(Gap::shortReadAhead)),
                     static_cast<unsigned long long>(deviceBufferFrames_), deviceThreadScheduling().c_str(),
                     static_cast<double>(longestCallbackUs_.load()) / 1000.0,
                     static_cast<double>(longestWaitUs_.load()) / 1000.0);
        reportLateCallbacks();
    }
}

// Each late callback on a line of its own, with the wall-clock time it came, to
// set beside what else the machine did then (other processes, a hypervisor's
// steal time in /proc/stat).
void SdlDeviceOutput::reportLateCallbacks() const {
    const std::size_t kept = std::min(lateCallbacksSeen_.load(), kLateCallbacksKept);
    for (std::size_t i = 0; i < kept; ++i) {
        const LateCallback& late = lateCallbacks_[i];
        std::fprintf(stderr, "velmora: audio: late callback at %.3f s (epoch %.3f), %.1f ms after the one before\n",
                     static_cast<double>(late.atMs) / 1000.0, static_cast<double>(startedEpochMs_ + late.atMs) / 1000.0,
                     static_cast<double>(late.waitUs) / 1000.0);
    }
}

// A device that stopped calling back is closed all the same, a moment later.
void SdlDeviceOutput::waitForQuiet() const {
    const auto giveUp = std::chrono::steady_clock::now() + kLongestClose;
    while (quietFrames_.load() < kQuietFramesBeforeClose && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kQuietPoll);
    }
}

// The frames handed to the device are heard once its buffer has played.
std::uint64_t SdlDeviceOutput::heardFrame() const {
    const std::uint64_t consumed = consumedFrames_.load();
    return consumed > deviceBufferFrames_ ? consumed - deviceBufferFrames_ : 0;
}

std::string SdlDeviceOutput::failure() const { return failure_; }

void SDLCALL SdlDeviceOutput::deviceCallback(void* self, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<SdlDeviceOutput*>(self)->fill({samples, static_cast<std::size_t>(bytes) / sizeof(float)});
}

void SdlDeviceOutput::fill(std::span<float> stereo) {
    if (lastCallback_ == std::chrono::steady_clock::time_point{}) {
        askForRealTime();
        noteThreadScheduling();
    }
    const auto began = std::chrono::steady_clock::now();
    noteLateness(began);
    if (closingGain_ > 0.0f) {
        mix_->render(stereo);
        // Counted in mix frames: the silence after closing is not part of the mix.
        consumedFrames_.fetch_add(stereo.size() / kMixChannels);
    } else {
        std::fill(stereo.begin(), stereo.end(), 0.0f);
    }
    if (closing_.load()) fadeToSilence(stereo);
    noteQuiet(stereo);
    noteDurations(began, std::chrono::steady_clock::now());
}

void SdlDeviceOutput::noteDurations(std::chrono::steady_clock::time_point began,
                                    std::chrono::steady_clock::time_point ended) {
    using std::chrono::microseconds;
    const auto length = std::chrono::duration_cast<microseconds>(ended - began).count();
    longestCallbackUs_.store(std::max(longestCallbackUs_.load(), static_cast<std::int64_t>(length)));
    if (lastCallbackEnd_ != std::chrono::steady_clock::time_point{}) {
        const auto wait = std::chrono::duration_cast<microseconds>(began - lastCallbackEnd_).count();
        longestWaitUs_.store(std::max(longestWaitUs_.load(), static_cast<std::int64_t>(wait)));
    }
    lastCallbackEnd_ = ended;
}

// Once closing, the buffer then being mixed fades to nothing, and the rest is silence.
void SdlDeviceOutput::fadeToSilence(std::span<float> stereo) {
    const std::size_t frames = stereo.size() / kMixChannels;
    const float step = closingGain_ / static_cast<float>(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float gain = std::max(0.0f, closingGain_ - step * static_cast<float>(i + 1));
        stereo[2 * i] *= gain;
        stereo[2 * i + 1] *= gain;
    }
    closingGain_ = 0.0f;
}

void SdlDeviceOutput::noteQuiet(std::span<const float> stereo) {
    const auto loud = std::find_if(stereo.rbegin(), stereo.rend(), [](float s) { return std::fabs(s) >= kQuietLevel; });
    const auto quietTail = static_cast<std::uint64_t>(loud - stereo.rbegin()) / kMixChannels;
    if (loud == stereo.rend()) {
        quietFrames_.fetch_add(quietTail);
    } else {
        quietFrames_.store(quietTail);
    }
}

// The device holds two periods: a callback that comes more than two periods
// after the one before found it run dry, and the listener heard a gap.
void SdlDeviceOutput::noteLateness(std::chrono::steady_clock::time_point now) {
    const auto period = std::chrono::duration<double>(static_cast<double>(deviceBufferFrames_) / kMixRate);
    if (lastCallback_ != std::chrono::steady_clock::time_point{} && now - lastCallback_ > 2 * period) {
        countUnderrun(Gap::lateCallback);
        using std::chrono::duration_cast;
        const std::size_t seen = lateCallbacksSeen_.fetch_add(1);
        if (seen < kLateCallbacksKept) {
            lateCallbacks_[seen] = {duration_cast<std::chrono::milliseconds>(now - started_).count(),
                                    duration_cast<std::chrono::microseconds>(now - lastCallback_).count()};
        }
    }
    lastCallback_ = now;
}

std::uint64_t deviceUnderruns() { return lateCallbacks.load() + shortReadAheads.load(); }

std::uint64_t deviceUnderruns(Gap kind) {
    return kind == Gap::lateCallback ? lateCallbacks.load() : shortReadAheads.load();
}

void countUnderrun(Gap kind) { (kind == Gap::lateCallback ? lateCallbacks : shortReadAheads).fetch_add(1); }

std::string deviceThreadScheduling() {
    std::lock_guard lock(schedulingMutex);
    return scheduling;
}

bool PacedSilentOutput::start(MixSource& mix) {
    consumer_ = std::jthread([this, &mix](std::stop_token stopping) { consume(stopping, mix); });
    return true;
}

void PacedSilentOutput::stop() {
    consumer_.request_stop();
    consumer_.join();
}

std::uint64_t PacedSilentOutput::heardFrame() const { return consumedFrames_.load(); }

void PacedSilentOutput::consume(std::stop_token stopping, MixSource& mix) {
    std::vector<float> block(kMixBlockFrames * kMixChannels);
    const auto startTime = std::chrono::steady_clock::now();
    while (!stopping.stop_requested()) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - startTime);
        const auto due = static_cast<std::uint64_t>(elapsed.count()) * kMixRate / 1000000;
        while (consumedFrames_.load() + kMixBlockFrames <= due) {
            mix.render(block);
            consumedFrames_.fetch_add(kMixBlockFrames);
        }
        std::this_thread::sleep_for(kSilentNap);
    }
}

FirstWorkingOutput::FirstWorkingOutput(std::vector<std::unique_ptr<Output>> candidates, std::FILE* notices)
    : candidates_(std::move(candidates)), notices_(notices) {}

bool FirstWorkingOutput::start(MixSource& mix) {
    for (const auto& candidate : candidates_) {
        if (candidate->start(mix)) {
            running_ = candidate.get();
            break;
        }
    }
    if (!running_) return false;
    // A disk started from a menu has no other way to say why it is silent.
    if (running_ != candidates_.front().get() && notices_) {
        std::string reason = candidates_.front()->failure();
        if (reason.empty()) reason = "no reason given";
        std::fprintf(notices_, "velmora: no sound device could be opened (%s); the disk plays silently\n",
                     reason.c_str());
        std::fflush(notices_);
    }
    return true;
}

void FirstWorkingOutput::stop() {
    if (running_) running_->stop();
    running_ = nullptr;
}

std::uint64_t FirstWorkingOutput::heardFrame() const { return running_ ? running_->heardFrame() : 0; }

}  // namespace audio
