// A seek that takes its time (a stream reading its file) holds up neither the
// mix of the other channels nor the device that waits for it: the mix goes on
// meanwhile, passing the moving channel by, and never touches its source then.
#include "tests/audio/audio_fixture.h"

#include "platform/audio/engine.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace audio_test {
namespace {

using namespace std::chrono_literals;

// Plays a constant level; its seeks wait until the test lets them finish.
class SlowSeekSource final : public audio::Source {
public:
    std::size_t render(float* stereo, std::size_t frames) override {
        std::lock_guard lock(mutex_);
        renderedWhileSeeking_ = renderedWhileSeeking_ || seeking_;
        std::fill(stereo, stereo + frames * audio::kMixChannels, 0.5f);
        return frames;
    }
    bool seek(std::uint64_t) override {
        std::unique_lock lock(mutex_);
        released_ = false;
        seeking_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        seeking_ = false;
        return true;
    }

    void waitUntilSeeking() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return seeking_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    bool renderedWhileSeeking() const {
        std::lock_guard lock(mutex_);
        return renderedWhileSeeking_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool seeking_ = false;
    bool released_ = false;
    bool renderedWhileSeeking_ = false;
};

class Reposition : public AudioTest {};

TEST_F(Reposition, TheMixGoesOnWhileAChannelSeeks) {
    audio::Engine& engine = audio::Engine::instance();
    auto owned = std::make_unique<SlowSeekSource>();
    SlowSeekSource& source = *owned;
    const std::uint32_t handle = engine.addChannel(std::move(owned));
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(engine.play(handle, false));

    // Each way in which a call moves a channel.
    for (const char* call : {"seek", "restart"}) {
        SCOPED_TRACE(call);
        auto moving = std::async(std::launch::async, [&] {
            return std::string(call) == "seek" ? engine.seek(handle, 0) : engine.play(handle, true);
        });
        source.waitUntilSeeking();
        std::vector<float> block(2048, -1.0f);
        auto mixing = std::async(std::launch::async, [&] { engine.render(block); });
        const bool mixed = mixing.wait_for(2s) == std::future_status::ready;
        source.release();
        EXPECT_TRUE(mixed) << "the mix waited for the seek";
        mixing.wait();
        EXPECT_TRUE(moving.get());
        EXPECT_EQ(block, std::vector<float>(2048, 0.0f)) << "the moving channel is silent meanwhile";
        EXPECT_FALSE(source.renderedWhileSeeking());

        std::vector<float> after(2048);
        engine.render(after);
        EXPECT_EQ(after.back(), 0.5f) << "and plays again once it has moved";
    }
}

}  // namespace
}  // namespace audio_test
