#pragma once
// RenderWorld: the per-engine lists of what is drawn. Renderers, cameras, lights and particle systems join
// while enabled (and active) and leave when disabled, so a frame walks only what it draws.
#include <algorithm>
#include <vector>

#include "platform/core/ref.h"

namespace platform {

class MeshRenderer;
class Camera;
class Light;
class ParticleSystem;

class RenderWorld {
public:
    static RenderWorld& Get();

    template <class T>
    static void Join(std::vector<Ref<T>>& list, T& member) {
        Leave(list, member);
        list.emplace_back(&member);
    }
    template <class T>
    static void Leave(std::vector<Ref<T>>& list, const T& member) {
        std::erase_if(list, [&](const Ref<T>& entry) { return entry.IsGone() || entry.Get() == &member; });
    }

    std::vector<Ref<MeshRenderer>> renderers;
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<ParticleSystem>> particleSystems;
};

}  // namespace platform
