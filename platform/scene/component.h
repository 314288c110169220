#pragma once
// Component: behaviour attached to a scene object. The engine calls the lifecycle callbacks below in the order
// of the frame (frame_loop.h); within one phase components run by (ExecutionOrder(), creation order).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/scene/routine.h"

namespace platform {

class Component;
class GameObject;
class Transform;
class Collider;
struct Collision;

using RoutineId = std::uint64_t;

// The content layer tells the scene layer a component's registered name and execution order.
using ComponentTypeNameProvider = std::function<std::string(const Component&)>;
using ComponentOrderProvider = std::function<std::optional<int>(const Component&)>;
void SetComponentTypeNameProvider(ComponentTypeNameProvider provider);
void SetComponentOrderProvider(ComponentOrderProvider provider);

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;
    // Ref to this component as its own type (handy for subscriptions).
    template <class T>
    Ref<T> Self() {
        return Ref<T>(dynamic_cast<T*>(this));
    }

    // The enabled flag of the component itself; callbacks run only while it is enabled and its object is
    // active in the hierarchy.
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Lower runs first. Defaults to the order registered for the type, else 0.
    virtual int ExecutionOrder() const;

    // The registered type name ("Money"), or the C++ type name when unregistered.
    std::string TypeName() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts (delivered after each physics step).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Routines (routine.h). Start runs the routine at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Convenience lookups on the owning object.
    template <class T>
    Ref<T> GetComponent() const;

    // Engine internals.
    bool IsAwake() const { return m_Awake; }
    bool IsStarted() const { return m_Started; }
    bool IsDestroying() const { return m_Destroying; }
    // Engine only: destruction has been asked for; the object stops taking part at once.
    void MarkDestroyingFlag() { m_Destroying = true; }
    std::uint64_t CreationOrder() const { return m_CreationOrder; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awake = false;
    bool m_Started = false;
    bool m_OnEnableCalled = false;  // OnEnable delivered and no OnDisable since
    bool m_Destroying = false;
    std::uint64_t m_CreationOrder = 0;
    int m_CachedOrder = 0;
};

}  // namespace platform

// GameObject's definition (and Component::GetComponent's) follow, so either header gives the whole face.
#include "platform/scene/game_object.h"
