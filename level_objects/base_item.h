#pragma once
// BaseItem: a level object that a limb picks up and carries. A live limb with a LegItemCollector that touches
// it takes it: the item sits at the collector (its own rigid body removed), its colliders go off (unless
// `_disableColliderWhenCollect` is false), and every `Seconds` it checks whether it has come within reach of the
// character's centre (squared distance at most `_distance`, so 4 means 2 world units). Then OnDestroyEnd runs:
// what the item does. A limb without a collector pushes items but never takes them.
//
// With `_disableColliderWhenCollect` false another limb can take a carried item over; the item then follows that
// limb and measures from there (one distance check at a time).
#include "character/leg.h"
#include "character/leg_item_collector.h"
#include "level_objects/i_item.h"
#include "level_objects/leg_collision.h"
#include "platform/content/prefab.h"

class BaseItem : public LegCollision, public IItem {
public:
    // Pause between two distance checks, in seconds.
    static constexpr float Seconds = 0.2f;

    static void Reflect(platform::TypeBuilder<BaseItem>& type);

protected:
    void OnLeg(Main::Control::Leg& leg) override;
    // The item has reached the character's body (`leg` is the limb that carried it).
    virtual void OnDestroyEnd(Main::Control::Leg& leg) = 0;

    bool _disableColliderWhenCollect = true;
    // Reach, as a squared distance from the character's centre (world units squared).
    float _distance = 4;
    // Spawned where the item takes effect; may be empty.
    platform::Prefab<platform::GameObject> FX;
    // The collector of the limb that carries the item.
    platform::Ref<Main::Control::LegItemCollector> LegItemCollector;

private:
    platform::Routine WaiteToDestroy(platform::Ref<Main::Control::Leg> leg);

    platform::RoutineId m_WaitRoutine = 0;
};
