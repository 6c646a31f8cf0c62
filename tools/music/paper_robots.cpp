/*
 * Composes the module as six four-bar patterns, one per Section, plus an order list that replays
 * some of them. A Section picks the chords, a drum style, whether bass plays and an optional lead
 * line. buildSection fills a 64-row, four-channel Pattern through helpers that each write their
 * own channel. The ending pattern is patched afterwards by addLastChord, so it must be the last
 * pattern built.
 */
#include "tools/music/paper_robots.h"

#include "tools/music/instruments.h"
#include "tools/music/melody.h"

#include <array>
#include <string_view>

namespace music {
namespace {

// Rates at which Amiga periods play these samples at their intended pitch.
constexpr double drumRate = 16574.0;
constexpr double toneRate = 8287.0;
constexpr int rowsPerBar = 16;
constexpr int barsPerSection = 4;

// Numbered from 1, in the same order as the list instrumentSet returns.
enum InstrumentNumber { kick = 1, snare, hat, bass, chip, lead };
enum Channel { drumChannel, bassChannel, chordChannel, leadChannel, channelCount };

// hatsOnly keeps just the hi-hats, and ending plays two full bars, then a single kick, then a
// silent bar.
enum class Drums { hatsOnly, full, ending };

struct Section {
    std::array<const char*, barsPerSection> chords;
    Drums drums;
    bool bass;
    const char* lead;
};

constexpr std::array<const char*, 4> verseChords = {"Em", "C", "G", "D"};
constexpr std::array<const char*, 4> chorusChords = {"C", "D", "Em", "Em"};
constexpr std::array<const char*, 4> endingChords = {"C", "D", "Em", "Em"};

constexpr const char* firstMelody =
    "E5:4 G5:2 B5:2 A5:4 G5:2 F#5:2 | E5:6 C5:2 E5:4 G5:4 | D5:4 B4:2 D5:2 G5:4 F#5:2 E5:2 | F#5:8 D5:4 r:4";
constexpr const char* secondMelody =
    "E5:2 F#5:2 G5:2 B5:2 A5:4 G5:4 | E5:4 C5:4 G5:4 E5:4 | D5:2 G5:2 B5:2 D5:2 A5:4 G5:4 | F#5:6 E5:2 D5:8";
constexpr const char* chorusMelody =
    "G5:6 E5:2 C5:4 E5:4 | F#5:6 D5:2 A5:4 F#5:4 | G5:4 B5:4 A5:2 G5:2 F#5:2 D5:2 | E5:12 r:4";

// Every drum plays at middleC on one channel; only the instrument tells them apart.
void hit(Pattern& pattern, int row, int instrument, int volume) {
    placeNote(pattern, row, middleC, {drumChannel, instrument, volume});
}

void placeDrums(Pattern& pattern, Drums drums) {
    for (int bar = 0; bar < barsPerSection; ++bar) {
        int start = bar * rowsPerBar;
        if (drums == Drums::ending && bar >= 2) {
            if (bar == 2) hit(pattern, start, kick, 64);
            continue;
        }
        // Closed hats on rows 2, 6, 10 and 14 of each bar, the off-beat eighths.
        for (int step = 2; step < rowsPerBar; step += 4) hit(pattern, start + step, hat, 28);
        if (drums == Drums::hatsOnly) continue;
        hit(pattern, start, kick, 64);
        hit(pattern, start + 4, snare, 52);
        hit(pattern, start + 8, kick, 64);
        // A softer pickup kick on row 11 leads into the snare on row 12.
        hit(pattern, start + 11, kick, 40);
        hit(pattern, start + 12, snare, 52);
    }
}

// Staccato eighths: each note is cut on its fifth tick.
void placeBass(Pattern& pattern, const Section& section, int bars) {
    // Semitones above the root for the eight eighths on the even rows: octave jumps on the third
    // and seventh, the fifth on the last.
    static constexpr int steps[] = {0, 0, 12, 0, 0, 0, 12, 7};
    for (int bar = 0; bar < bars; ++bar) {
        int root = chordNamed(section.chords[static_cast<std::size_t>(bar)]).root;
        for (int i = 0; i < 8; ++i) {
            int row = bar * rowsPerBar + 2 * i;
            placeNote(pattern, row, root + steps[i], {bassChannel, bass, -1});
            pattern.at(row, bassChannel).effect = 0x0E;
            pattern.at(row, bassChannel).param = 0xC5;
        }
    }
}

// Tracker-style chords: one note whose pitch cycles through the triad every
// tick (effect 0), a minor or major third and the fifth above the root.
void placeArpeggio(Pattern& pattern, const Section& section, int bars) {
    for (int bar = 0; bar < bars; ++bar) {
        std::string_view name = section.chords[static_cast<std::size_t>(bar)];
        // Folds every chord root into the octave starting at middleC. A chord whose name ends in
        // 'm' gets 0x37 (+3 and +7 semitones, minor); any other gets 0x47 (+4 and +7, major).
        int note = chordNamed(name).root % 12 + middleC;
        int shape = name.back() == 'm' ? 0x37 : 0x47;
        for (int step = 0; step < rowsPerBar; ++step) {
            Cell& cell = pattern.at(bar * rowsPerBar + step, chordChannel);
            if (step == 0) {
                cell.note = note;
                cell.instrument = chip;
            }
            // MOD effects last only for their own row, so the arpeggio is repeated on all 16 rows
            // to keep the chord sounding across the bar.
            cell.effect = 0x00;
            cell.param = shape;
        }
    }
}

Pattern buildSection(const Section& section) {
    Pattern pattern(rowsPerBar * barsPerSection, channelCount);
    bool ending = section.drums == Drums::ending;
    placeDrums(pattern, section.drums);
    // In the ending, bass covers only bars 0–1 and the arpeggio bars 0–2. Bar 2 therefore starts
    // with the held bass note from addLastChord, under the last chord.
    if (section.bass) placeBass(pattern, section, ending ? 2 : barsPerSection);
    placeArpeggio(pattern, section, ending ? barsPerSection - 1 : barsPerSection);
    if (section.lead) placeLine(pattern, 0, parseLine(section.lead), {leadChannel, lead, 40});
    return pattern;
}

// The last chord: a held E minor, the lead on its root, everything silenced
// a bar later.
void addLastChord(Pattern& pattern) {
    // Row 32 is the first row of bar 2, where the ending's single kick falls. The cut at row 56
    // comes a bar and a half later, midway through the last bar.
    int row = 2 * rowsPerBar;
    placeNote(pattern, row, noteNumber("E5"), {leadChannel, lead, 40});
    // The cell is replaced whole with no effect, so this E1 rings on instead of being cut like the
    // staccato bass.
    pattern.at(row, bassChannel) = Cell{noteNumber("E1"), bass, -1, 0, 0, false};
    int silence = 3 * rowsPerBar + 8;
    for (int channel : {bassChannel, chordChannel, leadChannel}) pattern.at(silence, channel).noteOff = true;
}

std::vector<Instrument> instrumentSet() {
    // Must stay in InstrumentNumber order, because cells refer to instruments by those numbers.
    return {kickInstrument(drumRate),      snareInstrument(drumRate),    closedHatInstrument(drumRate),
            bassInstrument(toneRate, 128), leadInstrument(toneRate, 64), leadInstrument(toneRate, 32)};
}

}  // namespace

TrackerModule paperRobots() {
    const Section intro{verseChords, Drums::hatsOnly, false, nullptr};
    const Section groove{verseChords, Drums::full, true, nullptr};
    const Section verse{verseChords, Drums::full, true, firstMelody};
    const Section verseAnswer{verseChords, Drums::full, true, secondMelody};
    const Section chorus{chorusChords, Drums::full, true, chorusMelody};
    const Section ending{endingChords, Drums::ending, true, nullptr};

    TrackerModule module;
    module.name = "Paper Robots";
    module.channels = channelCount;
    module.instruments = instrumentSet();
    for (const Section* section : {&intro, &groove, &verse, &verseAnswer, &chorus, &ending})
        module.patterns.push_back(buildSection(*section));
    addLastChord(module.patterns.back());
    // Indices into patterns: intro, groove, verse, answer, chorus, groove, answer, chorus, ending.
    // At speed 6 and 125 BPM a tick lasts 20 ms and a row 0.12 s, so nine 64-row patterns last
    // 69.12 s.
    module.orders = {0, 1, 2, 3, 4, 1, 3, 4, 5};
    return module;
}

}  // namespace music
