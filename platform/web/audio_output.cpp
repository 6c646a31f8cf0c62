#include "platform/web/audio_output.h"

#include "platform/audio/source.h"

#include <emscripten/emscripten.h>

namespace audio {

namespace {

// Frames per block the script node asks for: small enough that the spectrum
// follows the music, large enough that a busy frame does not starve it.
constexpr int kNodeFrames = 2048;

// clang-format off
EM_JS(int, connectScriptNode, (WebAudioOutput * output, int blockFrames, int rate), {
    try {
        const context = Module.velmoraAudioContext || new AudioContext({sampleRate: rate});
        Module.velmoraAudioContext = context;
        const node = context.createScriptProcessor(blockFrames, 0, 2);
        node.onaudioprocess = (event) => {
            const left = event.outputBuffer.getChannelData(0);
            const right = event.outputBuffer.getChannelData(1);
            const block = Module._velmora_pull_audio(output, left.length);
            let peak = 0;
            if (block) {
                const samples = HEAPF32.subarray(block >> 2, (block >> 2) + left.length * 2);
                for (let i = 0; i < left.length; ++i) {
                    left[i] = samples[2 * i];
                    right[i] = samples[2 * i + 1];
                    peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
                }
            } else {
                left.fill(0);
                right.fill(0);
            }
            Module.velmoraOutputLevel = peak;
        };
        node.connect(context.destination);
        Module.velmoraScriptNode = node;
        if (context.state !== 'running') context.resume();
        return 1;
    } catch (e) {
        console.warn('velmora: no sound output: ' + e);
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(void, disconnectScriptNode, (), {
    const node = Module.velmoraScriptNode;
    if (!node) return;
    node.onaudioprocess = null;
    node.disconnect();
    Module.velmoraScriptNode = null;
    Module.velmoraOutputLevel = 0;
});
// clang-format on

}  // namespace

bool WebAudioOutput::start(MixSource& mix) {
    mix_ = &mix;
    blockFrames_ = kNodeFrames;
    block_.assign(kNodeFrames * kMixChannels, 0.0f);
    if (connectScriptNode(this, kNodeFrames, kMixRate)) return true;
    mix_ = nullptr;
    return false;
}

void WebAudioOutput::stop() {
    disconnectScriptNode();
    mix_ = nullptr;
}

// The block just handed over is heard after the one before it has played.
std::uint64_t WebAudioOutput::heardFrame() const {
    return pulledFrames_ > blockFrames_ ? pulledFrames_ - blockFrames_ : 0;
}

float* WebAudioOutput::pull(int frames) {
    if (!mix_ || frames <= 0) return nullptr;
    const auto wanted = static_cast<std::size_t>(frames) * kMixChannels;
    if (block_.size() < wanted) block_.resize(wanted);
    mix_->render(std::span<float>(block_.data(), wanted));
    pulledFrames_ += static_cast<std::uint64_t>(frames);
    return block_.data();
}

std::unique_ptr<Output> makeOutput() { return std::make_unique<WebAudioOutput>(); }

// The page mixes on its one thread from streams decoded whole: nothing waits for a disk.
std::unique_ptr<Source> readAheadWhereNeeded(std::unique_ptr<Source> source) { return source; }

}  // namespace audio

extern "C" EMSCRIPTEN_KEEPALIVE float* velmora_pull_audio(audio::WebAudioOutput* output, int frames) {
    return output ? output->pull(frames) : nullptr;
}
