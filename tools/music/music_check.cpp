/*
 * Measures a module played through libopenmpt, or a stream decoded through libsndfile, and decides
 * whether it suits the disk. Both entry points pull stereo blocks of 4096 frames. Each block goes
 * to a Levels accumulator for peak and mean square, and to a SpectrumMeter together with the
 * block's start time in seconds. Both are then handed to report, which prints a table for each bin
 * and returns the verdict. checkModule adds a length test; checkStream first insists on 44100 Hz
 * stereo.
 */
#include "tools/music/music_check.h"

#include "tools/music/band_meter.h"

#include <sndfile.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace music {
namespace {

// Serves both as the rate libopenmpt renders at and as the rate a stream must have, because both
// loops divide frame counts by it to get seconds.
constexpr int outputRate = 44100;
constexpr std::size_t blockFrames = 4096;
// A bin counts as lit early when its loudest value in the first 20 s exceeds 3/70, which is about
// 0.043 or −27.4 dB.
constexpr float earlyLitLevel = 3.0f / 70.0f;
constexpr std::size_t binsThatMustLightEarly = 12;
// Both loudness bounds are exclusive, so an RMS of exactly −24.0 or −8.0 dBFS fails.
constexpr double quietestRmsDb = -24.0;
constexpr double loudestRmsDb = -8.0;

// Accumulates over every block; samples counts individual values from both channels, so the RMS
// covers left and right together.
struct Levels {
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    std::size_t samples = 0;

    void add(const float* interleaved, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::fabs(interleaved[i]));
            sumOfSquares += static_cast<double>(interleaved[i]) * interleaved[i];
        }
        samples += count;
    }
    // Takes 10·log10 because the ratio is a power ratio: a full-scale sine has a mean square of
    // 0.5, which gives −3.0 dB. The 1e-12 floor turns silence into −120 dB, and max(1, samples)
    // avoids dividing by zero when nothing was added.
    double rmsDb() const {
        return 10.0 * std::log10(std::max(1e-12, sumOfSquares / std::max<std::size_t>(1, samples)));
    }
    double peakDb() const { return 20.0 * std::log10(std::max(1e-9f, peak)); }
};

double toDb(float magnitude) { return 20.0 * std::log10(std::max(1e-9f, magnitude)); }

// Prints one line per watched bin and one FAIL line for each test that misses, so several can
// appear. Returns true only if all four tests pass.
bool report(const char* name, double seconds, const Levels& levels, const SpectrumMeter& spectrum) {
    std::printf("%s: %.2f s, peak %.2f dBFS, RMS %.1f dBFS\n", name, seconds, levels.peakDb(), levels.rmsDb());
    std::size_t litEarly = 0;
    bool anyAlwaysLit = false;
    std::printf("  bin  loudest in first 20 s  time at >= 12/70\n");
    for (std::size_t k = 0; k < SpectrumMeter::binsWatched; ++k) {
        const SpectrumMeter::Bin& bin = spectrum.bins()[k];
        double share = 100.0 * static_cast<double>(bin.windowsAbove) /
                       static_cast<double>(std::max<std::size_t>(1, spectrum.windows()));
        std::printf("  %3zu  %.3f (%5.1f dB, %4.1f/70)  %5.1f %%\n", k, bin.loudestEarly, toDb(bin.loudestEarly),
                    bin.loudestEarly * 70.0f, share);
        litEarly += bin.loudestEarly > earlyLitLevel;
        // With no windows at all, every bin's 0 equals 0, so the bin counts as always lit.
        anyAlwaysLit |= bin.windowsAbove == spectrum.windows();
    }
    std::printf("  %zu of 16 bins pass 3/70 within 20 s; %s bin stays at 12/70 or more throughout\n", litEarly,
                anyAlwaysLit ? "a" : "no");
    // A peak of exactly 1.0 already counts as clipping.
    bool unclipped = levels.peak < 1.0f;
    bool healthy = levels.rmsDb() > quietestRmsDb && levels.rmsDb() < loudestRmsDb;
    if (!unclipped) std::printf("  FAIL: clips\n");
    if (!healthy) std::printf("  FAIL: loudness outside %.0f..%.0f dBFS RMS\n", quietestRmsDb, loudestRmsDb);
    if (litEarly < binsThatMustLightEarly) std::printf("  FAIL: too few bins lit early\n");
    if (anyAlwaysLit) std::printf("  FAIL: a bin never goes dark\n");
    return unclipped && healthy && litEarly >= binsThatMustLightEarly && !anyAlwaysLit;
}

}  // namespace

// Setting the repeat count to 0 plays the song once, so reading ends with a zero-frame block
// instead of looping for ever.
bool checkModule(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    openmpt::module module(in);
    module.set_repeat_count(0);
    std::vector<float> block(blockFrames * 2);
    Levels levels;
    SpectrumMeter spectrum;
    std::size_t frames = 0;
    while (std::size_t got = module.read_interleaved_stereo(outputRate, blockFrames, block.data())) {
        levels.add(block.data(), got * 2);
        // Gives the spectrum each block's start time: the third block starts at 8192 / 44100 ≈
        // 0.186 s.
        spectrum.addStereo(block.data(), got, static_cast<double>(frames) / outputRate);
        frames += got;
    }
    double seconds = static_cast<double>(frames) / outputRate;
    bool fits = report(file.filename().c_str(), seconds, levels, spectrum);
    // The length test comes after report, so the table is still printed for a module of the wrong
    // length.
    if (seconds < 60.0 || seconds > 150.0) {
        std::printf("  FAIL: a module should last 60 to 150 s\n");
        fits = false;
    }
    return fits;
}

bool checkStream(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
        std::printf("%s: cannot be opened: %s\n", file.c_str(), sf_strerror(nullptr));
        return false;
    }
    std::printf("%s: %d Hz, %d channels, format 0x%06X\n", file.filename().c_str(), info.samplerate, info.channels,
                info.format);
    // A stream at another rate is rejected before any reading, since the times passed to the
    // spectrum assume outputRate.
    if (info.samplerate != outputRate || info.channels != 2) {
        std::printf("  FAIL: expected 44100 Hz stereo\n");
        sf_close(sound);
        return false;
    }
    std::vector<float> block(blockFrames * 2);
    Levels levels;
    SpectrumMeter spectrum;
    std::size_t frames = 0;
    while (sf_count_t got = sf_readf_float(sound, block.data(), blockFrames)) {
        std::size_t count = static_cast<std::size_t>(got);
        levels.add(block.data(), count * 2);
        spectrum.addStereo(block.data(), count, static_cast<double>(frames) / outputRate);
        frames += count;
    }
    sf_close(sound);
    return report(file.filename().c_str(), static_cast<double>(frames) / outputRate, levels, spectrum);
}

}  // namespace music
