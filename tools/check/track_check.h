// One track loaded as the program loads it, then played through once to
// measure what a listener hears of it.
#pragma once

#include "tools/check/disk_report.h"

// Sets the track's problem, the file it opens and its measure.
void checkTrack(TrackReport& track);
