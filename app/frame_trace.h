#pragma once
// FrameTrace: `gripling --trace FILE`. After every frame, one JSON line with the pose and speed of every object
// that has a physics body, in scene order (the active scene, then the objects kept across loads):
//
//   {"frame": 12, "bodies": [{"id": 41, "name": "Body", "p": [0.5, -8.25, 0], "v": [0, -1.5, 0]}, ...]}
//
// `id` is the object's instance id (stable within a run), `p` its world position, `v` its velocity. Numbers are
// written in their shortest exact form, so two traces of the same run compare equal line for line; a value that
// is not a number is written as null. Each line is flushed when written, so a run that dies keeps its trace.
// Nothing of this runs unless the option is given.
#include <cstdio>
#include <filesystem>
#include <vector>

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace gripling {

class FrameTrace {
public:
    // Opens (truncates) the file; throws std::runtime_error naming it when it cannot be written.
    explicit FrameTrace(const std::filesystem::path& file);
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    // Writes the line of the frame the engine has just run.
    void WriteFrame(platform::Engine& engine);

private:
    std::FILE* m_File = nullptr;
    std::vector<platform::GameObject*> m_Objects;  // reused between frames
};

}  // namespace gripling
