// The report as an author reads it (one line per finding, "file:line: ...",
// as compilers write, so that an editor can jump to it) or as JSON.
#pragma once

#include "tools/check/disk_report.h"

#include <ostream>

void printText(const DiskReport& report, std::ostream& out);
void printJson(const DiskReport& report, std::ostream& out);
