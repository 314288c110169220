#pragma once
// Making scene objects from content: templates and copies of live objects. The copy wakes and is enabled at
// once, inside the call, in (execution order, creation order).
#include "platform/content/template.h"
#include "platform/scene/game_object.h"

namespace platform {

// A copy of a template under `parent` (scene root when null).
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
template <class T>
Ref<T> Instantiate(const Prefab<T>& prefab, Transform* parent = nullptr) {
    if (!prefab) throw ArgumentNullException("The template is not set.");
    GameObject& made = Instantiate(*prefab.Source(), parent);
    return FindComponentOn<T>(made);
}
// Same, placed at a world position and rotation.
GameObject& Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// A copy of a live object and its hierarchy, made through field reflection: references inside the copied tree
// point at the copies, references outside keep their targets.
GameObject& Instantiate(GameObject& original, Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(T& original, Transform* parent = nullptr) {
    GameObject& made = Instantiate(original.gameObject(), parent);
    // The copy's component at the same index as the original.
    const auto& originals = original.gameObject().Components();
    for (std::size_t i = 0; i < originals.size(); ++i)
        if (originals[i].get() == &original) return Ref<T>(dynamic_cast<T*>(made.Components()[i].get()));
    return {};
}

// Serialises a live object tree to an object description (what Instantiate(GameObject&) copies from).
Json DescribeObject(GameObject& object, SaveContext& context);

// Fills `scene` from a scene description (used by the engine's scene loader); its root objects go under `parent`
// when one is given (a hot reload checks a changed scene under an inactive object).
void LoadSceneObjects(Scene& scene, const Json& description, const std::string& file, Transform* parent = nullptr);
// Fills a scene from the content's scene of that name (the engine's scene loader).
void LoadSceneFromContent(Scene& scene, const std::string& name);

}  // namespace platform
