#include "platform/audio/read_ahead_source.h"
#include "platform/audio/sdl_output.h"

namespace audio {

// The default device where one opens; silence at real-time pace where none does.
std::unique_ptr<Output> makeOutput() {
    std::vector<std::unique_ptr<Output>> candidates;
    candidates.push_back(std::make_unique<SdlDeviceOutput>());
    candidates.push_back(std::make_unique<PacedSilentOutput>());
    return std::make_unique<FirstWorkingOutput>(std::move(candidates));
}

std::unique_ptr<Source> readAheadWhereNeeded(std::unique_ptr<Source> source) {
    return source ? readAhead(std::move(source)) : nullptr;
}

}  // namespace audio
