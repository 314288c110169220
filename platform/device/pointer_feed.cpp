/*
 * Settles the pointer state of each frame from the first source that has one: the script, the
 * injected state, then the device.
 */
#include "platform/device/backend.h"
#include "platform/scene/engine.h"

namespace platform {

PointerFeed& PointerFeed::Get() { return Engine::Current().Service<PointerFeed>(); }

void PointerFeed::Sample(std::int64_t frame, const std::optional<RawPointerState>& device) {
    // Saved before the early returns below, so previous and current stay one sample apart
    // whichever source is used.
    m_Previous = m_Current;
    m_SampledFrame = frame;
    if (m_Script)
        if (auto scripted = m_Script->StateAt(frame)) {
            m_Current = *scripted;
            return;
        }
    if (m_Injected) {
        m_Current = *m_Injected;
        return;
    }
    if (device) {
        m_Current = *device;
        return;
    }
    // No device (headless): the pointer is up where it last was.
    m_Current.primaryDown = false;
}

}  // namespace platform
