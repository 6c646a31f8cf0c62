// Where the mix goes. The core does not know which output it has: the program
// links the SDL2 device output, tests and the capture tool an output rendered
// in virtual time. Each output library defines makeOutput.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace audio {

class Source;

// The mix an output pulls: interleaved 44,100 Hz float stereo, in order.
class MixSource {
public:
    virtual void render(std::span<float> stereo) = 0;

protected:
    ~MixSource() = default;
};

class Output {
public:
    virtual ~Output() = default;
    // Begins pulling the mix; false when this output cannot run.
    virtual bool start(MixSource& mix) = 0;
    // After it returns, the mix is not pulled again.
    virtual void stop() = 0;
    // The index, counted in mix frames since start, of the frame being heard now.
    virtual std::uint64_t heardFrame() const = 0;
    // Why the last start failed, in the words of the system below; empty when it did not say.
    virtual std::string failure() const { return {}; }
};

std::unique_ptr<Output> makeOutput();
// A source whose render may wait for the disk, made fit to play on this
// output: the device output mixes in its callback and reads such a source
// ahead; the virtual output mixes on the clock's thread and plays it as it is.
std::unique_ptr<Source> readAheadWhereNeeded(std::unique_ptr<Source> source);

}  // namespace audio
