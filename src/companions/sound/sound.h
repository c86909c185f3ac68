// Sound as the companions play it: runs of 16-bit samples, each run at one
// rate and channel count, and runs of silence between them.
#pragma once

#include <cstdint>
#include <vector>

struct SoundRun {
    uint32_t rate = 0;          // frames a second
    uint8_t channels = 1;       // 1 or 2; stereo samples are interleaved
    uint32_t silentFrames = 0;  // a run of silence has this many frames and no samples
    std::vector<int16_t> samples;

    bool operator==(const SoundRun&) const = default;
    uint64_t Frames() const { return silentFrames + samples.size() / channels; }
};

struct Sound {
    std::vector<SoundRun> runs;

    // How long the sound plays, in milliseconds.
    uint64_t DurationMs() const;
};
