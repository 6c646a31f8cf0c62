// File names compared the way Windows compares them: letter case does not count,
// for every letter with a one-to-one upper case (é and É, ж and Ж), not only A-Z.
#pragma once

#include <string_view>

namespace audio {

// Both names are UTF-8. A byte that does not start a valid sequence stands for
// itself, so names in another encoding still match where their bytes do.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace audio
