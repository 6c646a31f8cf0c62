/*
 * Opens a path only when it is a regular file and reads it whole; RegularFile owns the descriptor
 * and closes it when destroyed, and a move empties the source to -1 so that only one object closes
 * it.
 */
#include "platform/audio/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace audio {

std::optional<RegularFile> RegularFile::open(const std::filesystem::path& path) {
    // Non-blocking so that opening a FIFO cannot hang; the check below then refuses it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    // Wrapped before the checks, so every early return below closes the descriptor.
    RegularFile file(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const int flags = ::fcntl(descriptor, F_GETFL);
    // Blocking mode is restored so that readAll waits for data instead of failing with EAGAIN.
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) return std::nullopt;
    return file;
}

RegularFile::RegularFile(int descriptor) : descriptor_(descriptor) {}

RegularFile::RegularFile(RegularFile&& other) noexcept : descriptor_(other.release()) {}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

int RegularFile::release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

std::optional<std::vector<std::uint8_t>> RegularFile::readAll() {
    std::vector<std::uint8_t> content;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor_, chunk, sizeof chunk);
        // A read of zero is the end of the file; an interrupted read is retried, and any other
        // error drops what was read.
        if (count == 0) return content;
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        content.insert(content.end(), chunk, chunk + count);
    }
}

}  // namespace audio
