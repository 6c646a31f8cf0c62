// How the channels of a multichannel file are heard on two speakers.
#pragma once

#include <span>
#include <vector>

namespace audio {

struct StereoGains {
    float left;
    float right;
};

// File channel order when a file does not name its channels: the one Ogg
// (Vorbis, Opus) fixes, or the one WAV and FLAC use.
enum class ChannelOrder { vorbis, wave };

// The sndfile position (SF_CHANNEL_MAP_*) of each channel of a file of
// `channels` channels that carries no map; past eight channels, those after
// the eighth are SF_CHANNEL_MAP_INVALID.
std::vector<int> defaultPositions(int channels, ChannelOrder order);

// The share of each channel in the left and right of the mix: front sides and
// mono as they are, centre and surround at -3 dB (a centre-only file is heard
// on both sides), the low-frequency channel and unknown positions left out.
std::vector<StereoGains> stereoGains(std::span<const int> positions);

}  // namespace audio
