/*
 * Writes the DiskReport as one JSON object built by hand. quoted escapes strings, number prints
 * two decimals or null, and track and resource each give one object on a line of its own. Optional
 * values become null. The totals come from problems() and warnings(), so they match the text
 * report.
 */
#include "tools/check/report_output.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// JSON strings must be UTF-8: a byte that starts no character becomes U+FFFD.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else {
            const std::size_t length = c >= 0xF8 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            bool whole = length > 0 && i + length <= text.size();
            for (std::size_t k = 1; whole && k < length; ++k)
                whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (whole) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                out += "\\ufffd";
                ++i;
            }
        }
    }
    return out + "\"";
}

std::string number(double value) {
    // JSON has no infinities, so the -inf peak of a silent track is written as null.
    if (!std::isfinite(value)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string optionalText(const std::optional<std::string>& text) { return text ? quoted(*text) : "null"; }

std::string characters(const std::vector<UndrawableCharacter>& list) {
    std::string out = "[";
    for (const UndrawableCharacter& c : list) {
        // A size above 1 means something already follows "[", so every item but the first is
        // preceded by a separator.
        if (out.size() > 1) out += ", ";
        out += "{\"character\": " + quoted(c.character) + ", \"line\": " + std::to_string(c.line) + "}";
    }
    return out + "]";
}

std::string track(const TrackReport& t) {
    std::string out = "{\"number\": " + std::to_string(t.number);
    out += ", \"lines\": {\"type\": " + std::to_string(t.typeLine) + ", \"file\": " + std::to_string(t.fileLine) +
           ", \"title\": " + std::to_string(t.titleLine) + "}";
    out += ", \"type\": " + quoted(t.type) + ", \"file\": " + quoted(t.fileName) + ", \"path\": " + quoted(t.path);
    // An empty foundAs means the file opened under the name as written.
    out += ", \"foundAs\": " + (t.foundAs.empty() ? std::string("null") : quoted(t.foundAs));
    // "loads" is derived from the presence of a measure, which checkTrack sets only for a track
    // that loaded.
    out += ", \"loads\": " + std::string(t.measure ? "true" : "false");
    out += ", \"problem\": " + optionalText(t.problem);
    // Length and levels are written only for a track that loaded; a track that did not load simply
    // has no such keys.
    if (t.measure) {
        out += ", \"seconds\": " + number(t.measure->seconds);
        out += ", \"measuredWhole\": " + std::string(t.measure->cutShort ? "false" : "true");
        out += ", \"peakDbfs\": " + number(t.measure->peakDbfs);
        out += ", \"loudnessLufs\": " + (t.measure->loudnessLufs ? number(*t.measure->loudnessLufs) : "null");
    }
    out += ", \"title\": " + quoted(t.title) + ", \"undrawable\": " + characters(t.undrawable) + "}";
    return out;
}

std::string resource(const ResourceReport& r) {
    return "{\"what\": " + quoted(r.what) + ", \"path\": " + quoted(r.path) +
           ", \"loads\": " + (r.loads ? "true" : "false") + ", \"detail\": " + quoted(r.detail) +
           ", \"problem\": " + optionalText(r.problem) + ", \"warning\": " + optionalText(r.warning) + "}";
}

}  // namespace

void printJson(const DiskReport& report, std::ostream& out) {
    out << "{\n  \"config\": " << quoted(report.configPath) << ",\n  \"refused\": " << optionalText(report.refusal)
        << ",\n  \"countLine\": " << report.countLine << ",\n  \"tracks\": [";
    // The first element starts a new line without a comma, and each later one is preceded by
    // ",\n"; an empty list prints as [].
    for (std::size_t i = 0; i < report.tracks.size(); ++i) out << (i ? ",\n    " : "\n    ") << track(report.tracks[i]);
    out << (report.tracks.empty() ? "]" : "\n  ]") << ",\n  \"scrollText\": {\"firstLine\": " << report.scrollFirstLine
        << ", \"lastLine\": " << report.scrollLastLine << ", \"undrawable\": " << characters(report.scrollUndrawable)
        << "},\n  \"resources\": [";
    for (std::size_t i = 0; i < report.resources.size(); ++i)
        out << (i ? ",\n    " : "\n    ") << resource(report.resources[i]);
    // Closing with "\n  ]" keeps the output valid JSON even when there are no resources.
    out << "\n  ],\n  \"problems\": " << report.problems() << ",\n  \"warnings\": " << report.warnings() << "\n}\n";
}
