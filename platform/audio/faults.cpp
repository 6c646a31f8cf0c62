/*
 * Decides whether a load of a given path is made to fail, from one shared Faults instance.
 */
#include "platform/audio/faults.h"

#include <algorithm>

namespace audio {

bool Faults::loadFails(const std::string& path) const {
    return failAllLoads || std::ranges::any_of(failingPathFragments, [&](const std::string& fragment) {
               return path.find(fragment) != std::string::npos;
           });
}

// Built on the first call; every later call returns that same object.
Faults& faults() {
    static Faults current;
    return current;
}

}  // namespace audio
