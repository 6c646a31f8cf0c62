// Loading: what fails with handle 0 (and must not crash), the disk's path
// notation, and the failures the headless world can order.
#include "tests/audio/audio_fixture.h"
#include "tests/audio/module_fixtures.h"

#include "platform/bass_headless.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>

namespace audio_test {
namespace {

// Module flags shared by every module load in this file.
constexpr DWORD kDiskModuleFlags = BASS_MUSIC_POSRESET | BASS_MUSIC_FT2MOD | BASS_MUSIC_RAMP | BASS_SAMPLE_FLOAT;

// Both helpers load a whole file from disk by its path; a handle of 0 means failure.
HMUSIC loadModule(const std::string& path) { return BASS_MusicLoad(FALSE, path.c_str(), 0, 0, kDiskModuleFlags, 0); }

HSTREAM loadStream(const std::string& path) {
    return BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, BASS_SAMPLE_FLOAT);
}

std::vector<std::uint8_t> randomBytes(std::size_t count) {
    // The fixed seed 4 gives the same noise bytes on every run.
    std::mt19937 generator(4);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
    return bytes;
}

using Loading = AudioTest;

TEST_F(Loading, BadFilesGiveHandleZero) {
    const std::vector<std::uint8_t> module = fastTrackerModule().bytes;
    const std::string wav = writeTone("good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 2, 440.0, 0.1);
    std::ifstream wavFile(wav, std::ios::binary);
    // Reads the whole valid WAV so that a copy cut down to its first 20 bytes can be made from it.
    const std::vector<std::uint8_t> wavBytes((std::istreambuf_iterator<char>(wavFile)), {});
    // A directory named like a module file, which must be refused rather than read.
    std::filesystem::create_directory(folder_ / "folder.xm");
    const std::string fifo = (folder_ / "pipe.wav").string();
    // A FIFO with no writer; the loaders must refuse it without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", (folder_ / "missing.xm").string()},
        {"empty", writeFile("empty.xm", {})},
        {"truncated module", writeFile("cut.xm", {module.begin(), module.begin() + 40})},
        {"truncated wav", writeFile("cut.wav", {wavBytes.begin(), wavBytes.begin() + 20})},
        {"random bytes", writeFile("noise.bin", randomBytes(4096))},
        {"a folder", (folder_ / "folder.xm").string()},
        {"a named pipe, which must not block", fifo},
    };
    // Each bad input must give 0 from both the module loader and the stream loader.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadModule(c.path), 0u);
        EXPECT_EQ(loadStream(c.path), 0u);
    }
}

TEST_F(Loading, OnlyWholeFilesOnAnInitialisedLibrary) {
    const std::string path = writeFile("tone.xm", fastTrackerModule().bytes);
    // Loading from memory, at a nonzero offset, or with no path all fail, while the plain load
    // below succeeds.
    EXPECT_EQ(BASS_MusicLoad(TRUE, path.c_str(), 0, 0, kDiskModuleFlags, 0), 0u) << "from memory";
    EXPECT_EQ(BASS_MusicLoad(FALSE, path.c_str(), 16, 0, kDiskModuleFlags, 0), 0u) << "at an offset";
    EXPECT_EQ(BASS_MusicLoad(FALSE, nullptr, 0, 0, kDiskModuleFlags, 0), 0u) << "no path";
    const HMUSIC first = loadModule(path);
    EXPECT_NE(first, 0u);

    // A second Init on a running library fails. Free then stops and releases every handle, so the
    // old handle reports stopped and cannot be freed again, and loads fail until Init runs once
    // more.
    EXPECT_FALSE(BASS_Init(-1, kRate, 0, nullptr, nullptr)) << "already initialised";
    ASSERT_TRUE(BASS_Free());
    EXPECT_EQ(BASS_ChannelIsActive(first), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_MusicFree(first)) << "BASS_Free freed it";
    EXPECT_EQ(loadModule(path), 0u) << "not initialised";

    ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr, nullptr));
    const HMUSIC second = loadModule(path);
    EXPECT_NE(second, 0u);
    // The handle made after re-initialising must differ from the one that was released.
    EXPECT_NE(second, first) << "a handle is never reused";
}

