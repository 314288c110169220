#pragma once
// MusicPlayer: loops a piece of music while it is enabled (one per scene that has music).
//
//   {"type": "MusicPlayer", "music": {"asset": "MusicPlay"}, "fadeSeconds": 1.5}
//
// Disabling or destroying it fades its music out, unless other music has replaced it meanwhile.
#include "platform/audio/sound.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace platform {

template <class T>
class TypeBuilder;

class MusicPlayer final : public Component {
public:
    static void Reflect(TypeBuilder<MusicPlayer>& type);

    Ref<Sound> music;
    float fadeSeconds = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
