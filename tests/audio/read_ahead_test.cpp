// Sources read ahead for the device output: the frames come out as the source
// made them, in order and to its end; a seek is heard from its first frame on;
// and the source's own reads happen on the reading thread, never on the thread
// that renders.
#include "platform/audio/read_ahead_source.h"
#include "platform/audio/sdl_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace audio_test {
namespace {

using namespace std::chrono_literals;

// Frame i of the source holds the value i in both channels; it has `length` frames.
class NumberedSource final : public audio::Source {
public:
    NumberedSource(std::size_t length, std::set<std::thread::id>& readers, std::mutex& readersMutex)
        : length_(length), readers_(readers), readersMutex_(readersMutex) {}

    std::size_t render(float* stereo, std::size_t frames) override {
        if (resting_) readWhileResting_ = true;
        {
            std::lock_guard lock(readersMutex_);
            readers_.insert(std::this_thread::get_id());
        }
        const std::size_t produced = std::min(frames, length_ - std::min(length_, position_));
        for (std::size_t i = 0; i < produced; ++i) {
            stereo[2 * i] = stereo[2 * i + 1] = static_cast<float>(position_ + i);
        }
        position_ += produced;
        return produced;
    }
    bool seek(std::uint64_t frame) override {
        position_ = frame;
        return true;
    }
    void rest() override { resting_ = true; }
    bool wake() override {
        resting_ = false;
        return true;
    }

    std::atomic<bool> resting_{false};
    std::atomic<bool> readWhileResting_{false};

private:
    std::size_t length_;
    std::size_t position_ = 0;
    std::set<std::thread::id>& readers_;
    std::mutex& readersMutex_;
};

class ReadAhead : public ::testing::Test {
protected:
    std::unique_ptr<audio::Source> numbered(std::size_t length) {
        return audio::readAhead(std::make_unique<NumberedSource>(length, readers_, readersMutex_));
    }
    // The left channel of `frames` frames, and how many the source gave.
    static std::pair<std::vector<float>, std::size_t> take(audio::Source& source, std::size_t frames) {
        std::vector<float> stereo(frames * 2, -1.0f);
        const std::size_t given = source.render(stereo.data(), frames);
        std::vector<float> left(given);
        for (std::size_t i = 0; i < given; ++i) left[i] = stereo[2 * i];
        return {left, given};
    }
    static void expectNumbered(const std::vector<float>& left, std::size_t first) {
        for (std::size_t i = 0; i < left.size(); ++i) {
            ASSERT_EQ(left[i], static_cast<float>(first + i)) << "frame " << i << " after " << first;
        }
    }

    std::set<std::thread::id> readers_;
    std::mutex readersMutex_;
};

TEST_F(ReadAhead, PlaysTheWholeSourceInOrderFromFramesReadOnAnotherThread) {
    constexpr std::size_t kLength = 30000;
    auto source = numbered(kLength);
    ASSERT_TRUE(source->seek(0));
    std::thread::id renderer;
    const std::uint64_t underrunsBefore = audio::deviceUnderruns();
    std::vector<float> heard;
    // Rendered as a device would, a buffer at a time, on a thread of its own.
    std::thread device([&] {
        renderer = std::this_thread::get_id();
        for (std::size_t given = 1024; given == 1024;) {
            auto [left, count] = take(*source, 1024);
            heard.insert(heard.end(), left.begin(), left.end());
            given = count;
            std::this_thread::sleep_for(10ms);
        }
    });
    device.join();
    EXPECT_EQ(audio::deviceUnderruns(), underrunsBefore) << "the reading thread fell behind";
    ASSERT_EQ(heard.size(), kLength) << "the end is where the source ended";
    expectNumbered(heard, 0);
    std::lock_guard lock(readersMutex_);
    EXPECT_EQ(readers_.count(renderer), 0u) << "the renderer read the source itself";
}

// Each seek: where to, and how many frames the first render after it gives (at once, read on the seeking thread).
TEST_F(ReadAhead, ASeekIsHeardFromItsFirstFrame) {
    struct Case {
        std::uint64_t to;
        std::size_t length;
        std::size_t expected;
    };
    for (const Case& c :
         {Case{0, 50000, 1024}, Case{20000, 50000, 1024}, Case{100, 50000, 1024}, Case{49500, 50000, 500}}) {
        SCOPED_TRACE(c.to);
        auto source = numbered(c.length);
        ASSERT_TRUE(source->seek(40000));
        take(*source, 1024);
        std::this_thread::sleep_for(20ms);  // the reading thread fills ahead from the old place
        ASSERT_TRUE(source->seek(c.to));
        const auto [left, given] = take(*source, 1024);
        EXPECT_EQ(given, c.expected);
        expectNumbered(left, static_cast<std::size_t>(c.to));
    }
}

// A stopped stream track puts its file down; the reading thread must not take
// it up again behind its back, and the frames read ahead before the stop are
// the next ones heard when it plays on.
TEST_F(ReadAhead, ASourceAtRestIsNotReadAndPlaysOnWhereItStopped) {
    auto inner = std::make_unique<NumberedSource>(50000, readers_, readersMutex_);
    NumberedSource& numberedSource = *inner;
    auto source = audio::readAhead(std::move(inner));
    ASSERT_TRUE(source->seek(0));
    std::vector<float> heard = take(*source, 1024).first;

    source->rest();
    std::this_thread::sleep_for(50ms);  // several rounds of the reading thread
    EXPECT_FALSE(numberedSource.readWhileResting_) << "the reading thread read a source at rest";

    ASSERT_TRUE(source->wake());
    for (int buffer = 0; buffer < 20; ++buffer) {
        const auto [left, given] = take(*source, 1024);
        ASSERT_EQ(given, 1024u);
        heard.insert(heard.end(), left.begin(), left.end());
        std::this_thread::sleep_for(10ms);
    }
    expectNumbered(heard, 0);
}

}  // namespace
}  // namespace audio_test
