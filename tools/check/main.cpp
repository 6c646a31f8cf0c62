// velmora-check: what a disk author needs to know before the program shows a
// message box: which track, on which line of disk.cfg, with which file, fails,
// and how the tracks that load sound.
#include "tools/check/check_options.h"
#include "tools/check/config_reading.h"
#include "tools/check/report_output.h"
#include "tools/check/resource_check.h"
#include "tools/check/track_check.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseCheckOptions(argc, argv, error);
    if (!options) {
        std::fputs(kCheckUsage, error.empty() ? stdout : stderr);
        if (error.empty()) return 0;
        std::fprintf(stderr, "velmora-check: %s\n", error.c_str());
        return 2;
    }
    // The program reads its disk relative to the folder it runs in.
    std::error_code changed;
    std::filesystem::current_path(options->dataDir, changed);
    if (changed) {
        std::fprintf(stderr, "velmora-check: cannot enter %s: %s\n", options->dataDir.c_str(),
                     changed.message().c_str());
        return 2;
    }

    DiskReport report;
    readConfiguration(report);
    for (TrackReport& track : report.tracks) checkTrack(track);
    report.resources = checkResources();

    if (options->json) {
        printJson(report, std::cout);
    } else {
        printText(report, std::cout);
    }
    return report.problems() == 0 ? 0 : 1;
}
