// The BASS calls: each does its work through the engine, then reports itself
// to the trace observer, if there is one.
#include "platform/bass.h"

#include "platform/audio/disk_path.h"
#include "platform/audio/engine.h"
#include "platform/audio/faults.h"
#include "platform/audio/module_source.h"
#include "platform/audio/regular_file.h"
#include "platform/audio/stream_track.h"
#include "platform/audio/trace.h"
#include "platform/utf8.h"

#include <concepts>
#include <string>

namespace {

using audio::Engine;
using audio::trace::boolean;
using audio::trace::pointer;

// All bits set. GetVolume returns this when there is no output, and ChannelGetData returns it on
// failure.
constexpr DWORD kFailedDword = static_cast<DWORD>(-1);
// Byte positions from the API are converted to mix frames with this. For a stereo float mix it is
// 8 bytes, so position 800 is frame 100.
constexpr QWORD kBytesPerMixFrame = audio::kMixChannels * sizeof(float);

template <std::integral T>
std::string number(T value) {
    return std::to_string(value);
}

// Builds one trace record from the call's name, its argument texts and its result text.
void report(const char* name, std::vector<std::string> args, std::string result) {
    audio::trace::emit({name, std::move(args), std::move(result)});
}

// With BASS_UNICODE the pointer is read as a wide string and converted to UTF-8; otherwise its
// bytes are used as they are.
std::string pathText(const void* file, DWORD flags) {
    if (flags & BASS_UNICODE) return platform::utf8FromWide(static_cast<const wchar_t*>(file));
    return static_cast<const char*>(file);
}

// Memory pointers and null are traced as pointers, so pathText is only ever given a real path.
std::string fileArgument(BOOL mem, const void* file, DWORD flags) {
    if (mem || !file) return pointer(file);
    return audio::trace::text(pathText(file, flags));
}

enum class SourceKind { module, stream };

// The path is first resolved against the disk. Streams are opened with read-ahead where needed. A
// module's whole file is read into memory, and BASS_MUSIC_RAMP switches on volume ramping. A
// failure to open or read gives null, which load turns into handle 0.
std::unique_ptr<audio::Source> openSource(const std::string& path, SourceKind kind, DWORD flags) {
    const std::filesystem::path resolved = audio::resolveDiskPath(path);
    if (kind == SourceKind::stream) return audio::readAheadWhereNeeded(audio::openStreamTrack(resolved));
    std::optional<audio::RegularFile> file = audio::RegularFile::open(resolved);
    if (!file) return nullptr;
    const std::optional<std::vector<std::uint8_t>> content = file->readAll();
    if (!content) return nullptr;
    return audio::openModule(*content, {.volumeRamping = (flags & BASS_MUSIC_RAMP) != 0});
}

// Only whole files are played: loading from memory or from a part of a file is
// not offered and fails.
DWORD load(SourceKind kind, BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags) {
    // Handle 0 is the failure result for every rejection here.
    if (mem || !file || offset != 0 || length != 0) return 0;
    const std::string path = pathText(file, flags);
    // A path named by the fault settings fails before any file is opened. Loading also needs a
    // started engine.
    if (audio::faults().loadFails(path) || !Engine::instance().initialised()) return 0;
    std::unique_ptr<audio::Source> source = openSource(path, kind, flags);
    return source ? Engine::instance().addChannel(std::move(source)) : 0;
}

}  // namespace

// The version comes from the fault settings, which bass_headless::reportVersion can change.
DWORD BASS_GetVersion() {
    const DWORD version = audio::faults().reportedVersion;
    // Arguments are formatted only while tracing is active, and after the work, so the result can
    // be included.
    if (audio::trace::active()) report("BASS_GetVersion", {}, number(version));
    return version;
}

// The mix always runs at 44,100 Hz on the default output, whichever device and
// rate are asked for.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid) {
    // A forced failure short-circuits, so the engine is not started. The device, rate, flags,
    // window and clsid are only traced.
    const BOOL done = !audio::faults().failInit && Engine::instance().init();
    if (audio::trace::active()) {
        report("BASS_Init", {number(device), number(freq), number(flags), pointer(window), pointer(clsid)},
               boolean(done));
    }
    return done;
}

