// velmora-check on the shipped disk and on disks broken the ways authors break
// them: each finding names the line of disk.cfg and the file.
#include "tests/support/capture_run.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// Exit status and combined output of one velmora-check run. status stays -1 when the process could
// not be started or did not exit normally.
struct CheckRun {
    int status = -1;
    std::string output;
};

CheckRun runCheck(const std::filesystem::path& root, const std::string& extra = "") {
    // The root is single-quoted for the shell, and stderr is merged into stdout so findings on
    // either stream land in output.
    const std::string command = std::string(VELMORA_CHECK) + " --data '" + root.string() + "' " + extra + " 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, got);
    const int status = pclose(pipe);
    // pclose returns a wait status. A process killed by a signal has no exit code and is recorded
    // as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Writes one second of a 440 Hz mono sine at half amplitude as 16-bit WAV. A peak of 0.5 is
// 20·log10(0.5) ≈ -6.0 dBFS, and 44100 samples at 44100 Hz last 1.0 s, which gives the "0:01.0,
// peak -6.0 dBFS" finding expected below.
void writeTone(const std::filesystem::path& path) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // In a void helper ASSERT_NE returns from the helper only, so the calling test carries on
    // after a failed open.
    ASSERT_NE(file, nullptr);
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 44100.0));
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

TEST(CheckTool, TheShippedDiskIsClean) {
    const CheckRun run = runCheck(shippedDiskRoot());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("velmora-check: 3 tracks, 0 problems, 0 warnings"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("data/disk.cfg:5-7: track 2 stream \"night_ferry.ogg\" \"Night Ferry\": 1:"),
              std::string::npos)
        << run.output;
}

// Four tracks, each wrong in its own way but the third, which only needs help.
const char* const kBrokenConfig =
    "4\n"
    "mod\nmissing.xm\nMissing\n"           // lines 2-4
    "Stream\ntone.wav\nBad type\n"         // lines 5-7
    "stream\nTONE.wav \nTone \xc3\xa9~\n"  // lines 8-10
    "mod\njunk.xm\nJunk\n"                 // lines 11-13
    "Scroll text with a tab\there.\n";

TEST(CheckTool, ABrokenDiskNamesTheLineAndTheFile) {
    TemporaryFolder folder;
    makeDisk(folder.path(), kBrokenConfig, {{"junk.xm", "not a module at all"}});
    writeTone(folder.path() / "data" / "music" / "tone.wav");

    const CheckRun run = runCheck(folder.path());
    EXPECT_EQ(run.status, 1);
    const char* const expected[] = {
        "data/disk.cfg:3: track 1: problem: no file \"missing.xm\" (data/music/missing.xm)",
        "data/disk.cfg:5: track 2: problem: type \"Stream\" is neither \"mod\" nor \"stream\"",
        "data/disk.cfg:9: track 3: note: \"TONE.wav \" opens data/music/tone.wav",
        "data/disk.cfg:8-10: track 3 stream \"TONE.wav \" \"Tone \xc3\xa9~\": 0:01.0, peak -6.0 dBFS",
        "data/disk.cfg:10: track 3: warning: the font cannot draw \"\xc3\xa9\" \"~\" of the title",
        "data/disk.cfg:12: track 4: problem: \"junk.xm\" (data/music/junk.xm) is not a module libopenmpt can read",
        "data/disk.cfg:14: scroll text: warning: the font cannot draw \"\\x09\"",
        "velmora-check: 4 tracks, 3 problems, 2 warnings: the program would show a message",
    };
    for (const char* line : expected) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

    // The JSON form carries the same count and records each track's type, file and title lines,
    // here 11, 12 and 13 for track 4.
    const CheckRun json = runCheck(folder.path(), "--json");
    EXPECT_EQ(json.status, 1);
    for (const char* field : {"\"problems\": 3", "\"lines\": {\"type\": 11, \"file\": 12, \"title\": 13}",
                              "\"foundAs\": \"data/music/tone.wav\"", "{\"character\": \"\xc3\xa9\", \"line\": 10}"}) {
        EXPECT_NE(json.output.find(field), std::string::npos) << field << "\n" << json.output;
    }
}

// Each case breaks one thing: a zero count, a missing disk.cfg, too few entries for the count, or
// one removed shipped file. Each must exit with status 1 and print its finding.
TEST(CheckTool, RefusedDisksAndMissingPartsAreProblems) {
    const struct {
        const char* name;
        const char* config;
        const char* removed;  // a file of the shipped disk taken away
        const char* finding;
    } cases[] = {
        {"a count of 0", "0\n", nullptr, "problem: the disk is refused: data/disk.cfg lists no tracks"},
        {"no configuration", nullptr, nullptr,
         "problem: the disk is refused: Cannot open the disk configuration data/disk.cfg"},
        {"fewer entries than the count", "3\nmod\nx.xm\nT\n", nullptr,
         "data/disk.cfg:5: track 2: problem: the file ends before this track's entry"},
        {"no effect", "1\nstream\ntone.wav\nT\n", "gui.fx", "data/gui.fx: problem: Failed to create effect gui.fx"},
        {"no font", "1\nstream\ntone.wav\nT\n", "font.png", "data/font.png: problem: Failed to create default font"},
        {"no atlas", "1\nstream\ntone.wav\nT\n", "velmora.png", "data/velmora.png: problem: cannot be loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        // A case without a config still gets an empty one from makeDisk, which is then removed
        // below, so the disk has no disk.cfg at all rather than an empty one.
        makeDisk(folder.path(), c.config ? c.config : "");
        writeTone(folder.path() / "data" / "music" / "tone.wav");
        if (!c.config) std::filesystem::remove(folder.path() / "data" / "disk.cfg");
        if (c.removed) std::filesystem::remove(folder.path() / "data" / c.removed);
        const CheckRun run = runCheck(folder.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.finding), std::string::npos) << run.output;
    }
}

}  // namespace
