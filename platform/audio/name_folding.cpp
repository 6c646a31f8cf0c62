#include "platform/audio/name_folding.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

namespace audio {
namespace {

// One decoded character, or one stray byte marked so that it never equals a character.
struct Unit {
    std::uint32_t value;
    bool character;
};

constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Reads the unit at `at` and moves past it. Overlong forms, surrogates and
// values past U+10FFFF are stray bytes, as a decoder must treat them.
Unit nextUnit(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = sequenceLength(lead);
    if (length == 1 || length == 0 || at + length > text.size()) return {text[at++] & 0xFFu, length == 1};
    std::uint32_t value = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {text[at++] & 0xFFu, false};
        value = (value << 6) | (next & 0x3Fu);
    }
    constexpr std::uint32_t kSmallestOf[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallestOf[length] || value > kMaxCodePoint || (value >= 0xD800 && value <= 0xDFFF)) {
        return {text[at++] & 0xFFu, false};
    }
    at += length;
    return {value, true};
}

// The process's own locale may well be "C", whose case mapping stops at ASCII;
// this one knows every letter. Where it is missing, ASCII is all that folds.
locale_t unicodeCase() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

std::uint32_t upper(std::uint32_t c) {
    if (const locale_t locale = unicodeCase())
        return static_cast<std::uint32_t>(towupper_l(static_cast<wint_t>(c), locale));
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t atA = 0;
    std::size_t atB = 0;
    while (atA < a.size() && atB < b.size()) {
        const Unit x = nextUnit(a, atA);
        const Unit y = nextUnit(b, atB);
        if (x.character != y.character) return false;
        if (x.character ? upper(x.value) != upper(y.value) : x.value != y.value) return false;
    }
    return atA == a.size() && atB == b.size();
}

}  // namespace audio
