// velmora-check's command line:
//   velmora-check [--data DIR] [--json]
#pragma once

#include <optional>
#include <string>

struct CheckOptions {
    std::string dataDir = ".";  // the folder that holds data/
    bool json = false;
};

// Parses argv; on a bad argument returns nothing and says why in error (empty for --help).
std::optional<CheckOptions> parseCheckOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kCheckUsage;
