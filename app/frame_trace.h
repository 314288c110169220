#pragma once
// FrameTrace: `gripling --trace FILE`. After every frame, one JSON line with the pose and speed of every object
// that has a physics body, in scene order (the active scene, then the objects kept across loads):
//
//   {"frame": 12, "bodies": [{"id": 41, "name": "Body", "p": [0.5, -8.25, 0], "v": [0, -1.5, 0]}, ...],
//    "bounds": [[-8, -13, -1.5], [8, 16, 1.5]], "reach": 4.5}
//
// `id` is the object's instance id (stable within a run), `p` its world position, `v` its velocity;
// `"kinematic": true` marks a body that goes where it is put, `"roped": true` one held by the end of a rope (the
// creature's body and limbs). `inside` lists the walls (solid colliders without a
// body) that hold the body's centre a tenth of a unit deep or more: a body that went through a wall. `bounds` is
// the box around every wall (null when there is none), `reach` the longest rope's length (its authored length,
// or more while it is let out; null when there is no rope); both are written in the first line and then only in the lines where they change. Numbers are
// written in their shortest exact form, so two traces of the same run compare equal line for line; a value that
// is not a number is written as null. Each line is flushed when written, so a run that dies keeps its trace.
// Nothing of this runs unless the option is given.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace platform {
class Engine;
class GameObject;
class Collider;
class Rigidbody;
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
    std::vector<const platform::Collider*> m_Walls;
    std::set<const platform::Rigidbody*> m_Roped;
    bool m_First = true;
    std::optional<std::pair<platform::Vector3, platform::Vector3>> m_Bounds;
    std::optional<float> m_Reach;
};

}  // namespace gripling
