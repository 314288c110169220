#pragma once
// PanelAppear: the entrance of a panel or of a part of one, played each time its object becomes active (a panel
// shown, the settings folded out): a pop in scale from `_fromScale` (a tween), a slide from `_slideFrom` (canvas
// units away from its place) and a fade of the listed graphics from clear to their own colours, all over
// `_duration` seconds after `_delay`. Hidden again, everything is put back as authored, ready for the next show.
// Several on one panel with different delays make a staggered entrance.
//
// Content: {"type": "PanelAppear", "_target": {"id": "card"}, "_fromScale": 0.6, "_slideFrom": [0, -200],
//           "_fade": [{"id": "dim"}], "_duration": 0.35, "_delay": 0.1, "_ease": "OutBack"}
#include <vector>

#include "platform/content/bounded_field.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace Main::UI {

class PanelAppear : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<PanelAppear>& type);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Playing: enabled and not yet at its end.
    bool isPlaying() const { return m_Playing; }

private:
    void PutBack();
    void Place(float progress);
    platform::Transform& Target() const;

    platform::Ref<platform::Transform> _target;  // the element that moves; empty: this object
    float _fromScale = 1.0f;
    platform::Vector2 _slideFrom{0.0f, 0.0f};
    std::vector<platform::Ref<platform::Graphic>> _fade;
    platform::BoundedFloat<platform::PositiveNumber> _duration = 0.35f;
    platform::BoundedFloat<platform::NonNegativeNumber> _delay = 0.0f;
    platform::Ease _ease = platform::Ease::OutBack;

    // As authored.
    platform::Vector3 m_Scale{1.0f};
    platform::Vector2 m_Position{0.0f};
    std::vector<float> m_Alphas;

    platform::TweenHandle m_ScaleTween;
    bool m_ScaleStarted = false;
    bool m_Playing = false;
    double m_Elapsed = 0;
};

}  // namespace Main::UI
