// A source whose decoding may wait for the disk (a stream's file reads),
// played from frames decoded ahead on a thread that all such sources share, so
// that the device callback that mixes it never waits for a read.
#pragma once

#include "platform/audio/source.h"

#include <memory>

namespace audio {

// Reading ahead begins at the source's first seek or first render; a seek
// decodes its first frames on the calling thread, so that a restart or a jump
// is heard in the next buffer. A render that finds too little ready plays
// silence for the rest and counts an underrun.
std::unique_ptr<Source> readAhead(std::unique_ptr<Source> source);

}  // namespace audio
