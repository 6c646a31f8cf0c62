// A stream track as the disk holds it: a disk may list thousands, so a track
// holds its file and its decoder only while it is the one that plays.
#pragma once

#include "platform/audio/source.h"

#include <filesystem>
#include <memory>

namespace audio {

// Opens the file and reads its header once, so that a file that cannot be
// played fails here, at load, then lets it go until the track is woken.
// Returns nothing for a file that cannot be played.
std::unique_ptr<Source> openStreamTrack(std::filesystem::path path);

}  // namespace audio
