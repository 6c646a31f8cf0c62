// What velmora-check finds on a disk, before it is printed as text or JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A character the font cannot draw, and the first line of disk.cfg that holds it.
struct UndrawableCharacter {
    std::string character;  // UTF-8, or "\xNN" for a byte that starts no character
    int line = 0;
};

struct TrackMeasure {
    double seconds = 0.0;
    bool cutShort = false;  // only the first part was measured
    double peakDbfs = 0.0;
    std::optional<double> loudnessLufs;  // none for silence, which has no loudness
};

struct TrackReport {
    int number = 0;  // from 1, as the author counts
    int typeLine = 0;
    int fileLine = 0;
    int titleLine = 0;
    bool pastEnd = false;  // the file ends before this entry
    std::string type;
    std::string fileName;
    std::string path;     // as the program forms it, data\music\...
    std::string foundAs;  // the file it opens, where it differs from the name
    std::optional<std::string> problem;
    std::optional<TrackMeasure> measure;
    std::string title;
    std::vector<UndrawableCharacter> undrawable;
};

struct ResourceReport {
    std::string what;  // atlas, font, effect
    std::string path;
    bool loads = false;
    std::string detail;  // its size, or what it lacks
    std::optional<std::string> problem;
    std::optional<std::string> warning;
};

struct DiskReport {
    std::string configPath = "data/disk.cfg";
    std::optional<std::string> refusal;  // the program's own message when it refuses the disk
    int countLine = 0;
    std::vector<TrackReport> tracks;
    int scrollFirstLine = 0;
    int scrollLastLine = 0;
    std::vector<UndrawableCharacter> scrollUndrawable;
    std::vector<ResourceReport> resources;

    int problems() const;
    int warnings() const;
};