// This returns false when the engine was not started. Otherwise the output is stopped and every
// channel is freed, so earlier handles become invalid.
BOOL BASS_Free() {
    const BOOL done = Engine::instance().shutdown();
    if (audio::trace::active()) report("BASS_Free", {}, boolean(done));
    return done;
}

// freq is only traced.
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD freq) {
    const HMUSIC handle = load(SourceKind::module, mem, file, offset, length, flags);
    if (audio::trace::active()) {
        report(
            "BASS_MusicLoad",
            {boolean(mem), fileArgument(mem, file, flags), number(offset), number(length), number(flags), number(freq)},
            number(handle));
    }
    return handle;
}

BOOL BASS_MusicFree(HMUSIC handle) {
    const BOOL done = Engine::instance().freeChannel(handle);
    if (audio::trace::active()) report("BASS_MusicFree", {number(handle)}, boolean(done));
    return done;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags) {
    const HSTREAM handle = load(SourceKind::stream, mem, file, offset, length, flags);
    if (audio::trace::active()) {
        report("BASS_StreamCreateFile",
               {boolean(mem), fileArgument(mem, file, flags), number(offset), number(length), number(flags)},
               number(handle));
    }
    return handle;
}

// restart != FALSE turns any nonzero BOOL into true. The channel restarts from its beginning when
// restart is set or it has played to its end.
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) {
    const BOOL done = Engine::instance().play(handle, restart != FALSE);
    if (audio::trace::active()) report("BASS_ChannelPlay", {number(handle), boolean(restart)}, boolean(done));
    return done;
}

BOOL BASS_ChannelStop(DWORD handle) {
    const BOOL done = Engine::instance().stop(handle);
    if (audio::trace::active()) report("BASS_ChannelStop", {number(handle)}, boolean(done));
    return done;
}

// Pausing fails unless the channel is playing.
BOOL BASS_ChannelPause(DWORD handle) {
    const BOOL done = Engine::instance().pause(handle);
    if (audio::trace::active()) report("BASS_ChannelPause", {number(handle)}, boolean(done));
    return done;
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position) {
    // Bytes that do not fill a whole frame are dropped: position 805 seeks to frame 100.
    const BOOL done = Engine::instance().seek(handle, position / kBytesPerMixFrame);
    if (audio::trace::active()) {
        report("BASS_ChannelSetPosition", {number(handle), number(position)}, boolean(done));
    }
    return done;
}

DWORD BASS_ChannelIsActive(DWORD handle) {
    // The activity values pass through as numbers: 0 stopped, 1 playing, 3 paused. An unknown
    // handle reads as stopped.
    const auto activity = static_cast<DWORD>(Engine::instance().activity(handle));
    if (audio::trace::active()) report("BASS_ChannelIsActive", {number(handle)}, number(activity));
    return activity;
}

DWORD BASS_GetVolume() {
    const DWORD volume = Engine::instance().volume().value_or(kFailedDword);
    if (audio::trace::active()) report("BASS_GetVolume", {}, number(volume));
    return volume;
}

// Volumes run from 0 to 100. Values above 100 fail, and so does any call made without an output.
BOOL BASS_SetVolume(DWORD volume) {
    const BOOL done = Engine::instance().setVolume(volume);
    if (audio::trace::active()) report("BASS_SetVolume", {number(volume)}, boolean(done));
    return done;
}

// Only the BASS_DATA_FFT512 request is served. It fills kSpectrumBins floats and returns their
// byte count. A null buffer, any other length, an unknown or stopped channel, or no output gives
// kFailedDword.
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
    constexpr DWORD kSpectrumBytes = audio::kSpectrumBins * sizeof(float);
    const bool done = buffer && length == BASS_DATA_FFT512 &&
                      Engine::instance().spectrum(handle, std::span<float, audio::kSpectrumBins>(
                                                              static_cast<float*>(buffer), audio::kSpectrumBins));
    const DWORD result = done ? kSpectrumBytes : kFailedDword;
    if (audio::trace::active()) {
        report("BASS_ChannelGetData", {number(handle), pointer(buffer), number(length)}, number(result));
    }
    return result;
}
