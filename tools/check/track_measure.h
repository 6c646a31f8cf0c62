// Length, peak and EBU R128 integrated loudness of what a source plays.
#pragma once

#include "platform/audio/source.h"
#include "tools/check/disk_report.h"

// Plays the source from where it is to its end, or for half an hour at most:
// a module that never ends is measured over that much.
TrackMeasure measureTrack(audio::Source& source);
