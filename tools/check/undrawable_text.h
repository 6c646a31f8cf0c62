// Which characters of a text the bitmap font leaves out: it draws space to "Z",
// lower-case letters as capitals, and skips every other byte.
#pragma once

#include "tools/check/disk_report.h"

#include <string_view>
#include <vector>

// Each undrawable character once, in order of first appearance; `firstLine` is
// the disk.cfg line the text starts on, and line feeds move on a line.
std::vector<UndrawableCharacter> undrawableCharacters(std::string_view text, int firstLine);
