/*
 * Owns the scene's objects in the order they were created or taken in, and hands them over when
 * they move elsewhere. There is no separate list of roots: a root is an object whose transform has
 * no parent, found by scanning. Releasing an object passes on ownership without destroying it, and
 * its m_Scene changes only when a scene takes it.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace platform {

Scene::~Scene() {
    // Objects first (components may still talk to extensions while they go), then extensions, newest first.
    m_Objects.clear();
    while (!m_ExtensionOrder.empty()) m_ExtensionOrder.pop_back();
    m_Extensions.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // The constructor is private and open to Scene as a friend, which std::make_unique is not.
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject& made = *object;
    made.SetName(std::move(name));
    made.m_Scene = this;
    m_Objects.push_back(std::move(object));
    auto transform = std::make_unique<Transform>();
    // Set before the component is added, because adding may notify the engine and transform()
    // dereferences this pointer.
    made.m_Transform = transform.get();
    made.AddComponentInstance(std::move(transform));
    if (parent) made.m_Transform->SetParent(parent, false);
    return made;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_Objects)
        if (!object->transform().parent()) roots.push_back(object.get());
    return roots;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    // Names need not be unique: the earliest match wins, and one being destroyed is passed over in
    // favour of a later namesake.
    for (const auto& object : m_Objects)
        if (!object->transform().parent() && object->Name() == name && !object->IsDestroying()) return object.get();
    return nullptr;
}

void Scene::TakeObject(std::unique_ptr<GameObject> object) {
    object->m_Scene = this;
    m_Objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::ReleaseObject(GameObject& object) {
    auto found = std::find_if(m_Objects.begin(), m_Objects.end(),
                              [&](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
    if (found == m_Objects.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the object.
    auto released = std::move(*found);
    m_Objects.erase(found);
    return released;
}

void Scene::ReleaseObjects(const std::unordered_set<const GameObject*>& leaving,
                           std::vector<std::unique_ptr<GameObject>>& into) {
    std::vector<std::unique_ptr<GameObject>> staying;
    staying.reserve(m_Objects.size());
    // Order is kept on both sides: with A, B, C and B leaving, A and C stay and B is appended to
    // `into`.
    for (auto& object : m_Objects) (leaving.count(object.get()) ? into : staying).push_back(std::move(object));
    m_Objects = std::move(staying);
}

}  // namespace platform
