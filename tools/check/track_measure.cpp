/*
 * Plays a source in chunks of 4096 frames, keeps the largest absolute sample and feeds every frame
 * to an EBU R128 meter in integrated mode. At the end, frames become seconds and the peak becomes
 * dBFS.
 */
#include "tools/check/track_measure.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kChunkFrames = 4096;
// The limit is tested before each chunk, so the measured length can pass half an hour by less than
// one chunk.
constexpr std::size_t kMostFrames = std::size_t{30} * 60 * audio::kMixRate;

struct LoudnessMeterDeleter {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

// A peak of 1.0 is 0 dBFS and 0.5 is about -6.02; a peak of zero gives -inf.
double dbfs(float peak) { return peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak)) : -HUGE_VAL; }

}  // namespace

TrackMeasure measureTrack(audio::Source& source) {
    std::unique_ptr<ebur128_state, LoudnessMeterDeleter> meter(
        ebur128_init(audio::kMixChannels, audio::kMixRate, EBUR128_MODE_I));
    std::vector<float> chunk(kChunkFrames * audio::kMixChannels);
    std::size_t frames = 0;
    float peak = 0.0f;
    TrackMeasure measure;
    for (;;) {
        if (frames >= kMostFrames) {
            measure.cutShort = true;
            break;
        }
        const std::size_t produced = source.render(chunk.data(), kChunkFrames);
        for (std::size_t i = 0; i < produced * audio::kMixChannels; ++i) peak = std::max(peak, std::abs(chunk[i]));
        if (meter && produced > 0) ebur128_add_frames_float(meter.get(), chunk.data(), produced);
        frames += produced;
        // A chunk shorter than asked for marks the end of the source.
        if (produced < kChunkFrames) break;
    }
    measure.seconds = static_cast<double>(frames) / audio::kMixRate;
    measure.peakDbfs = dbfs(peak);
    double loudness = -HUGE_VAL;
    // Silence, or a signal the gate removes entirely, gives no finite loudness, and loudnessLufs
    // then stays empty.
    if (meter && ebur128_loudness_global(meter.get(), &loudness) == EBUR128_SUCCESS && std::isfinite(loudness)) {
        measure.loudnessLufs = loudness;
    }
    return measure;
}
