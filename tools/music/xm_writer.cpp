/*
 * Serialises a TrackerModule into one XM byte stream in file order: the song header with its order
 * table, each pattern packed cell by cell, then for each instrument its header, one sample header
 * and the delta-coded sample data. Everything appends to a single ByteWriter, so the call order in
 * writeXm is the file layout. MIDI notes become XM note numbers, and each instrument's rate and
 * pitch become a relative note and finetune. Values outside XM's range throw std::runtime_error.
 */
#include "tools/music/xm_writer.h"

#include "tools/music/byte_writer.h"
#include "tools/music/pitch.h"

#include <cmath>
#include <stdexcept>

namespace music {
namespace {

// XM plays its note C-4 (number 49) at 8363 Hz with no transpose.
constexpr double xmMiddleCRate = 8363.0;
constexpr int xmNoteOfMiddleC = 49;
constexpr int xmKeyOff = 97;
constexpr std::size_t instrumentHeaderSize = 263;
constexpr std::size_t sampleHeaderSize = 40;

int xmNote(const Cell& cell) {
    if (cell.noteOff) return xmKeyOff;
    if (cell.note == 0) return 0;
    // MIDI 60 becomes 49 and 72 becomes 61, so only MIDI notes 12 to 107 fit the 1..96 range.
    int note = cell.note - middleC + xmNoteOfMiddleC;
    if (note < 1 || note > 96) throw std::runtime_error("note outside the XM range");
    return note;
}

void writeHeader(ByteWriter& out, const TrackerModule& module) {
    out.text("Extended Module: ", 17);
    out.text(module.name, 20);
    out.u8(0x1A);
    out.text("make-music", 20);
    out.u16le(0x0104);
    out.u32le(276);
    out.u16le(static_cast<unsigned>(module.orders.size()));
    out.u16le(0);  // restart position; the song ends, it never jumps back
    out.u16le(static_cast<unsigned>(module.channels));
    out.u16le(static_cast<unsigned>(module.patterns.size()));
    out.u16le(static_cast<unsigned>(module.instruments.size()));
    out.u16le(1);  // linear frequency table
    out.u16le(static_cast<unsigned>(module.speed));
    out.u16le(static_cast<unsigned>(module.tempo));
    for (std::size_t i = 0; i < 256; ++i)
        out.u8(i < module.orders.size() ? static_cast<unsigned>(module.orders[i]) : 0);
}

// Packed cells: a flag byte says which of the five fields follow.
void writeCell(ByteWriter& out, const Cell& cell) {
    int note = xmNote(cell);
    // Volume column values are stored offset by 0x10, so volume 0 becomes 0x10 and stays distinct
    // from an empty column.
    int volume = cell.volume >= 0 ? 0x10 + cell.volume : 0;
    // The high bit marks the byte as flags. Fields equal to zero are left out, so an empty cell
    // takes one byte.
    unsigned flags = 0x80;
    if (note) flags |= 0x01;
    if (cell.instrument) flags |= 0x02;
    if (volume) flags |= 0x04;
    if (cell.effect) flags |= 0x08;
    if (cell.param) flags |= 0x10;
    out.u8(flags);
    if (note) out.u8(static_cast<unsigned>(note));
    if (cell.instrument) out.u8(static_cast<unsigned>(cell.instrument));
    if (volume) out.u8(static_cast<unsigned>(volume));
    if (cell.effect) out.u8(static_cast<unsigned>(cell.effect));
    if (cell.param) out.u8(static_cast<unsigned>(cell.param));
}

void writePattern(ByteWriter& out, const Pattern& pattern) {
    // Cells are packed into a scratch buffer first because the pattern header needs their packed
    // size before the data. Pattern stores cells row by row, channel within row, which is the
    // order XM reads them.
    ByteWriter data;
    for (const Cell& cell : pattern.cells) writeCell(data, cell);
    out.u32le(9);
    out.u8(0);
    out.u16le(static_cast<unsigned>(pattern.rows));
    out.u16le(static_cast<unsigned>(data.size()));
    out.append(data.bytes());
}

void writeEnvelope(ByteWriter& out, const std::vector<EnvelopePoint>& points) {
    for (std::size_t i = 0; i < 12; ++i) {
        out.u16le(i < points.size() ? static_cast<unsigned>(points[i].tick) : 0);
        out.u16le(i < points.size() ? static_cast<unsigned>(points[i].value) : 0);
    }
}

void writeInstrumentHeader(ByteWriter& out, const Instrument& instrument) {
    std::size_t start = out.size();
    bool hasEnvelope = !instrument.volumeEnvelope.empty();
    out.u32le(instrumentHeaderSize);
    out.text(instrument.name, 22);
    out.u8(0);
    out.u16le(1);
    out.u32le(sampleHeaderSize);
    // The 96 zero bytes map each key to sample 0, the instrument's only sample.
    out.zeros(96);  // every key plays sample 0
    writeEnvelope(out, instrument.volumeEnvelope);
    // The panning envelope is written all zeros, and its point count, sustain and loop bytes below
    // are zero too.
    writeEnvelope(out, {});
    out.u8(static_cast<unsigned>(instrument.volumeEnvelope.size()));
    out.u8(0);
    out.u8(instrument.sustainPoint >= 0 ? static_cast<unsigned>(instrument.sustainPoint) : 0);
    out.u8(0);
    out.u8(0);
    out.zeros(3);
    // Bit 0 turns the volume envelope on and bit 1 its sustain point; with no points, both stay
    // off.
    out.u8(hasEnvelope ? (instrument.sustainPoint >= 0 ? 0x03 : 0x01) : 0);
    out.u8(0);
    out.u8(0);  // sine auto-vibrato
    out.u8(static_cast<unsigned>(instrument.vibratoSweep));
    out.u8(static_cast<unsigned>(instrument.vibratoDepth));
    out.u8(static_cast<unsigned>(instrument.vibratoRate));
    out.u16le(static_cast<unsigned>(instrument.fadeout));
    // Zero-fills up to the declared header size, so the sample header starts at the offset the
    // size field promises.
    out.padTo(start + instrumentHeaderSize);
}

void writeSampleHeader(ByteWriter& out, const Instrument& instrument) {
    double shift = semitoneShift(instrument, xmMiddleCRate);
    long relativeNote = std::lround(shift);
    // The fractional part of the shift goes into finetune, in 1/128 of a semitone. For example, a
    // shift of 2.3 gives relative note 2 and finetune 38, and a shift of -0.6 gives -1 and 51.
    long finetune = std::lround((shift - static_cast<double>(relativeNote)) * 128.0);
    if (relativeNote < -96 || relativeNote > 95)
        throw std::runtime_error("instrument pitch outside the XM range: " + instrument.name);
    bool looped = instrument.loopLength > 0;
    // Lengths and loop points are counted in bytes, two per 16-bit sample.
    out.u32le(static_cast<std::uint32_t>(instrument.pcm.size() * 2));
    out.u32le(static_cast<std::uint32_t>(instrument.loopStart * 2));
    out.u32le(static_cast<std::uint32_t>(instrument.loopLength * 2));
    out.u8(static_cast<unsigned>(instrument.volume));
    out.u8(static_cast<unsigned>(finetune) & 0xFF);
    // 0x10 marks 16-bit samples and bit 0 a forward loop.
    out.u8((looped ? 0x01 : 0x00) | 0x10);
    out.u8(static_cast<unsigned>(instrument.panning));
    out.u8(static_cast<unsigned>(relativeNote) & 0xFF);
    out.u8(0);
    out.text(instrument.name, 22);
}

void writeDeltaSamples(ByteWriter& out, const std::vector<std::int16_t>& pcm) {
    std::int16_t previous = 0;
    for (std::int16_t sample : pcm) {
        // Each sample is stored as the difference from the previous one, wrapping modulo 65536.
        // For example, 30000 after -30000 is stored as 60000, and adding it back in 16 bits gives
        // 30000 again.
        out.u16le(static_cast<std::uint16_t>(sample - previous));
        previous = sample;
    }
}

}  // namespace

std::vector<std::uint8_t> writeXm(const TrackerModule& module) {
    ByteWriter out;
    writeHeader(out, module);
    for (const Pattern& pattern : module.patterns) writePattern(out, pattern);
    for (const Instrument& instrument : module.instruments) {
        writeInstrumentHeader(out, instrument);
        writeSampleHeader(out, instrument);
        writeDeltaSamples(out, instrument.pcm);
    }
    return out.bytes();
}

}  // namespace music
