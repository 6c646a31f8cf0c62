/*
 * Decides how each channel of a multichannel file reaches the two sides of the mix.
 * defaultPositions gives sndfile positions for a file without a channel map, in Ogg or WAV order,
 * and stereoGains turns any list of positions into left and right gains.
 */
#include "platform/audio/channel_downmix.h"

#include <sndfile.h>

#include <algorithm>
#include <array>

namespace audio {
namespace {

// This is 1/√2. A centre channel at this gain on both sides keeps its total power.
constexpr float kMinus3dB = 0.70710678f;

// Layouts of 3 to 8 channels, unused places zero; 1 and 2 are mono and left/right in every order.
constexpr int FL = SF_CHANNEL_MAP_FRONT_LEFT;
constexpr int FR = SF_CHANNEL_MAP_FRONT_RIGHT;
constexpr int FC = SF_CHANNEL_MAP_FRONT_CENTER;
constexpr int LFE = SF_CHANNEL_MAP_LFE;
constexpr int BL = SF_CHANNEL_MAP_REAR_LEFT;
constexpr int BR = SF_CHANNEL_MAP_REAR_RIGHT;
constexpr int BC = SF_CHANNEL_MAP_REAR_CENTER;
constexpr int SL = SF_CHANNEL_MAP_SIDE_LEFT;
constexpr int SR = SF_CHANNEL_MAP_SIDE_RIGHT;

using Layout = std::array<int, 8>;

// Rows are indexed by channel count minus 3. Their zero padding is never copied, because only as
// many entries as there are channels are taken.
constexpr std::array<Layout, 6> kVorbisLayouts{{
    {FL, FC, FR},
    {FL, FR, BL, BR},
    {FL, FC, FR, BL, BR},
    {FL, FC, FR, BL, BR, LFE},
    {FL, FC, FR, SL, SR, BC, LFE},
    {FL, FC, FR, SL, SR, BL, BR, LFE},
}};

// In WAV order the low-frequency channel comes fourth.
constexpr std::array<Layout, 6> kWaveLayouts{{
    {FL, FR, FC},
    {FL, FR, BL, BR},
    {FL, FR, FC, BL, BR},
    {FL, FR, FC, LFE, BL, BR},
    {FL, FR, FC, LFE, BC, SL, SR},
    {FL, FR, FC, LFE, BL, BR, SL, SR},
}};

// Left positions go only left and right positions only right. Rear, side and top-side positions
// are heard at -3 dB on their own side. The low-frequency channel and unknown positions fall to
// the default of zero.
StereoGains gainsOf(int position) {
    switch (position) {
        case SF_CHANNEL_MAP_MONO:
        case SF_CHANNEL_MAP_AMBISONIC_B_W: return {1.0f, 1.0f};
        case SF_CHANNEL_MAP_LEFT:
        case SF_CHANNEL_MAP_FRONT_LEFT:
        case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER: return {1.0f, 0.0f};
        case SF_CHANNEL_MAP_RIGHT:
        case SF_CHANNEL_MAP_FRONT_RIGHT:
        case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER: return {0.0f, 1.0f};
        case SF_CHANNEL_MAP_CENTER:
        case SF_CHANNEL_MAP_FRONT_CENTER:
        case SF_CHANNEL_MAP_REAR_CENTER:
        case SF_CHANNEL_MAP_TOP_CENTER:
        case SF_CHANNEL_MAP_TOP_FRONT_CENTER:
        case SF_CHANNEL_MAP_TOP_REAR_CENTER: return {kMinus3dB, kMinus3dB};
        case SF_CHANNEL_MAP_REAR_LEFT:
        case SF_CHANNEL_MAP_SIDE_LEFT:
        case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
        case SF_CHANNEL_MAP_TOP_REAR_LEFT: return {kMinus3dB, 0.0f};
        case SF_CHANNEL_MAP_REAR_RIGHT:
        case SF_CHANNEL_MAP_SIDE_RIGHT:
        case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
        case SF_CHANNEL_MAP_TOP_REAR_RIGHT: return {0.0f, kMinus3dB};
        default: return {0.0f, 0.0f};
    }
}

}  // namespace

// For 6 channels in WAV order this gives FL FR FC LFE BL BR, whose gains are (1,0) (0,1)
// (0.707,0.707) (0,0) (0.707,0) (0,0.707).
std::vector<int> defaultPositions(int channels, ChannelOrder order) {
    if (channels == 1) return {SF_CHANNEL_MAP_MONO};
    if (channels == 2) return {FL, FR};
    // A count of zero or less gives an empty list.
    std::vector<int> positions(static_cast<std::size_t>(std::max(channels, 0)), SF_CHANNEL_MAP_INVALID);
    if (channels < 3) return positions;
    // Past eight channels the first eight are taken as 7.1 and the rest left out.
    const auto& layouts = order == ChannelOrder::vorbis ? kVorbisLayouts : kWaveLayouts;
    // For 10 channels, the first eight use the 7.1 row and the last two stay invalid.
    const std::size_t known = std::min<std::size_t>(static_cast<std::size_t>(channels), 8);
    std::copy_n(layouts[known - 3].begin(), known, positions.begin());
    return positions;
}

// There is one gain pair per position, in the same order.
std::vector<StereoGains> stereoGains(std::span<const int> positions) {
    std::vector<StereoGains> gains;
    gains.reserve(positions.size());
    for (const int position : positions) gains.push_back(gainsOf(position));
    return gains;
}

}  // namespace audio
