#pragma once
// GameObject: a named scene object with a tag, a layer (0 to 31), an active flag, a transform and components.
// Scene objects are created and owned by their scene (scene.h) and destroyed through Engine::Destroy, which
// takes effect at the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace platform {

class Transform;
class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    Transform& transform() const { return *m_Transform; }
    Scene& scene() const { return *m_Scene; }

    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    int layer() const { return m_Layer; }
    // 0 to 31; anything else is an out-of-range error. Physics sees the change at once.
    void SetLayer(int layer);
    std::uint64_t LayerStamp() const { return m_LayerStamp; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const {
        return m_ActivityEpochSeen == s_ActivityEpoch ? m_ActiveInHierarchy : WorkOutActiveInHierarchy();
    }
    // Changes whenever some object's activity in the hierarchy may have changed (an object activated or
    // deactivated, re-parented or cut loose for destruction). activeInHierarchy() keeps its answer while it
    // stays the same, so the frame's phases do not walk every object's parents for every component.
    static std::uint64_t ActivityEpoch() { return s_ActivityEpoch; }
    // Activating wakes and enables components that were waiting; deactivating disables them and stops the
    // routines of every component below.
    void SetActive(bool active);

    // Components. Adding to an active object wakes and enables the new component at once.
    template <class T>
    Ref<T> AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto* added = AddComponentInstance(std::make_unique<T>());
        return Ref<T>(static_cast<T*>(added));
    }
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    // The first component that is a T (class or interface), or gone.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : m_Components)
            if (!component->IsDestroying())
                if (T* cast = dynamic_cast<T*>(component.get())) return Ref<T>(cast);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& component : m_Components)
            if (!component->IsDestroying())
                if (T* cast = dynamic_cast<T*>(component.get())) found.emplace_back(cast);
        return found;
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    // This object and every descendant, parents before children.
    void CollectHierarchy(std::vector<GameObject*>& out) const;

    bool IsDestroying() const { return m_Destroying; }
    // Engine only: destruction has been asked for; the object stops taking part at once.
    void MarkDestroyingFlag() { m_Destroying = true; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject() = default;
    bool WorkOutActiveInHierarchy() const;
    void RemoveComponent(Component& component);
    // After re-parenting: wake/enable or disable components if activity in the hierarchy changed.
    void HierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);
    std::vector<GameObject*> ChildObjects() const;
    GameObject* ParentObject() const;

    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    std::uint64_t m_LayerStamp = 0;
    bool m_ActiveSelf = true;
    bool m_Destroying = false;
    mutable std::uint64_t m_ActivityEpochSeen = 0;  // the epoch m_ActiveInHierarchy was worked out in (0: never)
    mutable bool m_ActiveInHierarchy = true;
    static inline std::uint64_t s_ActivityEpoch = 1;
};

}  // namespace platform

template <class T>
platform::Ref<T> platform::GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return {};
    if (auto own = GetComponent<T>()) return own;
    for (GameObject* child : ChildObjects())
        if (auto found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return {};
}

template <class T>
std::vector<platform::Ref<T>> platform::GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (auto& own : GetComponents<T>()) found.push_back(own);
    for (GameObject* child : ChildObjects())
        for (auto& below : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(below);
    return found;
}

template <class T>
platform::Ref<T> platform::GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->ParentObject())
        if (auto found = at->GetComponent<T>()) return found;
    return {};
}

inline bool platform::Component::IsActiveAndEnabled() const {
    return m_Enabled && !m_Destroying && m_GameObject && m_GameObject->activeInHierarchy();
}

template <class T>
platform::Ref<T> platform::Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}

#include "platform/scene/transform.h"
