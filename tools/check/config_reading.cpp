/*
 * Reads data/disk.cfg through the program's own readers (readTrackCount, readTrackEntry,
 * readScrollText) and notes the lines that each part of it stands on. Each track takes the three
 * lines after the count's line, and the scroll text starts on the line after the last entry. A
 * file that cannot be opened, or whose count is refused, sets only the refusal and returns an
 * empty text.
 */
#include "tools/check/config_reading.h"

#include "tools/check/undrawable_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The messages are the program's own, so that an author can match what the program showed.
constexpr const char* kCannotOpen = "Cannot open the disk configuration data/disk.cfg";

// Counts the line feeds in the first offset bytes, which is the zero-based line that the offset
// falls on.
int linesBefore(const std::string& content, std::size_t offset) {
    return static_cast<int>(std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Lines that hold something: a last line without a line feed counts.
int lineCount(const std::string& content) {
    // For example, "a\nb" has one feed and an unfinished last line, which gives 2; "a\nb\n" also
    // gives 2.
    const int feeds = linesBefore(content, content.size());
    return feeds + (!content.empty() && content.back() != '\n' ? 1 : 0);
}

}  // namespace

std::string readConfiguration(DiskReport& report) {
    std::ifstream file(report.configPath, std::ios::binary);
    if (!file) {
        report.refusal = kCannotOpen;
        return {};
    }
    const std::string content((std::istreambuf_iterator<char>(file)), {});
    std::istringstream in(content);
    std::int32_t count = 0;
    if (auto error = readTrackCount(in, content.size(), count)) {
        report.refusal = error->message;
        return {};
    }
    // The count's line is the last one read; the entries start on the next.
    const auto afterCount = in.tellg() < 0 ? content.size() : static_cast<std::size_t>(in.tellg());
    // A count on an unfinished last line has no feed before its end, so one is added: "3" alone
    // and "3\n" both give countLine 1.
    const bool countEndsFile = afterCount >= content.size() && (content.empty() || content.back() != '\n');
    report.countLine = linesBefore(content, afterCount) + (countEndsFile ? 1 : 0);
    const int lines = lineCount(content);

    int line = report.countLine + 1;
    for (std::int32_t i = 0; i < count; ++i, line += 3) {
        const TrackEntry entry = readTrackEntry(in);
        TrackReport track;
        track.number = i + 1;
        track.typeLine = line;
        track.fileLine = line + 1;
        track.titleLine = line + 2;
        // The entry is still read and kept, so that track numbers and lines run on; checkTrack
        // refuses it.
        track.pastEnd = line > lines;
        track.type = entry.type;
        track.fileName = entry.fileName;
        track.path = musicPath(entry.fileName);
        track.title = entry.title;
        track.undrawable = undrawableCharacters(entry.title, track.titleLine);
        report.tracks.push_back(std::move(track));
    }
    std::string scrollText = readScrollText(in);
    report.scrollFirstLine = line;
    report.scrollLastLine = std::max(lines, line - 1);
    report.scrollUndrawable = undrawableCharacters(scrollText, line);
    return scrollText;
}
