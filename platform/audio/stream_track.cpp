#include "platform/audio/stream_track.h"

#include "platform/audio/regular_file.h"
#include "platform/audio/stream_source.h"

#include <optional>

namespace audio {
namespace {

std::unique_ptr<Source> openDecoder(const std::filesystem::path& path) {
    std::optional<RegularFile> file = RegularFile::open(path);
    if (!file) return nullptr;
    return openStream(std::move(*file));
}

class StreamTrack final : public Source {
public:
    explicit StreamTrack(std::filesystem::path path) : path_(std::move(path)) {}

    std::size_t render(float* stereo, std::size_t frames) override {
        if (!wake()) return 0;
        const std::size_t produced = decoder_->render(stereo, frames);
        position_ += produced;
        return produced;
    }

    bool seek(std::uint64_t frame) override {
        if (decoder_ && !decoder_->seek(frame)) return false;
        position_ = frame;
        return true;
    }

    void rest() override { decoder_.reset(); }

    // The file may have changed or gone since the load; then the track does not play.
    bool wake() override {
        if (decoder_) return true;
        std::unique_ptr<Source> decoder = openDecoder(path_);
        if (!decoder || (position_ != 0 && !decoder->seek(position_))) return false;
        decoder_ = std::move(decoder);
        return true;
    }

private:
    std::filesystem::path path_;
    std::unique_ptr<Source> decoder_;
    // In mix frames from the beginning: where a woken decoder goes on from.
    std::uint64_t position_ = 0;
};

}  // namespace

std::unique_ptr<Source> openStreamTrack(std::filesystem::path path) {
    if (!openDecoder(path)) return nullptr;
    return std::make_unique<StreamTrack>(std::move(path));
}

}  // namespace audio
