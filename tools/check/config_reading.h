// Reading data/disk.cfg as the program reads it, keeping the line each entry
// stands on.
#pragma once

#include "disk/disk_config.h"
#include "tools/check/disk_report.h"

#include <vector>

// Fills the report's refusal, count line, tracks (type, file, title and their
// lines) and scroll text lines; returns the scroll text.
std::string readConfiguration(DiskReport& report);
