#include "character/rope_stretch_sound.h"

#include "platform/content/type_builder.h"

#include <algorithm>

#include "platform/audio/audio.h"

namespace Main::Control {
namespace {

// A rope sounds again only after easing back under this share of the limit.
constexpr float kRearmShare = 0.8f;
// Each unit of stretch past the limit raises the creak by this much of its pitch, up to kHighestPitch.
constexpr float kPitchPerStretch = 0.08f;
constexpr float kHighestPitch = 1.4f;

}  // namespace

void RopeStretchSound::Reflect(platform::TypeBuilder<RopeStretchSound>& type) {
    type.Field("_characterRoot", &RopeStretchSound::_characterRoot)
        .Field("_sound", &RopeStretchSound::_sound)
        .Field("_limit", &RopeStretchSound::_limit);
}

void RopeStretchSound::Start() {
    if (_characterRoot) m_Ropes = _characterRoot->Legs().Ropes();
    m_Armed.assign(m_Ropes.size(), true);
}

void RopeStretchSound::FixedUpdate() {
    for (std::size_t index = 0; index < m_Ropes.size(); ++index) {
        const platform::Ref<platform::Rope>& rope = m_Ropes[index];
        if (!rope || rope->CurrentRestLength() <= 0.0f) continue;
        const float stretch = rope->EndDistance() / rope->CurrentRestLength();
        if (stretch < _limit * kRearmShare) {
            m_Armed[index] = true;
        } else if (stretch > _limit && m_Armed[index]) {
            m_Armed[index] = false;
            const float pitch = std::min(kHighestPitch, 1.0f + (stretch - _limit) * kPitchPerStretch);
            platform::Audio::Play(_sound, {.pitch = pitch});
        }
    }
}

}  // namespace Main::Control
