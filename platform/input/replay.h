#pragma once
// Recording and replaying the pointer of a run: the app's `--record FILE` and `--replay FILE`
// (pointer_recording.h documents the file).
//
// Recording (after the engine is made, before the frames to record):
//   platform::StartRecording("run.json", seed, "Main", std::nullopt);
//   engine.RunFrames(600);
//   platform::FinishRecording();          // writes the file; an engine that ends while recording writes it too
//
// Replaying, headless or in the window (the recording takes the place of the device):
//   platform::PointerRecording replay = platform::LoadReplay("run.json");   // read and checked; no engine needed
//   ... make the engine with replay.seed (and replay.width x replay.height when given), load replay.scene and
//       replay.level as the recorded run did ...
//   platform::StartReplay(replay);
//   engine.RunFrames(replay.frames);
//
// Frame 1 of a recording is the first frame run after StartRecording; frame 1 of a replay is the first frame run
// after StartReplay. A run replayed with the same seed, scene, level and screen size sees the same pointer in
// every frame, so it is the same run.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/input/pointer_recording.h"

namespace platform {

// Starts recording the current engine's pointer into `file` (written by FinishRecording). The seed, scene and
// level are stored for the replay. Throws ArgumentException naming the file when its folder does not exist, and
// InvalidOperationException when a recording is already running.
void StartRecording(const std::filesystem::path& file, std::uint64_t seed, const std::string& scene,
                    std::optional<int> level);
// Writes the recording started by StartRecording and stops it; returns what was written. Throws
// InvalidOperationException when nothing is recording, platform::Exception when the file cannot be written.
PointerRecording FinishRecording();
bool IsRecording();

// Reads and checks a replay file; throws ContentError "FILE: FIELD: expected ..." when it is not valid.
PointerRecording LoadReplay(const std::filesystem::path& file);
// The current engine's pointer follows `recording` from the next frame on, for recording.frames frames; after
// that the device (or, headless, nothing) moves it again.
void StartReplay(const PointerRecording& recording);

// The game's account of how a recorded run began (the levels note the level and the progress they started
// from), kept in the recording's "start" object. NoteRunStart does nothing unless the current engine is
// recording, and the first value under a key stays; ReplayedRunStart gives the value recorded under `key` while
// a replay started by StartReplay is the current engine's.
void NoteRunStart(const std::string& key, nlohmann::json value);
std::optional<nlohmann::json> ReplayedRunStart(const std::string& key);

}  // namespace platform
