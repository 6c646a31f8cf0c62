/*
 * Turns velmora-check's argv into CheckOptions; kCheckUsage is the text the caller prints for
 * --help or for a bad command line.
 */
#include "tools/check/check_options.h"

const char* const kCheckUsage =
    "usage: velmora-check [--data DIR] [--json]\n"
    "Reads the disk in DIR/data/ (default: the current folder) as velmora does and says, per track of\n"
    "DIR/data/disk.cfg, whether it loads, its length, peak and loudness, and what of its title the font\n"
    "cannot draw; then the scroll text, the atlas, the font and the effect. Exits with 1 when anything\n"
    "would give a message box, 2 on a bad command line.\n";

// Arguments are read left to right from argv[1], so a repeated --data keeps the last folder;
// --help returns nothing with an empty error, which tells the caller to print the usage to stdout
// and exit with 0, but only if no bad argument came before it.
std::optional<CheckOptions> parseCheckOptions(int argc, const char* const* argv, std::string& error) {
    CheckOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            error.clear();
            return std::nullopt;
        }
        if (option == "--json") {
            options.json = true;
        } else if (option == "--data" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else {
            error = option == "--data" ? "--data needs a folder" : "unknown option " + option;
            return std::nullopt;
        }
    }
    return options;
}
