#include "platform/audio/read_ahead_source.h"

#include "platform/audio/sample_ring.h"
#include "platform/audio/sdl_output.h"

#include <SDL.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace audio {
namespace {

// 372 ms ahead: the reading thread waits for the disk, and on a machine whose
// cores are all busy it may wait its turn too.
constexpr std::size_t kAheadFrames = 16384;
constexpr std::size_t kChunkFrames = 1024;
// What a seek decodes before it returns: two device periods.
constexpr std::size_t kFirstFrames = 2048;
// Real-time below the device thread where the system grants it; else the
// highest ordinary priority it allows.
constexpr int kReaderRealTimePriority = 5;

void raiseReader() {
    sched_param parameters{};
    parameters.sched_priority = kReaderRealTimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &parameters) != 0)
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
}

class ReadAheadSource;

// The thread runs only while there are sources to read for, and sleeps until
// one of them has room to fill: a disk playing modules never wakes it.
class ReadAheadThread {
public:
    static ReadAheadThread& instance();
    void add(ReadAheadSource* source);
    void remove(ReadAheadSource* source);
    // Any thread, the device callback included: it neither locks nor waits.
    void wantMore();

private:
    void run(std::stop_token stopping);

    // Held through a whole add or remove, the join included, so that there is
    // never more than one thread waiting on the request.
    std::mutex lifecycle_;
    std::mutex mutex_;
    std::vector<ReadAheadSource*> sources_;
    std::jthread thread_;
    // One pending request stands for any number: the round that takes it tops up every source.
    std::atomic<bool> requested_{false};
    std::binary_semaphore request_{0};
};

class ReadAheadSource final : public Source {
public:
    explicit ReadAheadSource(std::unique_ptr<Source> inner) : inner_(std::move(inner)) {
        ReadAheadThread::instance().add(this);
    }
    ~ReadAheadSource() override { ReadAheadThread::instance().remove(this); }

    // On the mixing thread.
    std::size_t render(float* stereo, std::size_t frames) override {
        SampleRing* ring = ring_.load(std::memory_order_acquire);
        if (!ring) {
            // Never sought: reading begins now, and the start is silent until it has.
            begun_.store(true);
            ReadAheadThread::instance().wantMore();
            std::fill(stereo, stereo + frames * kMixChannels, 0.0f);
            return frames;
        }
        // Read before the ring: once the end is marked, every frame up to it is in.
        const bool ended = ended_.load(std::memory_order_acquire);
        const std::size_t got = ring->pop(stereo, frames * kMixChannels) / kMixChannels;
        if (!ended && ring->freeSpace() >= kChunkFrames * kMixChannels) ReadAheadThread::instance().wantMore();
        if (got == frames || ended) return got;
        std::fill(stereo + got * kMixChannels, stereo + frames * kMixChannels, 0.0f);
        countUnderrun(Gap::shortReadAhead);
        return frames;
    }

    // On the caller's thread, while the mix does not render this source.
    bool seek(std::uint64_t frame) override {
        std::lock_guard lock(innerMutex_);
        if (!inner_->seek(frame)) return false;
        SampleRing& ring = ringLocked();
        ring.discard();
        ended_.store(false);
        decode(ring, kFirstFrames);
        begun_.store(true);
        ReadAheadThread::instance().wantMore();
        return true;
    }

    // On the caller's thread. Frames read ahead stay: they are the next ones
    // heard when the track plays on, and the source goes on after them.
    void rest() override {
        std::lock_guard lock(innerMutex_);
        resting_ = true;
        inner_->rest();
    }

    bool wake() override {
        std::lock_guard lock(innerMutex_);
        if (!inner_->wake()) return false;
        resting_ = false;
        ReadAheadThread::instance().wantMore();
        return true;
    }

    // On the reading thread.
    void topUp() {
        if (!begun_.load()) return;
        std::lock_guard lock(innerMutex_);
        if (resting_) return;
        SampleRing& ring = ringLocked();
        while (!ended_.load() && ring.freeSpace() >= kChunkFrames * kMixChannels) decode(ring, kChunkFrames);
    }

private:
    SampleRing& ringLocked() {
        if (!ownedRing_) {
            chunk_.resize(std::max(kChunkFrames, kFirstFrames) * kMixChannels);
            ownedRing_ = std::make_unique<SampleRing>(kAheadFrames * kMixChannels);
            ring_.store(ownedRing_.get(), std::memory_order_release);
        }
        return *ownedRing_;
    }

    void decode(SampleRing& ring, std::size_t frames) {
        const std::size_t produced = inner_->render(chunk_.data(), frames);
        ring.push(chunk_.data(), produced * kMixChannels);
        if (produced < frames) ended_.store(true, std::memory_order_release);
    }

    std::mutex innerMutex_;
    std::unique_ptr<Source> inner_;
    // Both made at the first read, so that a disk of many tracks holds them only for those played.
    std::vector<float> chunk_;
    std::unique_ptr<SampleRing> ownedRing_;
    std::atomic<SampleRing*> ring_{nullptr};
    std::atomic<bool> begun_{false};
    std::atomic<bool> ended_{false};
    // Guarded by innerMutex_: a source at rest is not read until it wakes.
    bool resting_ = false;
};

// Never destroyed: sources freed during the program's exit still leave it.
ReadAheadThread& ReadAheadThread::instance() {
    static auto* thread = new ReadAheadThread;
    return *thread;
}

void ReadAheadThread::add(ReadAheadSource* source) {
    std::lock_guard lifecycle(lifecycle_);
    std::lock_guard lock(mutex_);
    sources_.push_back(source);
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stopping) { run(stopping); });
}

void ReadAheadThread::remove(ReadAheadSource* source) {
    std::lock_guard lifecycle(lifecycle_);
    std::jthread finished;
    {
        std::lock_guard lock(mutex_);
        std::erase(sources_, source);
        if (sources_.empty()) finished = std::move(thread_);
    }
    // Joined outside the lock, which the thread takes to finish its round.
    if (finished.joinable()) {
        finished.request_stop();
        wantMore();
        finished.join();
    }
}

void ReadAheadThread::wantMore() {
    if (!requested_.exchange(true, std::memory_order_acq_rel)) request_.release();
}

void ReadAheadThread::run(std::stop_token stopping) {
    raiseReader();
    while (true) {
        request_.acquire();
        // Cleared before the round, so that a request made during it brings another.
        requested_.store(false, std::memory_order_release);
        if (stopping.stop_requested()) return;
        std::lock_guard lock(mutex_);
        for (ReadAheadSource* source : sources_) source->topUp();
    }
}

}  // namespace

std::unique_ptr<Source> readAhead(std::unique_ptr<Source> source) {
    return std::make_unique<ReadAheadSource>(std::move(source));
}

}  // namespace audio
