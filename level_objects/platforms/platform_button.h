#pragma once
// PlatformButton: a pressure button. The first live limb that touches it starts its platforms (in list order),
// sinks its cap by `_pressOffset` along local Y over `_timeOffset` seconds, swaps the visibility of each of
// `_colors` (an unlit cap goes, a lit one shows), plays `_pressSound` and switches its own collider off,
// so it fires once. Several limbs entering in the same physics step still press it once.
//
// Content: {"type": "PlatformButton", "_platforms": [{"id": "lift"}], "_pressOffset": 0.15, "_timeOffset": 0.2,
//           "_colors": [{"id": "capUnlit"}, {"id": "capLit"}], "_button": {"id": "cap"},
//           "_pressSound": {"asset": "SoundButtonPress"}}
// The button's own collider is the first collider on its object (a trigger around the cap).
#include <vector>

#include "character/leg.h"
#include "level_objects/leg_collision.h"
#include "level_objects/platforms/platform.h"
#include "platform/audio/sound.h"
#include "platform/content/reflect.h"
#include "platform/scene/game_object.h"

namespace Main::Control {

class PlatformButton : public LegCollision {
public:
    static void Reflect(platform::TypeBuilder<PlatformButton>& type);

    bool IsPressed() const { return m_Pressed; }

protected:
    void OnLeg(Leg& leg) override;

private:
    void MovePlatforms();
    void PushButton();
    void ChangeColor();
    void DisableCollider();

    std::vector<platform::Ref<Platform>> _platforms;
    float _pressOffset = 0;
    float _timeOffset = 0;
    std::vector<platform::Ref<platform::GameObject>> _colors;
    platform::Ref<platform::Transform> _button;
    platform::Ref<platform::Sound> _pressSound;

    bool m_Pressed = false;
};

}  // namespace Main::Control
