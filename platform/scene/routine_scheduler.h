#pragma once
// RoutineScheduler: the engine's running routines in a slot table. A RoutineId names a slot and the generation
// the routine was given it in, so finding a routine is O(1) and an id of an ended routine never finds a newer
// one that reuses the slot.
//
// A routine is never freed while it runs: stopping marks it, and the marked ones are released at the next safe
// point (when no routine is executing and no frame phase holds pointers into them).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/routine.h"

namespace platform {

class Component;
using RoutineId = std::uint64_t;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it at once up to its first wait. `canSweep` tells whether stopped routines may
    // be released afterwards (not inside a frame phase).
    RoutineId Start(Component& owner, Routine routine, bool canSweep);
    // Resumes, in the order they were started, every routine that was running when the pass began and whose
    // owner is still alive and active; routines started during the pass wait for the next frame.
    void ResumeAll();
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // Releases stopped routines unless one is executing.
    void Sweep();
    // Frees every routine (the engine ends; none may be executing).
    void Clear();
    std::size_t RunningCount() const { return m_Running; }

private:
    struct Slot {
        std::uint32_t generation = 0;
        bool used = false;
        bool stopped = false;
        Component* owner = nullptr;
        std::shared_ptr<const LifeToken> ownerLife;
        Routine::Handle handle;
    };

    Slot* Find(RoutineId id);
    void Advance(RoutineId id, bool canSweep);
    void MarkStopped(Slot& slot);
    static RoutineId MakeId(std::uint32_t index, std::uint32_t generation);

    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::vector<RoutineId> m_Order;    // routines by start (ids of released ones are dropped lazily)
    std::vector<RoutineId> m_PassIds;  // the ids of the pass under way (a reused buffer)
    std::vector<RoutineId> m_Stopped;  // waiting to be released
    std::unordered_map<const Component*, std::vector<RoutineId>> m_ByOwner;
    std::size_t m_Running = 0;
    int m_Depth = 0;  // routines executing right now (a routine may start another)
};

}  // namespace platform
