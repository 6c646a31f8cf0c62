// The mix heard through Web Audio: a script node on the page's audio context
// pulls it block by block on the main thread, between the program's frames
// (the program yields to the browser in Sleep).
#pragma once

#include "platform/audio/output.h"

#include <cstdint>
#include <vector>

namespace audio {

class WebAudioOutput final : public Output {
public:
    bool start(MixSource& mix) override;
    void stop() override;
    std::uint64_t heardFrame() const override;

    // Called by the script node: fills the output's block and returns it.
    float* pull(int frames);

private:
    MixSource* mix_ = nullptr;
    std::vector<float> block_;
    std::uint64_t pulledFrames_ = 0;
    std::uint64_t blockFrames_ = 0;
};

}  // namespace audio