TEST_F(Loading, DiskPathsUseBackslashesAndForgiveLetterCase) {
    std::filesystem::create_directories(folder_ / "data" / "Music");
    // Files are created with mixed case and forward slashes; the loads below use other spellings.
    const std::string modulePath = writeFile("data/Music/Song.XM", fastTrackerModule().bytes);
    writeTone("data/Music/exact.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 1, 440.0, 0.1);
    // Two files whose names differ only in case: exact.wav holds a tone, and EXACT.wav holds
    // silence through amplitude 0.
    writeTone("data/Music/EXACT.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 1, 440.0, 0.1, 0.0);
    const std::filesystem::path previous = std::filesystem::current_path();
    // Relative paths below resolve against the scratch folder; the previous directory is restored
    // before the absolute-path check.
    std::filesystem::current_path(folder_);

    EXPECT_NE(loadModule("data\\music\\song.xm"), 0u);
    EXPECT_NE(loadModule("DATA\\MUSIC\\SONG.XM"), 0u);
    EXPECT_NE(loadModule("data/Music/Song.XM"), 0u);
    // The same name with a different extension must not be found.
    EXPECT_EQ(loadModule("data\\music\\song.mod"), 0u);
    // With several names of that spelling, the exact one is taken: the silent one here.
    const HSTREAM exact = loadStream("data\\music\\EXACT.wav");
    BASS_ChannelPlay(exact, FALSE);
    // An RMS of 0 shows the exact spelling, EXACT.wav, was taken over the other file that matches
    // only when case is ignored.
    EXPECT_EQ(rms(listen(50)), 0.0);

    const std::wstring wide = L"data\\music\\song.xm";
    // The same relative path as a wide string, marked with BASS_UNICODE.
    EXPECT_NE(BASS_MusicLoad(FALSE, wide.c_str(), 0, 0, kDiskModuleFlags | BASS_UNICODE, 0), 0u);
    std::filesystem::current_path(previous);
    EXPECT_NE(loadModule(modulePath), 0u) << "an absolute path";
}

// A disk made on Windows names its files as Windows finds them: trailing blanks
// and dots of the name are dropped there, and any letter's case is forgiven.
TEST_F(Loading, NamesAreFoundAsWindowsFindsThem) {
    std::filesystem::create_directories(folder_ / "data" / "music");
    // Three files, two of them with names written as UTF-8 bytes.
    for (const char* name : {"song.xm", "caf\xc3\xa9.xm", "\xd0\xb6\xd0\xb0\xd1\x80.xm"}) {
        writeFile(std::string("data/music/") + name, fastTrackerModule().bytes);
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_);

    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"song.xm ", true},
        {"song.xm. . .", true},
        {"SONG.XM  ", true},
        {"CAF\xc3\x89.XM", true},               // É
        {"\xd0\x96\xd0\x90\xd0\xa0.XM", true},  // ЖАР
        {" song.xm", false},                    // leading blanks are part of the name
        {"song.xm\t", false},                   // only blanks and dots are dropped
        {"   ", false},                         // nothing left but the folder
        {"CAF\xc9.XM", false},                  // a Latin-1 byte is not the UTF-8 letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name is looked up with backslashes under data\music; found says whether the load
        // must succeed.
        const std::string path = std::string("data\\music\\") + c.name;
        EXPECT_EQ(loadModule(path) != 0, c.found);
    }
    std::filesystem::current_path(previous);
}

TEST_F(Loading, OrderedFailures) {
    const std::string good = writeFile("Good.xm", fastTrackerModule().bytes);
    const std::string bad = writeFile("Bad.xm", fastTrackerModule().bytes);
    // Loads whose path matches Bad fail while Good still loads; failAllLoads then makes every load
    // fail.
    bass_headless::failLoadsMatching("Bad");
    EXPECT_NE(loadModule(good), 0u);
    EXPECT_EQ(loadModule(bad), 0u);
    bass_headless::failAllLoads();
    EXPECT_EQ(loadModule(good), 0u);

    // Only the high 16 bits of the version are checked; reportVersion replaces the whole value
    // until reset.
    EXPECT_EQ(BASS_GetVersion() >> 16, 0x0203u);
    bass_headless::reportVersion(0x02040000);
    EXPECT_EQ(BASS_GetVersion(), 0x02040000u);

    bass_headless::reset();
    EXPECT_EQ(BASS_GetVersion() >> 16, 0x0203u);
    // With Init forced to fail, nothing loads and the volume query returns -1.
    bass_headless::failInit(true);
    EXPECT_FALSE(BASS_Init(-1, kRate, 0, nullptr, nullptr));
    EXPECT_EQ(loadModule(good), 0u) << "nothing loads without an output";
    EXPECT_EQ(BASS_GetVolume(), static_cast<DWORD>(-1));
}

}  // namespace
}  // namespace audio_test
