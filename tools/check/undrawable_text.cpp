/*
 * Walks a text byte by byte and lists, once each, the characters the bitmap font cannot draw, with
 * the line each one first appears on. Bytes in the glyph range and lower-case letters pass.
 * Anything else is read as a whole UTF-8 character when it is one, and as an escaped byte when it
 * is not.
 */
#include "tools/check/undrawable_text.h"

#include "gui/text.h"

#include <algorithm>
#include <cstdio>

namespace {

bool drawable(unsigned char code) {
    return (code >= firstGlyphCode && code <= lastGlyphCode) || (code >= 'a' && code <= 'z');
}

std::string escapedByte(unsigned char byte) {
    char escaped[8];
    // Two upper-case hex digits, so byte 0x7F gives \x7F.
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

// The UTF-8 character at `at`; a control byte, or a byte that starts no whole
// character, is written out as "\xNN", so that an author sees what the file holds.
std::string characterAt(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Here C0 and C1 count as two-byte leads, unlike in the JSON quoting. For example, E2 82 AC is
    // taken as one three-byte character.
    const std::size_t length = lead >= 0xF8   ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                               : lead >= 0x80 ? 0
                                              : 1;
    bool whole = length > 0 && at + length <= text.size();
    for (std::size_t i = 1; whole && i < length; ++i) whole = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
    // A control byte or DEL is escaped even though it is a whole character, so that a tab shows as
    // \x09.
    if (!whole || lead < 0x20 || lead == 0x7F) {
        ++at;
        return escapedByte(lead);
    }
    std::string character(text.substr(at, length));
    at += length;
    return character;
}

}  // namespace

std::vector<UndrawableCharacter> undrawableCharacters(std::string_view text, int firstLine) {
    std::vector<UndrawableCharacter> found;
    int line = firstLine;
    for (std::size_t at = 0; at < text.size();) {
        const auto code = static_cast<unsigned char>(text[at]);
        // A line feed only moves the line count on and is never reported.
        if (code == '\n') {
            ++line;
            ++at;
            continue;
        }
        if (drawable(code)) {
            ++at;
            continue;
        }
        std::string character = characterAt(text, at);
        // Duplicates are compared by their text, so a character is listed only for the line where
        // it first appears.
        const bool seen = std::ranges::any_of(found, [&](const auto& u) { return u.character == character; });
        if (!seen) found.push_back({std::move(character), line});
    }
    return found;
}
