#pragma once
// PointerRecording: the pointer of a run, frame by frame, as `--record FILE` writes it and `--replay FILE`
// plays it back. The file is a small JSON object:
//
//   {
//     "version": 1,           the format version; only 1 exists
//     "seed": 7,              the run's random seed (a whole number, 0 or more)
//     "scene": "Main",        the scene the run started with (a non-empty name)
//     "level": 3,             the level played in testing mode (a whole number, 0 or more), or null
//     "frames": 600,          how many frames the run lasted (a whole number, 1 or more)
//     "width": 540,           optional, both or neither: the screen size in pixels the positions were taken on
//     "height": 960,
//     "events": [             the pointer's changes, at most one a frame, in frame order:
//       {"frame": 12, "down": true,  "x": 270, "y": 480},
//       {"frame": 13, "down": true,  "x": 281.5, "y": 480},
//       {"frame": 20, "down": false, "x": 281.5, "y": 480}
//     ],
//     "start": {...}          optional: the game's own account of how the run began (the level and the progress
//                             it started from), an object that the game writes and reads back
//   }
//
// Frames count from 1, the first frame of the recording. An event gives the whole pointer from its frame on:
// the primary button down or up, at (x, y) pixels from the lower-left corner (y up). Before the first event
// the pointer is up at (0, 0); it stays as the last event left it until the next. Every event's frame lies
// between 1 and "frames". Reading checks all of this and fails with one line naming the file, the field and
// what was expected.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device/backend.h"

namespace platform {

struct PointerRecording {
    static constexpr int kVersion = 1;
    // Limits on a replay file: an hour of frames, an event in each, fits in them with room to spare.
    static constexpr std::size_t kMaximumFileBytes = 64u << 20;
    static constexpr std::int64_t kMaximumFrames = 100000000;
    static constexpr int kSmallestScreen = 16;
    static constexpr int kLargestScreen = 16384;

    struct Event {
        std::int64_t frame = 1;
        RawPointerState state;
        friend bool operator==(const Event&, const Event&) = default;
    };

    std::uint64_t seed = 0;
    std::string scene;
    std::optional<int> level;
    std::int64_t frames = 0;
    std::optional<int> width;
    std::optional<int> height;
    std::vector<Event> events;
    nlohmann::json start;  // null or an object

    // The pointer in frame `frame` (1 is the first frame).
    RawPointerState StateAt(std::int64_t frame) const;

    nlohmann::json ToJson() const;
    // Throws ContentError "FILE: FIELD: expected ..., got ..." for anything the format above does not allow.
    static PointerRecording FromJson(const nlohmann::json& json, const std::string& fileName);

    static PointerRecording Read(const std::filesystem::path& file);
    // Throws platform::Exception naming the file when it cannot be written.
    void Write(const std::filesystem::path& file) const;

    friend bool operator==(const PointerRecording&, const PointerRecording&) = default;
};

}  // namespace platform
