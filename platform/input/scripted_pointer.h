#pragma once
// ScriptedPointer: a pointer driven by a script instead of a hand: tests and headless runs.
//
//   platform::ScriptedPointer& pointer = platform::UseScriptedPointer();   // for the current engine
//   pointer.Press({270, 480});   // down at the screen centre from the next frame
//   Step();
//   pointer.MoveTo({300, 480});  // dragged 30 pixels right in the frame after
//   Step();
//   pointer.Release();           // up where it is
//   Step();
//
// or scheduled by frame number (the frame's Time::FrameCount(); an engine's first frame is 1):
//   pointer.PressAt(10, {100, 200}); pointer.MoveAt(11, {110, 200}); pointer.ReleaseAt(12, {110, 200});
//
// Like a device, a frame's sample carries at most one button change: a press and a release due in the same
// frame (Tap) come out as a press in that frame and a release in the next. Changes due in one frame apply in
// the order they were given; one whose frame has passed applies at the next frame. Between changes the pointer
// stays as it was, so the script answers for every frame (it takes the place of the device).
#include <cstdint>
#include <map>
#include <optional>

#include "platform/device/backend.h"

namespace platform {

class ScriptedPointer final : public PointerScript {
public:
    // Changes from the next frame on.
    void Press(Vector2 position);
    void MoveTo(Vector2 position);  // keeps the button as it is
    void Release();                 // up where the pointer is
    void Release(Vector2 position);
    // Down, and up at the same place one frame later.
    void Tap(Vector2 position);

    // Changes at a given frame.
    void PressAt(std::int64_t frame, Vector2 position);
    void MoveAt(std::int64_t frame, Vector2 position);
    void ReleaseAt(std::int64_t frame, Vector2 position);
    // The whole state from a frame on (what a recording holds).
    void SetAt(std::int64_t frame, const RawPointerState& state);

    // Forgets every change not yet applied (the pointer stays as it is).
    void Clear() { m_Pending.clear(); }
    std::size_t PendingCount() const { return m_Pending.size(); }
    // The state after the changes applied so far.
    const RawPointerState& State() const { return m_State; }

    std::optional<RawPointerState> StateAt(std::int64_t frame) override;

private:
    struct Change {
        std::optional<bool> down;         // empty: the button stays as it is
        std::optional<Vector2> position;  // empty: the pointer stays where it is
    };
    void Schedule(std::int64_t frame, Change change) { m_Pending.emplace(frame, change); }
    static std::int64_t NextFrame();

    std::multimap<std::int64_t, Change> m_Pending;
    RawPointerState m_State;
};

// Replaces the current engine's pointer with a new scripted one (the device is no longer read) and returns it;
// it lives as long as the engine or until another pointer script replaces it.
ScriptedPointer& UseScriptedPointer();

}  // namespace platform
