#pragma once
// WinLostLogicExample: a level decided by where a cube is. Every frame while the level is playing: the cube
// less than 3 units from the win point wins the level; otherwise, less than 3 units from the lost point loses
// it (so a cube near both wins).
//
// Content: {"type": "WinLostLogicExample", "_cube": {"id": "cube"}, "_winPoint": {"id": "winPad"},
//           "_lostPoint": {"id": "losePad"}}
#include "platform/content/reflect.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace Examples {

class WinLostLogicExample : public platform::Component {
public:
    static constexpr float kReach = 3.0f;

    static void Reflect(platform::TypeBuilder<WinLostLogicExample>& type);
    void Update() override;

    platform::Ref<platform::Transform> _cube;
    platform::Ref<platform::Transform> _winPoint;
    platform::Ref<platform::Transform> _lostPoint;
};

}  // namespace Examples
