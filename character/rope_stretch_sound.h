#pragma once
// RopeStretchSound: a creak when one of the creature's ropes is pulled past `_limit` times its length (a fling
// drags the body after the limb). Each rope sounds once per stretch: it must ease back under 80% of the limit
// before it can sound again, and the sound's own cooldown keeps four ropes stretching together to one creak.
// The further past the limit, the higher the creak.
//
// Content: {"type": "RopeStretchSound", "_characterRoot": {"id": "root"},
//           "_sound": {"asset": "SoundRopeStretch"}, "_limit": 2.5}
#include <vector>

#include "character/character_root.h"
#include "platform/audio/sound.h"
#include "platform/content/reflect.h"
#include "platform/physics/rope.h"
#include "platform/scene/component.h"

namespace Main::Control {

class RopeStretchSound : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<RopeStretchSound>& type);

    void Start() override;
    void FixedUpdate() override;

private:
    platform::Ref<CharacterRoot> _characterRoot;
    platform::Ref<platform::Sound> _sound;
    float _limit = 2.5f;

    std::vector<platform::Ref<platform::Rope>> m_Ropes;
    std::vector<bool> m_Armed;  // per rope: under the re-arm level since it last sounded
};

}  // namespace Main::Control
