/*
 * Keeps a scene object's activity, layer and component list in step with its place in the
 * transform tree. Activity is cached per object and checked against one shared epoch: flipping an
 * object's own flag advances the epoch, which outdates every cached answer at once, and the engine
 * is told only if the effective state flipped. Parents and children are reached through the
 * transform, so the tree walks need m_Transform to be set.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {
// Shared by all objects, so the first layer change gets stamp 1, the next 2, whichever object it
// is on; 0 means the layer was never changed.
std::uint64_t s_LayerCounter = 0;
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeException("A layer is a number from 0 to 31.");
    if (layer == m_Layer) return;
    m_Layer = layer;
    m_LayerStamp = ++s_LayerCounter;
}

bool GameObject::WorkOutActiveInHierarchy() const {
    const Transform* parent = m_Transform ? m_Transform->parent() : nullptr;
    // Asking the parent refreshes its cache too, so siblings asked later in the same epoch stop
    // there instead of climbing to the root.
    m_ActiveInHierarchy = m_ActiveSelf && (!parent || parent->gameObject().activeInHierarchy());
    m_ActivityEpochSeen = s_ActivityEpoch;
    return m_ActiveInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (active == m_ActiveSelf) return;
    const bool wasActive = activeInHierarchy();
    m_ActiveSelf = active;
    // Must come before the call below, which would otherwise read the answer cached for wasActive
    // and see no change.
    ++s_ActivityEpoch;
    HierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::HierarchyActivityMayHaveChanged(bool wasActiveInHierarchy) {
    const bool nowActive = activeInHierarchy();
    if (nowActive == wasActiveInHierarchy || !Engine::HasCurrent()) return;
    if (nowActive)
        Engine::Current().ObjectActivated(*this);
    else
        Engine::Current().ObjectDeactivated(*this);
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (!component) throw ArgumentNullException("component");
    if (m_Destroying) throw InvalidOperationException("Cannot add a component to a destroyed object.");
    Component* added = component.get();
    added->m_GameObject = this;
    m_Components.push_back(std::move(component));
    if (Engine::HasCurrent()) Engine::Current().ComponentAdded(*added);
    return added;
}

void GameObject::RemoveComponent(Component& component) {
    auto found = std::find_if(m_Components.begin(), m_Components.end(),
                              [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    // The vector owns the component, so erasing it also destroys it; the reference is dead
    // afterwards.
    if (found != m_Components.end()) m_Components.erase(found);
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> children;
    for (Transform* child : m_Transform->children()) children.push_back(&child->gameObject());
    return children;
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = m_Transform->parent();
    return parent ? &parent->gameObject() : nullptr;
}

void GameObject::CollectHierarchy(std::vector<GameObject*>& out) const {
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : m_Transform->children()) child->gameObject().CollectHierarchy(out);
}

}  // namespace platform
