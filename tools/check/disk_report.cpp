/*
 * Tallies the findings for the summary line and the exit code. Problems come from tracks,
 * resources and a refusal; warnings come from undrawable characters and from resource warnings.
 */
#include "tools/check/disk_report.h"

#include <algorithm>

int DiskReport::problems() const {
    const auto trackProblems =
        std::ranges::count_if(tracks, [](const TrackReport& t) { return t.problem.has_value(); });
    const auto resourceProblems =
        std::ranges::count_if(resources, [](const ResourceReport& r) { return r.problem.has_value(); });
    return static_cast<int>(trackProblems + resourceProblems) + (refusal ? 1 : 0);
}

int DiskReport::warnings() const {
    const auto titleWarnings =
        std::ranges::count_if(tracks, [](const TrackReport& t) { return !t.undrawable.empty(); });
    const auto resourceWarnings =
        std::ranges::count_if(resources, [](const ResourceReport& r) { return r.warning.has_value(); });
    // The scroll text counts as one warning, as each title does, however many characters it lacks.
    return static_cast<int>(titleWarnings + resourceWarnings) + (scrollUndrawable.empty() ? 0 : 1);
}
