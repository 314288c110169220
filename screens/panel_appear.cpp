/*
 * Plays an entrance on each enable: after a delay the target scales, slides and fades to its
 * authored look. Awake records that look, OnEnable moves to the starting pose, and Update advances
 * a clock until progress reaches 1. A tween drives the scale, while Place sets position and alpha
 * from the clock.
 */
#include "screens/panel_appear.h"

#include <algorithm>

#include "platform/content/bounded_field_codec.h"
#include "platform/content/type_builder.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace Main::UI {

void PanelAppear::Reflect(platform::TypeBuilder<PanelAppear>& type) {
    type.Field("_target", &PanelAppear::_target)
        .Field("_fromScale", &PanelAppear::_fromScale)
        .Field("_slideFrom", &PanelAppear::_slideFrom)
        .Field("_fade", &PanelAppear::_fade)
        .Field("_duration", &PanelAppear::_duration)
        .Field("_delay", &PanelAppear::_delay)
        .Field("_ease", &PanelAppear::_ease);
}

platform::Transform& PanelAppear::Target() const { return _target ? *_target : transform(); }

void PanelAppear::Awake() {
    m_Scale = Target().localScale();
    if (auto rect = Target().gameObject().GetComponent<platform::RectTransform>()) m_Position = rect->anchoredPosition;
    m_Alphas.clear();
    // An empty entry still gets a value, keeping the alphas at the same indexes as `_fade`.
    for (const auto& graphic : _fade) m_Alphas.push_back(graphic ? graphic->color.a : 1.0f);
}

void PanelAppear::OnEnable() {
    m_Elapsed = 0;
    m_Playing = true;
    m_ScaleStarted = false;
    Target().SetLocalScale(m_Scale * _fromScale);
    // Applies the full slide offset and zero alpha at once, so the target waits out the delay
    // hidden in its starting pose.
    Place(0.0f);
}

void PanelAppear::Update() {
    if (!m_Playing) return;
    m_Elapsed += platform::Time::DeltaTime();
    const double delay = static_cast<float>(_delay);
    if (m_Elapsed < delay) return;
    if (!m_ScaleStarted) {
        m_ScaleStarted = true;
        // Begins only after the delay, and is not needed when the starting scale equals the
        // authored one.
        if (_fromScale != 1.0f) m_ScaleTween = platform::Tween::Scale(Target(), m_Scale, _duration).SetEase(_ease);
    }
    // With a delay of 0.2 and a duration of 0.4, an elapsed time of 0.3 gives 0.25.
    const float progress = static_cast<float>(std::min(1.0, (m_Elapsed - delay) / static_cast<float>(_duration)));
    Place(progress);
    if (progress >= 1.0f) m_Playing = false;
}

void PanelAppear::OnDisable() {
    // Stopped before the look is restored, so the tween cannot write the scale afterwards.
    m_ScaleTween.Kill();
    m_Playing = false;
    PutBack();
}

void PanelAppear::Place(float progress) {
    const float along = platform::EvaluateEase(_ease, progress);
    if (auto rect = Target().gameObject().GetComponent<platform::RectTransform>())
        rect->anchoredPosition = m_Position + _slideFrom * (1.0f - along);
    // Colours never overshoot: the fade follows the plain curve.
    const float shown = platform::EvaluateEase(platform::Ease::OutQuad, progress);
    for (std::size_t i = 0; i < _fade.size() && i < m_Alphas.size(); ++i)
        if (_fade[i]) _fade[i]->color.a = m_Alphas[i] * shown;
}

void PanelAppear::PutBack() {
    Target().SetLocalScale(m_Scale);
    Place(1.0f);
}

}  // namespace Main::UI
