/*
 * Checks the data shipped on the disk. disk.cfg must hold a track count, then three lines per
 * track (type, file name under music/, title), then scroll text. The music folder must stay under
 * 2 MiB. Running the make-music tool into a temporary folder must reproduce disk.cfg and every
 * music file byte for byte. readFile and linesOf turn a file into lines, and expectDrawable checks
 * each byte against the font's range. SHIPPED_DATA_PATH and MAKE_MUSIC_PATH come in as macros from
 * the build.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path shippedData = SHIPPED_DATA_PATH;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, which
// the comparisons then report as a mismatch.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// getline splits on newline only, so a trailing newline adds no empty last line, while a carriage
// return stays at the end of its line, where expectDrawable flags it as byte 13.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The font draws space to Z; lower case is drawn as capitals. Anything else
// would silently vanish from the about screen.
bool drawable(char c) { return (c >= ' ' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Reports every undrawable byte with its value in 0..255; the cast through unsigned char keeps
// bytes above 127 from printing as negative numbers.
void expectDrawable(const std::string& line) {
    for (char c : line)
        EXPECT_TRUE(drawable(c)) << "undrawable byte " << static_cast<int>(static_cast<unsigned char>(c))
                                 << " in: " << line;
}

TEST(ShippedDisk, ConfigurationListsPlayableTracksAndDrawableText) {
    std::vector<std::string> lines = linesOf(readFile(shippedData / "disk.cfg"));
    ASSERT_FALSE(lines.empty());
    // stoi throws on a non-numeric first line, which gtest reports as a failure of this test.
    int count = std::stoi(lines[0]);
    ASSERT_GE(count, 3);
    ASSERT_GT(lines.size(), static_cast<std::size_t>(1 + 3 * count)) << "no scroll text";
    EXPECT_EQ(lines[1], "mod") << "track 0 plays from the first frame, so it must be a module";
    for (int track = 0; track < count; ++track) {
        const std::string& type = lines[static_cast<std::size_t>(1 + 3 * track)];
        const std::string& name = lines[static_cast<std::size_t>(2 + 3 * track)];
        const std::string& title = lines[static_cast<std::size_t>(3 + 3 * track)];
        EXPECT_TRUE(type == "mod" || type == "stream") << "track " << track << ": " << type;
        EXPECT_TRUE(fs::is_regular_file(shippedData / "music" / name)) << name;
        EXPECT_FALSE(title.empty()) << "track " << track;
        expectDrawable(title);
    }
    // Every line after the last track's title is scroll text and must be drawable as well.
    for (std::size_t scrollLine = static_cast<std::size_t>(1 + 3 * count); scrollLine < lines.size(); ++scrollLine)
        expectDrawable(lines[scrollLine]);
}

TEST(ShippedDisk, MusicStaysWithinItsShareOfTheDisk) {
    std::uintmax_t total = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(shippedData / "music")) total += entry.file_size();
    // 2 * 1024 * 1024 is 2,097,152 bytes, summed over the direct entries of music/ only.
    EXPECT_LT(total, 2u * 1024 * 1024);
}

// Also proves the tool deterministic: the committed files came from another run.
TEST(ShippedDisk, MakeMusicRecreatesTheCommittedFilesByteForByte) {
    // The process id keeps concurrent runs out of each other's folder, and remove_all clears
    // anything left under that name before the tool writes.
    fs::path output = fs::temp_directory_path() / ("velmora-music-" + std::to_string(::getpid()));
    fs::remove_all(output);
    // Both paths are quoted so spaces in them survive the shell; the tool must exit with status 0
    // before anything is compared.
    std::string command = std::string("\"") + MAKE_MUSIC_PATH + "\" \"" + output.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);

    EXPECT_EQ(readFile(output / "disk.cfg"), readFile(shippedData / "disk.cfg")) << "disk.cfg";
    std::size_t made = 0;
    // Each made file must also exist in the shipped folder and match it exactly; the count
    // compared afterwards catches shipped files the tool no longer makes.
    for (const fs::directory_entry& entry : fs::directory_iterator(output / "music")) {
        ++made;
        fs::path shipped = shippedData / "music" / entry.path().filename();
        ASSERT_TRUE(fs::exists(shipped)) << entry.path().filename() << " is made but not committed";
        EXPECT_TRUE(readFile(entry.path()) == readFile(shipped)) << entry.path().filename() << " differs";
    }
    EXPECT_EQ(made, static_cast<std::size_t>(
                        std::distance(fs::directory_iterator(shippedData / "music"), fs::directory_iterator())));
    // An ASSERT failure above returns before this line and leaves the folder behind.
    fs::remove_all(output);
}

}  // namespace
