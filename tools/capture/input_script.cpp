/*
 * Parses the capture input script. Each line holds a time in milliseconds followed by a key,
 * mouse, close or quit event, and '#' starts a comment. parseScript splits the text into lines,
 * strips comments, and breaks each line into whitespace-separated words for parseLine. parseLine
 * uses keyCode to turn key names into virtual-key codes. Parsing stops at the first bad line and
 * reports its one-based number and the reason. Events keep file order and are not sorted by time.
 */
#include "tools/capture/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace {

// The map is built on the first call. Its transparent std::less<> comparator allows lookups by
// string_view, although keyCode passes an already lowered std::string.
const std::map<std::string, unsigned, std::less<>>& namedKeys() {
    static const std::map<std::string, unsigned, std::less<>> keys = {
        {"escape", 0x1B}, {"esc", 0x1B},       {"enter", 0x0D},    {"return", 0x0D}, {"space", 0x20},
        {"tab", 0x09},    {"backspace", 0x08}, {"left", 0x25},     {"up", 0x26},     {"right", 0x27},
        {"down", 0x28},   {"kp_plus", 0x6B},   {"kp_minus", 0x6D}, {"plus", 0xBB},   {"minus", 0xBD},
        {"alt", 0x12},    {"shift", 0x10},     {"control", 0x11},  {"ctrl", 0x11},   {"home", 0x24},
        {"end", 0x23},    {"insert", 0x2D},    {"delete", 0x2E},   {"pageup", 0x21}, {"pagedown", 0x22},
    };
    return keys;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

template <typename T>
bool parseNumber(std::string_view text, T& value, int base = 10) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    // Any whitespace separates words, including the '\r' that a CRLF file leaves at the end of
    // each line.
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::string_view withoutComment(std::string_view line) {
    // There is no quoting, so a '#' anywhere ends the line's content.
    const auto hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

// One line's event, or the reason it is malformed.
std::optional<ScriptEvent> parseLine(const std::vector<std::string>& w, std::string& reason) {
    using Kind = ScriptEvent::Kind;
    ScriptEvent event{};
    // w must not be empty; parseScript skips blank lines before calling.
    if (!parseNumber(w[0], event.at)) {
        reason = "the time \"" + w[0] + "\" is not a number of milliseconds";
        return std::nullopt;
    }
    if (w.size() < 2) {
        reason = "an event is missing after the time";
        return std::nullopt;
    }
    const std::string verb = lower(w[1]);
    const std::size_t n = w.size();
    // A known verb with the wrong number of words falls through to the final message: "100 move 5"
    // has n = 3 and reports that "move" is not an event with 1 argument(s).
    if ((verb == "down" || verb == "up") && n == 3) {
        const auto code = keyCode(w[2]);
        if (!code) {
            reason = "unknown key \"" + w[2] + "\"";
            return std::nullopt;
        }
        event.kind = verb == "down" ? Kind::KeyDown : Kind::KeyUp;
        event.virtualKey = *code;
        return event;
    }
    if (verb == "move" && n == 4) {
        if (!parseNumber(w[2], event.x) || !parseNumber(w[3], event.y)) {
            reason = "move needs two whole numbers, X and Y";
            return std::nullopt;
        }
        event.kind = Kind::Move;
        return event;
    }
    if ((verb == "lbutton" || verb == "rbutton") && n == 3) {
        const std::string state = lower(w[2]);
        if (state != "down" && state != "up") {
            reason = verb + " must be followed by down or up";
            return std::nullopt;
        }
        const bool left = verb == "lbutton";
        event.kind =
            state == "down" ? (left ? Kind::LeftDown : Kind::RightDown) : (left ? Kind::LeftUp : Kind::RightUp);
        return event;
    }
    if ((verb == "close" || verb == "quit") && n == 2) {
        event.kind = verb == "close" ? Kind::Close : Kind::Quit;
        return event;
    }
    // The verb is quoted as the script wrote it, not in its lowered form.
    reason = "\"" + w[1] + "\" is not an event with " + std::to_string(n - 2) + " argument(s)";
    return std::nullopt;
}

}  // namespace

std::optional<unsigned> keyCode(std::string_view name) {
    const std::string key = lower(name);
    // Hex is tried first, so "0x41" gives 0x41 and "0x100" fails the range check. A bare "0x" is
    // too short for this branch and ends in the name lookup.
    if (key.size() > 2 && key[0] == '0' && key[1] == 'x') {
        unsigned code = 0;
        if (parseNumber(std::string_view(key).substr(2), code, 16) && code < 256) return code;
        return std::nullopt;
    }
    // A single letter or digit maps to its uppercase character code, so "a" gives 0x41. This
    // branch also catches a lone "f".
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return static_cast<unsigned>(std::toupper(static_cast<unsigned char>(key[0])));
    if (key.size() >= 2 && key[0] == 'f') {
        unsigned number = 0;
        // Names f1 to f24 map to 0x70 to 0x87. "f25" or "fx" falls through to the named keys and
        // fails there.
        if (parseNumber(std::string_view(key).substr(1), number) && number >= 1 && number <= 24) return 0x6F + number;
    }
    const auto& keys = namedKeys();
    if (auto found = keys.find(key); found != keys.end()) return found->second;
    return std::nullopt;
}

std::vector<ScriptEvent> parseScript(std::string_view text, std::optional<ScriptError>& error) {
    std::vector<ScriptEvent> events;
    error.reset();
    int number = 0;
    // Empty text yields no events and no error, and a trailing newline does not add another line.
    while (!text.empty()) {
        // The counter advances before blank and comment lines are skipped, so the reported number
        // matches the line in the file.
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto w = words(withoutComment(line));
        if (w.empty()) continue;
        std::string reason;
        auto event = parseLine(w, reason);
        if (!event) {
            error = ScriptError{number, reason};
            // A failed line discards every event parsed before it.
            return {};
        }
        events.push_back(*event);
    }
    return events;
}
