/*
 * Checks one track entry from the report. An entry past the end of the file, or one whose type is
 * neither "mod" nor "stream", is refused before any file is touched. Otherwise the path is
 * resolved as the audio code resolves it, the file is opened as a module or as a stream, and a
 * loaded source is measured. Each outcome is written into the TrackReport's problem, foundAs and
 * measure.
 */
#include "tools/check/track_check.h"

#include "platform/audio/disk_path.h"
#include "platform/audio/module_source.h"
#include "platform/audio/regular_file.h"
#include "platform/audio/stream_track.h"
#include "tools/check/track_measure.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A failure to open or to read gives null, which checkTrack turns into a message through
// whyNotLoaded.
std::unique_ptr<audio::Source> loadModule(const fs::path& path) {
    std::optional<audio::RegularFile> file = audio::RegularFile::open(path);
    if (!file) return nullptr;
    const std::optional<std::vector<std::uint8_t>> content = file->readAll();
    if (!content) return nullptr;
    // As the disk loads its modules: with volume ramping.
    return audio::openModule(*content, {.volumeRamping = true});
}

// Why a file did not load, in the words an author needs.
std::string whyNotLoaded(const TrackReport& track, const fs::path& path) {
    std::error_code error;
    const std::string shown = "\"" + track.fileName + "\" (" + path.generic_string() + ")";
    // The checks run in order: no file, then not a regular file, then unreadable by type. An error
    // while looking counts as no file, since exists returns false then.
    if (!fs::exists(path, error)) return "no file " + shown;
    if (!fs::is_regular_file(path, error)) return shown + " is not a file";
    if (track.type == "mod") return shown + " is not a module libopenmpt can read";
    return shown + " is not an audio file libsndfile can read";
}

// The name the program was given, with the folders as written.
std::string literalPath(const TrackReport& track) { return "data/music/" + track.fileName; }

}  // namespace

void checkTrack(TrackReport& track) {
    if (track.pastEnd) {
        track.problem = "the file ends before this track's entry";
        return;
    }
    if (track.type != "mod" && track.type != "stream") {
        track.problem = "type \"" + track.type + "\" is neither \"mod\" nor \"stream\" (letter case and blanks count)";
        return;
    }
    const fs::path path = audio::resolveDiskPath(track.path);
    // foundAs is set only when the resolved path, in generic form, differs from data/music/
    // followed by the name as written.
    if (path.generic_string() != literalPath(track)) track.foundAs = path.generic_string();
    std::unique_ptr<audio::Source> source = track.type == "mod" ? loadModule(path) : audio::openStreamTrack(path);
    if (!source) {
        track.problem = whyNotLoaded(track, path);
        return;
    }
    // measure is set only here, so its presence means that the track loaded.
    track.measure = measureTrack(*source);
}
