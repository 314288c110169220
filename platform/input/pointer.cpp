/*
 * Answers the game's pointer questions from the current engine's PointerFeed, looked up afresh on
 * every call; without a current engine Feed() gives null and the answers fall back to false or the
 * zero vector.
 */
#include "platform/input/pointer.h"

#include "platform/device/backend.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {
const PointerFeed* Feed() { return Engine::HasCurrent() ? &PointerFeed::Get() : nullptr; }
}  // namespace

bool Pointer::Pressed() {
    const PointerFeed* feed = Feed();
    return feed && feed->PressedThisFrame();
}

bool Pointer::Held() {
    const PointerFeed* feed = Feed();
    return feed && feed->Current().primaryDown;
}

bool Pointer::Released() {
    const PointerFeed* feed = Feed();
    return feed && feed->ReleasedThisFrame();
}

Vector3 Pointer::Position() {
    const PointerFeed* feed = Feed();
    return feed ? Vector3(feed->Current().position, 0.0f) : Vector3(0.0f);
}

}  // namespace platform
