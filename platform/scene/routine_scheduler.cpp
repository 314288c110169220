/*
 * Runs component-owned coroutines from a table of reusable slots. Start fills a slot and advances
 * the routine at once; ResumeAll advances the waiting ones in start order. Ending, failing, being
 * stopped or losing the owner only marks a slot, and Sweep later frees the coroutine and recycles
 * the slot once m_Depth is back to 0. Ids, not slot pointers, are carried across a resume, because
 * a routine may start others and so reallocate the table.
 */
#include "platform/scene/routine_scheduler.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/assert.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    GRIPLING_ASSERT(m_Depth == 0);
    for (Slot& slot : m_Slots)
        if (slot.used && slot.handle) Routine::DestroyChain(slot.handle);
    m_Slots.clear();
    m_FreeSlots.clear();
    m_Order.clear();
    m_Stopped.clear();
    m_ByOwner.clear();
    m_Running = 0;
}

RoutineId RoutineScheduler::MakeId(std::uint32_t index, std::uint32_t generation) {
    // The generation fills the high half and index + 1 the low half: index 2 in generation 3 gives
    // 0x300000003. The + 1 keeps the low half above zero, so id 0 never names a routine.
    return (static_cast<RoutineId>(generation) << 32) | (static_cast<RoutineId>(index) + 1);
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) {
    const std::uint64_t low = id & 0xffffffffu;
    if (low == 0 || low > m_Slots.size()) return nullptr;
    Slot& slot = m_Slots[low - 1];
    // A routine that is stopped but not yet swept is still found here, so callers that want a
    // running one must check `stopped` as well.
    if (!slot.used || slot.generation != static_cast<std::uint32_t>(id >> 32)) return nullptr;
    return &slot;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, bool canSweep) {
    std::uint32_t index;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    // Raised on every use of the slot, so ids from its earlier uses no longer match; a new slot
    // starts at generation 1.
    ++slot.generation;
    slot.used = true;
    slot.stopped = false;
    slot.owner = &owner;
    slot.ownerLife = owner.Life();
    slot.handle = routine.Release();
    const RoutineId id = MakeId(index, slot.generation);
    m_Order.push_back(id);
    m_ByOwner[&owner].push_back(id);
    ++m_Running;
    // Comes after all the bookkeeping, so a routine that stops itself in its first run is found.
    // `slot` may dangle after this call.
    Advance(id, canSweep);
    return id;
}

void RoutineScheduler::Advance(RoutineId id, bool canSweep) {
    Slot* slot = Find(id);
    if (!slot || slot->stopped) return;
    // Copied out because the table may move while the routine runs; `slot` is not used after the
    // resume.
    const Routine::Handle handle = slot->handle;
    Component* owner = slot->owner;
    bool running = false;
    ++m_Depth;
    try {
        running = Routine::Advance(handle);
    } catch (const std::exception& error) {
        // `running` is still false here, so a routine that fails is marked stopped below like one
        // that ended.
        log::Error(fmt::format("{}.routine on '{}': {}", owner->TypeName(), owner->gameObject().Name(),
                               DescribeFailure(error)));
    }
    --m_Depth;
    // The routine may have stopped itself (or its owner's routines) while it ran: find it again.
    if (!running)
        if (Slot* again = Find(id)) MarkStopped(*again);
    if (canSweep) Sweep();
}

void RoutineScheduler::ResumeAll() {
    // Routines started during this pass have already run up to their first wait; they wait for the next frame.
    std::erase_if(m_Order, [this](RoutineId id) { return Find(id) == nullptr; });
    // A routine started during the pass appends to m_Order, so the loop walks a copy.
    m_PassIds.assign(m_Order.begin(), m_Order.end());
    for (RoutineId id : m_PassIds) {
        Slot* slot = Find(id);
        if (!slot || slot->stopped) continue;
        // The life token is tested first because the owner pointer may only be followed while the
        // owner is alive.
        if (!slot->ownerLife->alive || slot->owner->IsDestroying() || !slot->owner->gameObject().activeInHierarchy()) {
            MarkStopped(*slot);
            continue;
        }
        Advance(id, false);
    }
    Sweep();
}

void RoutineScheduler::MarkStopped(Slot& slot) {
    if (slot.stopped) return;
    slot.stopped = true;
    // The count drops at marking, not at release; the early return above keeps a second stop from
    // lowering it again.
    --m_Running;
    const auto index = static_cast<std::uint32_t>(&slot - m_Slots.data());
    m_Stopped.push_back(MakeId(index, slot.generation));
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Slot* slot = Find(id)) MarkStopped(*slot);
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    const auto found = m_ByOwner.find(&owner);
    if (found == m_ByOwner.end()) return;
    // Marking leaves m_ByOwner alone, so this list can be walked; Sweep, which erases from it, has
    // to wait until the loop is done.
    for (RoutineId id : found->second)
        if (Slot* slot = Find(id)) MarkStopped(*slot);
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Never while a routine executes: a coroutine is not freed under its own feet.
    if (m_Depth > 0 || m_Stopped.empty()) return;
    // Taken out first because freeing a coroutine runs the destructors of its locals, and those
    // may stop further routines and add to m_Stopped.
    auto stopped = std::move(m_Stopped);
    m_Stopped.clear();
    for (RoutineId id : stopped) {
        Slot* slot = Find(id);
        if (!slot) continue;
        GRIPLING_ASSERT(slot->stopped);
        if (slot->handle) Routine::DestroyChain(slot->handle);
        auto owned = m_ByOwner.find(slot->owner);
        if (owned != m_ByOwner.end()) {
            std::erase(owned->second, id);
            if (owned->second.empty()) m_ByOwner.erase(owned);
        }
        *slot = Slot{slot->generation};
        // The reset above kept the generation, which the next Start raises, so old ids stay
        // unmatched.
        m_FreeSlots.push_back(static_cast<std::uint32_t>(slot - m_Slots.data()));
    }
    // Compacting only past this limit spreads the cost of the scan: with 10 routines running, it
    // happens once m_Order holds more than 84 ids.
    if (m_Order.size() > 2 * m_Running + 64)
        std::erase_if(m_Order, [this](RoutineId id) { return Find(id) == nullptr; });
}

}  // namespace platform
