/*
 * Builds, in memory, one small tracker module for each of the formats mod, xm, s3m and it. Each
 * holds the 64-cycle sine from sineSample and a single 64-row pattern with a cell on row 0 and
 * another at kBreakRow. Each builder returns its bytes together with a file extension and the tone
 * in hertz that a player should produce. Bytes appends fields in either byte order and can
 * overwrite bytes written earlier; the s3m and it builders need this because their pointers to
 * instrument, pattern and sample data are known only after those sections are appended.
 */
#include "tests/audio/module_fixtures.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace audio_test {
namespace {

// The sample holds 64 whole cycles, so kSampleLength is kSamplesPerCycle * 64.
constexpr int kCycles = 64;
constexpr int kSampleLength = kSamplesPerCycle * kCycles;
constexpr int kRows = 64;
constexpr int kBreakRow = 7;
// Playback rates: each fixture's expected tone is its rate divided by kSamplesPerCycle.
constexpr double kAmigaPalClock = 7093789.2;
constexpr double kMiddleCRate = 8363.0;

// A byte writer that appends; the set methods overwrite bytes already written, so offsets known
// only after later sections are laid out can be patched into earlier placeholders.
class Bytes {
public:
    Bytes& u8(int value) {
        data.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    // Two-byte fields in either byte order; le32 is written as two le16 halves, low half first.
    Bytes& le16(int value) { return u8(value & 0xFF).u8((value >> 8) & 0xFF); }
    Bytes& be16(int value) { return u8((value >> 8) & 0xFF).u8(value & 0xFF); }
    Bytes& le32(std::uint32_t value) {
        return le16(static_cast<int>(value & 0xFFFF)).le16(static_cast<int>(value >> 16));
    }
    // Fixed-width text, cut to width and padded with zero bytes.
    Bytes& text(std::string_view s, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) u8(i < s.size() ? s[i] : 0);
        return *this;
    }
    Bytes& zeros(std::size_t count) {
        data.insert(data.end(), count, 0);
        return *this;
    }
    // Pads with zeros up to size, which must not be smaller than the current length.
    Bytes& padTo(std::size_t size) { return zeros(size - data.size()); }
    void setLe16(std::size_t at, int value) {
        data[at] = static_cast<std::uint8_t>(value & 0xFF);
        data[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
    void setLe32(std::size_t at, std::uint32_t value) {
        setLe16(at, static_cast<int>(value & 0xFFFF));
        setLe16(at + 2, static_cast<int>(value >> 16));
    }
    std::size_t size() const { return data.size(); }

    std::vector<std::uint8_t> data;
};

// Peaks at 100, inside the int8 range; lround rounds each value to the nearest integer.
std::vector<std::int8_t> sineSample() {
    std::vector<std::int8_t> sample(kSampleLength);
    for (int i = 0; i < kSampleLength; ++i) {
        sample[i] =
            static_cast<std::int8_t>(std::lround(100.0 * std::sin(2.0 * std::numbers::pi * i / kSamplesPerCycle)));
    }
    return sample;
}

}  // namespace

ModuleFixture protrackerModule() {
    constexpr int kPeriodC = 428;
    Bytes mod;
    mod.text("tone", 20);
    // The one real sample record; its length is written as kSampleLength / 2, and so is its last
    // field.
    mod.text("sine", 22).be16(kSampleLength / 2).u8(0).u8(64).be16(0).be16(kSampleLength / 2);
    // Thirty further empty sample records.
    for (int i = 1; i < 31; ++i) mod.zeros(22).be16(0).u8(0).u8(0).be16(0).be16(1);
    mod.u8(1).u8(127).zeros(128).text("M.K.", 4);
    // One pattern of 64 rows by 4 channels at 4 bytes a cell, 1024 bytes in all; only channel 0
    // has content, on row 0 and row kBreakRow.
    for (int row = 0; row < kRows; ++row) {
        for (int channel = 0; channel < 4; ++channel) {
            if (row == 0 && channel == 0) {
                // The period 428 is split big-endian across the first two bytes, giving 1 and
                // 0xAC.
                mod.u8(kPeriodC >> 8).u8(kPeriodC & 0xFF).u8(0x10).u8(0);
            } else if (row == kBreakRow && channel == 0) {
                mod.u8(0).u8(0).u8(0x0D).u8(0);
            } else {
                mod.zeros(4);
            }
        }
    }
    // The signed sample values are stored as the same bytes read as unsigned.
    for (const std::int8_t s : sineSample()) mod.u8(static_cast<std::uint8_t>(s));
    // 7093789.2 / (2 * 428) is about 8287.14 samples per second; dividing by the samples in one
    // cycle gives the expected hertz.
    return {"mod", mod.data, kAmigaPalClock / (2.0 * kPeriodC) / kSamplesPerCycle};
}

ModuleFixture fastTrackerModule() {
    constexpr int kChannels = 2;
    constexpr int kNoteC4 = 49;
    Bytes xm;
    xm.text("Extended Module: ", 17).text("tone", 20).u8(0x1A).text("fixture", 20).le16(0x0104);
    xm.le32(276).le16(1).le16(0).le16(kChannels).le16(1).le16(1).le16(1).le16(6).le16(125);
    xm.zeros(256);
    Bytes cells;
    // Five bytes per channel cell: 64 rows by 2 channels make 640 bytes.
    for (int row = 0; row < kRows; ++row) {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (row == 0 && channel == 0) {
                cells.u8(kNoteC4).u8(1).u8(0).u8(0).u8(0);
            } else if (row == kBreakRow && channel == 0) {
                cells.u8(0).u8(0).u8(0).u8(0x0D).u8(0);
            } else {
                cells.zeros(5);
            }
        }
    }
    // The pattern header comes before the cells and carries their byte count.
    xm.le32(9).u8(0).le16(kRows).le16(static_cast<int>(cells.size()));
    xm.data.insert(xm.data.end(), cells.data.begin(), cells.data.end());
    // The instrument's start is remembered so that padTo makes the record exactly 263 bytes, the
    // same number written as its first field.
    const std::size_t instrument = xm.size();
    xm.le32(263).text("sine", 22).u8(0).le16(1).le32(40);
    xm.padTo(instrument + 263);
    xm.le32(kSampleLength).le32(0).le32(kSampleLength).u8(64).u8(0).u8(1).u8(128).u8(0).u8(0).text("sine", 22);
    std::int8_t previous = 0;
    for (const std::int8_t s : sineSample()) {
        // Each byte is stored as the difference from the previous sample: 0, 10, 19 become 0, 10,
        // 9, and negative steps wrap through the uint8 cast.
        xm.u8(static_cast<std::uint8_t>(s - previous));
        previous = s;
    }
    return {"xm", xm.data, kMiddleCRate / kSamplesPerCycle};
}

ModuleFixture screamTrackerModule() {
    constexpr int kNoteC4 = 0x40;
    Bytes s3m;
    s3m.text("tone", 28).u8(0x1A).u8(16).zeros(2);
    s3m.le16(2).le16(1).le16(1).le16(0).le16(0x1320).le16(2).text("SCRM", 4);
    s3m.u8(64).u8(6).u8(125).u8(0xB0).u8(16).u8(0).zeros(8).le16(0);
    s3m.u8(0).u8(8);
    for (int i = 2; i < 32; ++i) s3m.u8(255);
    s3m.u8(0).u8(255);  // the order list: pattern 0, then the end marker
    // Two 2-byte placeholders, the instrument pointer and then the pattern pointer, filled in once
    // those positions are known.
    const std::size_t instrumentPointer = s3m.size();
    const std::size_t patternPointer = instrumentPointer + 2;
    s3m.zeros(4);
    // Rounds up to a multiple of 16, so 97 becomes 112, because positions are stored divided by
    // 16: 112 is stored as 7.
    s3m.padTo((s3m.size() + 15) / 16 * 16);

    const std::size_t instrument = s3m.size();
    s3m.setLe16(instrumentPointer, static_cast<int>(instrument / 16));
    s3m.u8(1).text("sine.raw", 12);
    // The three bytes reserved here later receive the sample data's position divided by 16: its
    // high byte first, then its low 16 bits little-endian.
    const std::size_t memSegment = s3m.size();
    s3m.zeros(3).le32(kSampleLength).le32(0).le32(kSampleLength).u8(64).u8(0).u8(0).u8(1);
    s3m.le32(static_cast<std::uint32_t>(kMiddleCRate)).zeros(12).text("sine", 28).text("SCRS", 4);
    s3m.padTo((s3m.size() + 15) / 16 * 16);

    const std::size_t pattern = s3m.size();
    s3m.setLe16(patternPointer, static_cast<int>(pattern / 16));
    s3m.le16(0);
    for (int row = 0; row < kRows; ++row) {
        // Each row ends with a 0 byte, and rows 0 and kBreakRow carry a 3-byte entry before it, so
        // 64 + 6 bytes plus the 2-byte length field make 72.
        if (row == 0) s3m.u8(0x20).u8(kNoteC4).u8(1);
        if (row == kBreakRow) s3m.u8(0x80).u8(3).u8(0);
        s3m.u8(0);
    }
    // The packed length written at the pattern's start counts that length field too.
    s3m.setLe16(pattern, static_cast<int>(s3m.size() - pattern));
    s3m.padTo((s3m.size() + 15) / 16 * 16);

    const std::size_t sampleData = s3m.size() / 16;
    s3m.data[memSegment] = static_cast<std::uint8_t>(sampleData >> 16);
    s3m.setLe16(memSegment + 1, static_cast<int>(sampleData & 0xFFFF));
    // Samples are offset by 128, so -100 is stored as 28 and 100 as 228.
    for (const std::int8_t s : sineSample()) s3m.u8(static_cast<std::uint8_t>(s + 128));
    return {"s3m", s3m.data, kMiddleCRate / kSamplesPerCycle};
}

ModuleFixture impulseTrackerModule() {
    constexpr int kNoteC5 = 60;
    Bytes it;
    it.text("IMPM", 4).text("tone", 26).u8(4).u8(16);
    it.le16(2).le16(0).le16(1).le16(1).le16(0x0214).le16(0x0214).le16(1).le16(0);
    it.u8(128).u8(48).u8(6).u8(125).u8(128).u8(0).le16(0).le32(0).le32(0);
    for (int i = 0; i < 64; ++i) it.u8(32);
    for (int i = 0; i < 64; ++i) it.u8(64);
    it.u8(0).u8(255);  // the order list: pattern 0, then the end marker
    // Two 4-byte placeholders, the sample pointer and then the pattern pointer; unlike in s3m,
    // they hold absolute byte offsets.
    const std::size_t samplePointer = it.size();
    const std::size_t patternPointer = samplePointer + 4;
    it.zeros(8);

    const std::size_t sample = it.size();
    it.setLe32(samplePointer, static_cast<std::uint32_t>(sample));
    it.text("IMPS", 4).text("sine.raw", 12).u8(0).u8(64).u8(0x11).u8(64).text("sine", 26).u8(1).u8(0);
    // The fields written below take 48 bytes of names and flags, then four 4-byte values, so the
    // third value after those sits at offset 72 and is patched with the sample data's offset.
    const std::size_t dataPointer = sample + 72;
    it.le32(kSampleLength).le32(0).le32(kSampleLength).le32(static_cast<std::uint32_t>(kMiddleCRate));
    it.le32(0).le32(0).le32(0).zeros(4);

    Bytes cells;
    // Rows 0 and kBreakRow hold four bytes before their closing 0, and every other row holds only
    // the 0, which makes 72 bytes.
    for (int row = 0; row < kRows; ++row) {
        if (row == 0) cells.u8(0x81).u8(0x03).u8(kNoteC5).u8(1);
        if (row == kBreakRow) cells.u8(0x81).u8(0x08).u8(3).u8(0);
        cells.u8(0);
    }
    const std::size_t pattern = it.size();
    it.setLe32(patternPointer, static_cast<std::uint32_t>(pattern));
    it.le16(static_cast<int>(cells.size())).le16(kRows).zeros(4);
    it.data.insert(it.data.end(), cells.data.begin(), cells.data.end());

    // The sample data starts right after the pattern, so its offset is known only at this point.
    it.setLe32(dataPointer, static_cast<std::uint32_t>(it.size()));
    for (const std::int8_t s : sineSample()) it.u8(static_cast<std::uint8_t>(s));
    return {"it", it.data, kMiddleCRate / kSamplesPerCycle};
}

}  // namespace audio_test
