/*
 * Implements the stream synthesizer. A caller makes a StereoMix of fixed length and adds tones and
 * samples into its left, right and send buffers. It then applies the delay, fade and normalise,
 * and finally takes the interleaved floats. addTone reads a shared Wavetable at a running phase,
 * shapes it with the Envelope and splits it by pan. addSound does the same for a prerendered
 * sample. Frames past the buffer's end are dropped, so notes may run over the end.
 */
#include "tools/music/stream_synth.h"

#include "tools/music/waveforms.h"

#include <algorithm>
#include <cmath>

namespace music {
namespace {

constexpr double twoPi = 6.283185307179586;
constexpr std::size_t tableSize = 2048;

// Equal-power panning keeps a sound equally loud wherever it is placed.
void panGains(double pan, double& left, double& right) {
    // Maps pan −1..1 to 0..π/2. At the centre both gains are cos(π/4) ≈ 0.707, and left² + right²
    // is always 1.
    double angle = (pan + 1.0) * twoPi / 8.0;
    left = std::cos(angle);
    right = std::sin(angle);
}

}  // namespace

StereoMix::StereoMix(double seconds, double sampleRate)
    : rate_(sampleRate),
      left_(static_cast<std::size_t>(seconds * sampleRate)),
      right_(left_.size()),
      send_(left_.size()) {}

void StereoMix::add(std::size_t frame, double left, double right) {
    if (frame >= left_.size()) return;
    left_[frame] += left;
    right_[frame] += right;
}

void StereoMix::addSend(std::size_t frame, double value) {
    if (frame < send_.size()) send_[frame] += value;
}

void StereoMix::applyPingPongDelay(double delaySeconds, double feedback, double wet) {
    // Each tap reads values written `delay` frames earlier, and the first `delay` frames stay
    // silent. In the stream, 0.5 s (22050 frames) with feedback 0.42 gives echoes of 1 on the left
    // at 0.5 s, 0.42 on the right at 1.0 s, then 0.176 on the left at 1.5 s.
    std::size_t delay = static_cast<std::size_t>(delaySeconds * rate_);
    std::vector<double> tapLeft(left_.size()), tapRight(left_.size());
    for (std::size_t n = delay; n < left_.size(); ++n) {
        // Each repeat crosses to the other side.
        tapLeft[n] = send_[n - delay] + feedback * tapRight[n - delay];
        tapRight[n] = feedback * tapLeft[n - delay];
    }
    for (std::size_t n = 0; n < left_.size(); ++n) {
        left_[n] += wet * tapLeft[n];
        right_[n] += wet * tapRight[n];
    }
}

void StereoMix::fadeOut(double seconds) {
    // The gain runs linearly from 1 down to 1/length and is squared. Halfway through it is 0.5²,
    // about −12 dB. A fade longer than the buffer covers all of it, and a zero length changes
    // nothing.
    std::size_t length = std::min(left_.size(), static_cast<std::size_t>(seconds * rate_));
    std::size_t start = left_.size() - length;
    for (std::size_t n = start; n < left_.size(); ++n) {
        double gain = static_cast<double>(left_.size() - n) / static_cast<double>(length);
        left_[n] *= gain * gain;
        right_[n] *= gain * gain;
    }
}

// Both channels are scaled by the same factor, which keeps the balance. A silent buffer is left as
// it is.
void StereoMix::normalise(double peak) {
    double loudest = 0.0;
    for (std::size_t n = 0; n < left_.size(); ++n)
        loudest = std::max({loudest, std::fabs(left_[n]), std::fabs(right_[n])});
    if (loudest == 0.0) return;
    double scale = peak / loudest;
    for (std::size_t n = 0; n < left_.size(); ++n) {
        left_[n] *= scale;
        right_[n] *= scale;
    }
}

std::vector<float> StereoMix::interleaved() const {
    std::vector<float> out(left_.size() * 2);
    for (std::size_t n = 0; n < left_.size(); ++n) {
        out[2 * n] = static_cast<float>(left_[n]);
        out[2 * n + 1] = static_cast<float>(right_[n]);
    }
    return out;
}

Wavetable::Wavetable(int harmonics, double (*shape)(int harmonic))
    : cycle_(harmonicLoop(tableSize, {1}, harmonics, shape, 0x7AB1E)) {
    // Repeats the first sample at the end, so at() can read index + 1 at index 2047 without
    // wrapping.
    cycle_.push_back(cycle_.front());
}

double Wavetable::at(double phase) const {
    // Wraps any phase into [0, 1), so a phase of 1.25 reads position 512.
    double position = (phase - std::floor(phase)) * tableSize;
    std::size_t index = static_cast<std::size_t>(position);
    double fraction = position - static_cast<double>(index);
    return cycle_[index] + fraction * (cycle_[index + 1] - cycle_[index]);
}

// The attack rises linearly to 1, then the level falls exponentially towards sustain with time
// constant `decay`. After `held`, the level at that moment is multiplied by
// exp(−5·elapsed/release), so at length() it is about 0.7 % of it. A zero attack never takes the
// division, and a note released mid-attack fades from its partial level.
double Envelope::at(double t, double held) const {
    auto beforeRelease = [this](double time) {
        if (time < attack) return time / attack;
        return sustain + (1.0 - sustain) * std::exp(-(time - attack) / decay);
    };
    if (t < held) return beforeRelease(t);
    return beforeRelease(held) * std::exp(-5.0 * (t - held) / release);
}

void addTone(StereoMix& mix, double start, double held, double hz, double gain, const ToneSettings& tone) {
    double left, right;
    panGains(tone.pan, left, right);
    double rate = mix.sampleRate();
    std::size_t first = static_cast<std::size_t>(start * rate);
    std::size_t count = static_cast<std::size_t>(tone.envelope.length(held) * rate);
    double detune = std::pow(2.0, tone.detuneCents / 1200.0);
    // The two voices start 0.37 of a cycle apart so they do not begin in phase. Only the first is
    // heard when detuneCents is 0.
    double phaseUp = 0.0, phaseDown = 0.37;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double vibrato =
            std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(twoPi * tone.vibratoHz * t) * std::min(1.0, t / 0.4));
        double step = hz * vibrato / rate;
        // Each voice moves by a ratio of 2^(cents/1200), which is about 1.0052 for 9 cents, one
        // voice up and one down.
        phaseUp += step * detune;
        phaseDown += step / detune;
        double value = tone.detuneCents > 0.0 ? 0.5 * (tone.table->at(phaseUp) + tone.table->at(phaseDown))
                                              : tone.table->at(phaseUp);
        value *= gain * tone.envelope.at(t, held);
        mix.add(first + i, value * left, value * right);
        mix.addSend(first + i, value * tone.send);
    }
}

void addSound(StereoMix& mix, double start, const std::vector<float>& sound, double gain, double pan, double send) {
    double left, right;
    panGains(pan, left, right);
    std::size_t first = static_cast<std::size_t>(start * mix.sampleRate());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        double value = gain * sound[i];
        mix.add(first + i, value * left, value * right);
        mix.addSend(first + i, value * send);
    }
}

// Equal-tempered, with note 69 at 440 Hz, so note 60 gives 261.63 Hz.
double noteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace music
