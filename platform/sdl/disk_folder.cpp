/*
 * Makes the working folder one that holds a "data" folder, so that relative data paths resolve.
 * The current folder is kept when it qualifies. Otherwise the program's own folder, its parent,
 * and the share subfolder under the parent are tried in that order, and the first that qualifies
 * becomes current.
 */
#include "platform/disk_folder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holdsDisk(const fs::path& folder) {
    // An error counts as no data folder, so an unreadable candidate is skipped instead of raising
    // an exception.
    std::error_code error;
    return fs::is_directory(folder / "data", error);
}

// Empty where the system does not say (no /proc).
fs::path executableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

}  // namespace

void enterDiskFolder() {
    if (holdsDisk(fs::current_path())) return;
    const fs::path programFolder = executableFolder();
    if (programFolder.empty()) return;
    const fs::path candidates[] = {programFolder, programFolder.parent_path(),
                                   programFolder.parent_path() / "share" / "velmora"};
    for (const fs::path& folder : candidates) {
        if (!holdsDisk(folder)) continue;
        std::error_code error;
        // A failure to change folder is ignored and still ends the search, so later candidates are
        // not tried.
        fs::current_path(folder, error);
        return;
    }
}
