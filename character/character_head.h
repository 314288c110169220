#pragma once
// CharacterHead: marks the point of the head (the mouth) where eaten keys go.
//
// Content: {"type": "CharacterHead", "_eatPoint": {"id": "eatPoint"}}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class CharacterHead : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CharacterHead>& type);

    // The eat point's position relative to its parent.
    platform::Vector3 EatLocalPosition() const { return _eatPoint->localPosition(); }
    const platform::Ref<platform::Transform>& EatPoint() const { return _eatPoint; }

private:
    platform::Ref<platform::Transform> _eatPoint;
};

}  // namespace Main::Control
