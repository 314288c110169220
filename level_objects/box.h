#pragma once
// Box: a loot box. When a limb has carried it within reach of the body it breaks, once: the limb drops it, a
// crumbling copy (`_crumblingObject`) appears where it was, the wallet gets a random number of coins from
// [`_minLoot`, `_maxLoot`) (equal bounds give `_minLoot`), its effect and `_breakSound` play and the box is gone.
//
// Content: {"type": "Box", "_distance": 4, "_crumblingObject": {"template": "CrumblingLootBox"},
//           "_minLoot": 3, "_maxLoot": 6, "FX": {"template": "BoxBrokenEffect"},
//           "_breakSound": {"asset": "SoundLootBoxBreak"}}
#include "level_objects/base_item.h"
#include "level_objects/crumbling_object.h"
#include "platform/audio/sound.h"
#include "platform/content/bounded_field.h"

namespace ControllerFolder::ItemFolder {

class Box : public BaseItem {
public:
    static void Reflect(platform::TypeBuilder<Box>& type);

    bool IsDestroy() const { return _isDestroy; }

protected:
    void OnDestroyEnd(Main::Control::Leg& leg) override;

private:
    platform::Prefab<CrumblingObject> _crumblingObject;
    // Each coin of loot is an object made when the box breaks.
    platform::BoundedInt<0, 100> _minLoot = 1;
    platform::BoundedInt<0, 100> _maxLoot = 1;
    platform::Ref<platform::Sound> _breakSound;
    bool _isDestroy = false;
};

}  // namespace ControllerFolder::ItemFolder
