#pragma once
// The candidate rigs of one engine (an engine service), and the rule that picks the live one.
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"

namespace platform {

class Engine;
class VirtualCamera;

class VirtualCameraRegistry {
public:
    static VirtualCameraRegistry& Current();

    // Called by rigs as they become (and stop being) candidates; returns the activation stamp.
    std::uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The highest priority candidate, the latest activated among equals; gone when there is none.
    Ref<VirtualCamera> Live() const;
    const std::vector<Ref<VirtualCamera>>& Candidates() const { return m_Candidates; }

private:
    std::vector<Ref<VirtualCamera>> m_Candidates;
    std::uint64_t m_NextStamp = 1;
};

}  // namespace platform
