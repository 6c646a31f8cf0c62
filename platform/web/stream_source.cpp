// Audio files decoded by the browser (Web Audio's decodeAudioData reads WAV,
// FLAC, Ogg Vorbis, Opus and MP3), resampled by it to the mix rate and held
// whole in memory: a stream plays from the decoded samples.
#include "platform/audio/stream_source.h"
#include "platform/audio/stream_track.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace audio {
namespace {

// Decodes bytes into interleaved stereo at the mix rate, in memory malloc'ed
// here and handed over; null (and no frames) when the browser cannot decode them.
EM_ASYNC_JS(float*, decodeToStereo, (const std::uint8_t* bytes, int length, int rate, int* frames), {
    HEAP32[frames >> 2] = 0;
    try {
        const copy = HEAPU8.slice(bytes, bytes + length).buffer;
        const context = new OfflineAudioContext(2, 1, rate);
        const decoded = await context.decodeAudioData(copy);
        const count = decoded.length;
        const left = decoded.getChannelData(0);
        const right = decoded.numberOfChannels > 1 ? decoded.getChannelData(1) : left;
        const stereo = _malloc(count * 8);
        if (!stereo) return 0;
        const out = HEAPF32.subarray(stereo >> 2, (stereo >> 2) + count * 2);
        for (let i = 0; i < count; ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        HEAP32[frames >> 2] = count;
        return stereo;
    } catch (e) {
        return 0;
    }
});

struct FreeDeleter {
    void operator()(float* samples) const { std::free(samples); }
};

class DecodedStream final : public Source {
public:
    DecodedStream(float* samples, std::size_t frames) : samples_(samples), frames_(frames) {}

    std::size_t render(float* stereo, std::size_t frames) override {
        const std::size_t count = std::min(frames, frames_ - position_);
        const float* from = samples_.get() + position_ * kMixChannels;
        std::transform(from, from + count * kMixChannels, stereo, playable);
        position_ += count;
        return count;
    }

    bool seek(std::uint64_t frame) override {
        position_ = static_cast<std::size_t>(std::min<std::uint64_t>(frame, frames_));
        return true;
    }

private:
    // A damaged file can decode to values far beyond full scale, which would
    // poison the mix and the spectrum; they are heard as full scale instead.
    static float playable(float sample) {
        if (!std::isfinite(sample)) return 0.0f;
        return std::clamp(sample, -1.0f, 1.0f);
    }

    std::unique_ptr<float, FreeDeleter> samples_;
    std::size_t frames_;
    std::size_t position_ = 0;
};

}  // namespace

std::unique_ptr<Source> openStream(RegularFile file) {
    const auto bytes = file.readAll();
    if (!bytes || bytes->empty()) return nullptr;
    int frames = 0;
    float* samples = decodeToStereo(bytes->data(), static_cast<int>(bytes->size()), kMixRate, &frames);
    if (!samples) return nullptr;
    return std::make_unique<DecodedStream>(samples, static_cast<std::size_t>(frames));
}

// The page has no limit of open files to keep within, and decoding a file again
// each time its track plays would stall the music: a stream track stays decoded.
std::unique_ptr<Source> openStreamTrack(std::filesystem::path path) {
    std::optional<RegularFile> file = RegularFile::open(path);
    if (!file) return nullptr;
    return openStream(std::move(*file));
}

}  // namespace audio
