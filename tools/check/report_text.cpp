/*
 * Prints the report as lines an editor can jump to, each starting "data/disk.cfg:LINE: ". When the
 * disk is refused, only the refusal and the resources are printed. Otherwise the count line comes
 * first, then each track with its problem, note and warning, then the scroll text, then the
 * resources. A summary line with the totals from problems() and warnings() always comes last.
 */
#include "tools/check/report_output.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string fixed(double value, int decimals) {
    char text[32];
    // %.*f takes the number of decimals as an argument.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string duration(const TrackMeasure& measure) {
    // Rounding to tenths comes before the split, so 59.96 s becomes 600 tenths and prints 1:00.0
    // rather than 0:60.0.
    const auto tenths = static_cast<long long>(std::llround(measure.seconds * 10.0));
    std::string minutes = std::to_string(tenths / 600);
    std::string seconds = fixed(static_cast<double>(tenths % 600) / 10.0, 1);
    // Seconds are padded to two digits, so 5 tenths of a minute past prints 0:05.0.
    if (seconds.size() < 4) seconds.insert(0, "0");
    // "over" marks a track that was measured only up to the half-hour limit.
    return (measure.cutShort ? "over " : "") + minutes + ":" + seconds;
}

std::string levels(const TrackMeasure& measure) {
    // A peak of zero gives -inf dBFS, which is printed as "silent"; loudness is left out when the
    // meter gave none.
    if (!std::isfinite(measure.peakDbfs)) return "silent";
    std::string text = "peak " + fixed(measure.peakDbfs, 1) + " dBFS";
    if (measure.loudnessLufs) text += ", " + fixed(*measure.loudnessLufs, 1) + " LUFS";
    return text;
}

std::string quotedList(const std::vector<UndrawableCharacter>& characters) {
    std::string text;
    // Each character is put in double quotes, separated by spaces, for example "é" "\x01".
    for (const UndrawableCharacter& c : characters) text += (text.empty() ? "\"" : " \"") + c.character + "\"";
    return text;
}

std::string at(const DiskReport& report, int line) { return report.configPath + ":" + std::to_string(line) + ": "; }

void printTrack(const DiskReport& report, const TrackReport& track, std::ostream& out) {
    const std::string name = "track " + std::to_string(track.number) + ": ";
    // The heading spans the entry's three lines, from typeLine to titleLine.
    out << report.configPath << ":" << track.typeLine << "-" << track.titleLine << ": track " << track.number << " "
        << (track.type.empty() ? "(no type)" : track.type) << " \"" << track.fileName << "\" \"" << track.title << "\"";
    if (track.measure) out << ": " << duration(*track.measure) << ", " << levels(*track.measure);
    out << "\n";
    if (track.problem) {
        // checkTrack tests an entry past the end and an unknown type before any file, so those
        // problems go on the type line; any other problem is about the file and goes on the file
        // line.
        const bool aboutTheType = track.pastEnd || (track.type != "mod" && track.type != "stream");
        out << at(report, aboutTheType ? track.typeLine : track.fileLine) << name << "problem: " << *track.problem
            << "\n";
    }
    if (!track.foundAs.empty()) {
        out << at(report, track.fileLine) << name << "note: \"" << track.fileName << "\" opens " << track.foundAs
            << "\n";
    }
    if (!track.undrawable.empty()) {
        out << at(report, track.titleLine) << name << "warning: the font cannot draw " << quotedList(track.undrawable)
            << " of the title\n";
    }
}

void printScrollText(const DiskReport& report, std::ostream& out) {
    // readConfiguration leaves lastLine below firstLine when nothing follows the last entry.
    if (report.scrollLastLine < report.scrollFirstLine) {
        out << report.configPath << ": no scroll text\n";
        return;
    }
    out << report.configPath << ":" << report.scrollFirstLine;
    // A single line prints one number, and several lines print a range.
    if (report.scrollLastLine > report.scrollFirstLine) out << "-" << report.scrollLastLine;
    out << ": scroll text\n";
    // Each character appears once, with the line it first appears on.
    for (const UndrawableCharacter& c : report.scrollUndrawable) {
        out << at(report, c.line) << "scroll text: warning: the font cannot draw \"" << c.character
            << "\" (first on this line)\n";
    }
}

void printResource(const ResourceReport& resource, std::ostream& out) {
    out << resource.path << ": " << resource.what;
    if (!resource.detail.empty()) out << ", " << resource.detail;
    out << "\n";
    if (resource.problem) out << resource.path << ": problem: " << *resource.problem << "\n";
    if (resource.warning) out << resource.path << ": warning: " << *resource.warning << "\n";
}

}  // namespace

void printText(const DiskReport& report, std::ostream& out) {
    if (report.refusal) {
        out << report.configPath << ": problem: the disk is refused: " << *report.refusal << "\n";
    } else {
        out << at(report, report.countLine) << report.tracks.size()
            << (report.tracks.size() == 1 ? " track" : " tracks") << "\n";
        for (const TrackReport& track : report.tracks) printTrack(report, track, out);
        printScrollText(report, out);
    }
    for (const ResourceReport& resource : report.resources) printResource(resource, out);
    const int problems = report.problems();
    const int warnings = report.warnings();
    // A refused disk has no tracks, so it is summed up as 0 tracks.
    out << "velmora-check: " << report.tracks.size() << (report.tracks.size() == 1 ? " track, " : " tracks, ")
        << problems << (problems == 1 ? " problem, " : " problems, ") << warnings
        << (warnings == 1 ? " warning" : " warnings")
        << (problems == 0 ? ": the disk plays without a message\n" : ": the program would show a message\n");
}
