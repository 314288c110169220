#pragma once
// Scene: the set of scene objects loaded together (one level file, or an empty scene in tests), with
// per-scene extensions such as the physics world. The engine owns scenes; a scene owns its objects.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/game_object.h"

namespace platform {

class Scene {
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }

    // A new active object with a transform and no other component, at the root or under `parent`.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Every live object of the scene in creation order, and the roots in order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_Objects; }
    std::vector<GameObject*> RootObjects() const;
    // The first root object with that name, or nullptr.
    GameObject* FindRoot(std::string_view name) const;

    // A per-scene service made on first use and destroyed after the scene's objects (physics world, ...).
    template <class T>
    T& Extension() {
        auto& slot = m_Extensions[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>(*this);
            m_ExtensionOrder.push_back(slot);
        }
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindExtension() const {
        auto found = m_Extensions.find(std::type_index(typeid(T)));
        return found == m_Extensions.end() ? nullptr : static_cast<T*>(found->second.get());
    }

private:
    friend class Engine;
    friend class GameObject;
    void TakeObject(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseObject(GameObject& object);
    // Moves every object in `leaving` out of the scene into `into`, in one pass.
    void ReleaseObjects(const std::unordered_set<const GameObject*>& leaving,
                        std::vector<std::unique_ptr<GameObject>>& into);

    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_Extensions;
    std::vector<std::shared_ptr<void>> m_ExtensionOrder;
};

}  // namespace platform
