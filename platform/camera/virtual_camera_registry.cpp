/*
 * Tracks the enabled rigs and picks the winner with a fresh scan on every Live call. Nothing about
 * the result is cached, so a changed priority counts from the next call.
 */
#include "platform/camera/virtual_camera_registry.h"

#include <algorithm>

#include "platform/camera/virtual_camera.h"
#include "platform/scene/engine.h"

namespace platform {

VirtualCameraRegistry& VirtualCameraRegistry::Current() { return Engine::Current().Service<VirtualCameraRegistry>(); }

std::uint64_t VirtualCameraRegistry::Add(VirtualCamera& camera) {
    // Keeps a rig from being listed twice; adding it again just gives it a later stamp.
    Remove(camera);
    m_Candidates.emplace_back(&camera);
    // Stamps start at 1, which leaves 0 free to mean "not a candidate".
    return m_NextStamp++;
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    // Entries whose rig is gone are swept out along the way.
    std::erase_if(m_Candidates, [&](const Ref<VirtualCamera>& entry) {
        return entry.IsGone() || entry.HeldAddress() == &camera;
    });
}

Ref<VirtualCamera> VirtualCameraRegistry::Live() const {
    Ref<VirtualCamera> best;
    for (const auto& candidate : m_Candidates) {
        const VirtualCamera* camera = candidate.Get();
        if (!camera || camera->IsDestroying() || !camera->IsCandidate()) continue;
        const VirtualCamera* leader = best.Get();
        // Of priorities 10, 20 and 20 with stamps 7, 2 and 5, the last one wins.
        if (!leader || camera->priority() > leader->priority() ||
            (camera->priority() == leader->priority() && camera->ActivationStamp() > leader->ActivationStamp()))
            best = candidate;
    }
    return best;
}

}  // namespace platform
