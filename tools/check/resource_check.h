// The atlas, the font and the effect, loaded as the program loads them (on
// the software device, which follows the same loading rules as the real one).
#pragma once

#include "tools/check/disk_report.h"

#include <vector>

std::vector<ResourceReport> checkResources();
