/*
 * Queues pointer changes by frame number and turns them into one pointer state for each frame
 * asked for. The calls without a frame number schedule for the frame after the current count, and
 * StateAt drains what is due into m_State, which carries over between frames. Since draining
 * erases changes, StateAt is meant to be asked in rising frame order: an earlier frame asked later
 * gets the newer state.
 */
#include "platform/input/scripted_pointer.h"

#include <memory>

#include "platform/core/time.h"

namespace platform {

std::int64_t ScriptedPointer::NextFrame() { return Time::FrameCount() + 1; }

void ScriptedPointer::Press(Vector2 position) { PressAt(NextFrame(), position); }
void ScriptedPointer::MoveTo(Vector2 position) { MoveAt(NextFrame(), position); }
void ScriptedPointer::Release() { Schedule(NextFrame(), Change{false, std::nullopt}); }
void ScriptedPointer::Release(Vector2 position) { ReleaseAt(NextFrame(), position); }

void ScriptedPointer::Tap(Vector2 position) {
    Press(position);
    Release(position);
}

void ScriptedPointer::PressAt(std::int64_t frame, Vector2 position) { Schedule(frame, Change{true, position}); }
void ScriptedPointer::MoveAt(std::int64_t frame, Vector2 position) { Schedule(frame, Change{std::nullopt, position}); }
void ScriptedPointer::ReleaseAt(std::int64_t frame, Vector2 position) { Schedule(frame, Change{false, position}); }
void ScriptedPointer::SetAt(std::int64_t frame, const RawPointerState& state) {
    Schedule(frame, Change{state.primaryDown, state.position});
}

std::optional<RawPointerState> ScriptedPointer::StateAt(std::int64_t frame) {
    bool buttonChanged = false;
    while (!m_Pending.empty() && m_Pending.begin()->first <= frame) {
        const Change& change = m_Pending.begin()->second;
        // A Tap due in frame 10 on a raised pointer queues both changes under 10. StateAt(10)
        // applies the press and stops at the release; StateAt(11) applies it, as 10 <= 11.
        // Pressing a button already down is no change and does not stop the loop.
        const bool changesButton = change.down && *change.down != m_State.primaryDown;
        // One button change a frame; the rest waits for the next frames, in order.
        if (changesButton && buttonChanged) break;
        if (change.down) m_State.primaryDown = *change.down;
        if (change.position) m_State.position = *change.position;
        buttonChanged = buttonChanged || changesButton;
        // Erased last, because change refers into this entry.
        m_Pending.erase(m_Pending.begin());
    }
    return m_State;
}

ScriptedPointer& UseScriptedPointer() {
    auto script = std::make_shared<ScriptedPointer>();
    // Taken before the move below empties script.
    ScriptedPointer& pointer = *script;
    PointerFeed::Get().SetScript(std::move(script));
    return pointer;
}

}  // namespace platform
