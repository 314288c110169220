// Destruction: objects and components destroyed during the frame are only marked, and released together at
// the frame's end (FlushDestruction), so nothing disappears under a running callback. Whole trees go in one
// pass, which keeps unloading a scene of thousands of objects linear.
#include "platform/scene/engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/scene/transform.h"

namespace platform {

// Flags every object and component below the root as well, so a later Destroy on a child or on one
// of its components returns early, and the tree is queued once, by its root.
void Engine::MarkDestroying(GameObject& root) {
    std::vector<GameObject*> objects;
    root.CollectHierarchy(objects);
    for (GameObject* object : objects) {
        object->MarkDestroyingFlag();
        for (const auto& component : object->Components()) component->MarkDestroyingFlag();
    }
}

void Engine::Destroy(GameObject& object, float delaySeconds) {
    if (object.IsDestroying()) return;
    // Nothing is marked while the delay runs: the target keeps getting its callbacks, and another
    // Destroy can still end it sooner.
    if (delaySeconds > 0) {
        m_Delayed.push_back({Time::GameTime() + delaySeconds, Ref<Object>(&object)});
        return;
    }
    MarkDestroying(object);
    m_DestroyQueue.emplace_back(&object);
}

void Engine::Destroy(Component& component, float delaySeconds) {
    if (component.IsDestroying()) return;
    // Checked before the delay, so the exception reaches the caller here and not the end-of-frame
    // flush, which does not catch it.
    if (dynamic_cast<Transform*>(&component))
        throw InvalidOperationException("A transform cannot be destroyed on its own; destroy its object.");
    if (delaySeconds > 0) {
        m_Delayed.push_back({Time::GameTime() + delaySeconds, Ref<Object>(&component)});
        return;
    }
    component.MarkDestroyingFlag();
    m_ComponentDestroyQueue.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) {
    if (m_PhaseDepth > 0) {  // never free what a running phase may still hold
        Destroy(object);
        return;
    }
    if (!object.IsAlive()) return;
    MarkDestroying(object);
    DestroyNow(object);
}

void Engine::FlushDestruction() {
    for (std::size_t i = 0; i < m_Delayed.size();) {
        // The small tolerance absorbs rounding in the summed clock. With `at` = 2.5 and a game
        // time of 2.4999999996, the sum is 2.5000000006, so the target goes this frame instead of
        // a frame late.
        if (Time::GameTime() + 1e-9 >= m_Delayed[i].at) {
            // Copied out because the erase shifts the next entry into this slot, which is also why
            // `i` stays put. Destroy without a delay only marks and queues, so the loop below
            // releases the target in this same flush.
            Ref<Object> target = m_Delayed[i].target;
            m_Delayed.erase(m_Delayed.begin() + static_cast<std::ptrdiff_t>(i));
            if (Object* object = target.Get()) {
                if (auto* gameObject = dynamic_cast<GameObject*>(object))
                    Destroy(*gameObject);
                else if (auto* component = dynamic_cast<Component*>(object))
                    Destroy(*component);
            }
        } else {
            ++i;
        }
    }
    // OnDestroy handlers may destroy more; keep going until nothing is left.
    while (!m_DestroyQueue.empty() || !m_ComponentDestroyQueue.empty()) {
        // Each queue is moved into a local first, because OnDestroy handlers may append to the
        // member while this batch is walked. Components go before objects, so one queued on its
        // own has already left its object when that object's tree is collected, and its OnDestroy
        // runs once.
        auto components = std::move(m_ComponentDestroyQueue);
        m_ComponentDestroyQueue.clear();
        for (auto& entry : components)
            if (Component* component = entry.Get()) DestroyComponentNow(*component);
        auto objects = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (auto& entry : objects)
            if (GameObject* object = entry.Get()) DestroyNow(*object);
    }
    m_Routines.Sweep();
}

void Engine::ForgetComponents(const std::vector<Component*>& removed) {
    if (removed.empty()) return;
    std::unordered_set<const Component*> gone(removed.begin(), removed.end());
    std::erase_if(m_Components, [&](const Component* c) { return gone.count(c) > 0; });
    // m_Sorted still holds the removed pointers; the flag makes SortedComponents rebuild it before
    // it is read again.
    m_SortDirty = true;
}

// The order matters: the component is disabled and told while still attached to its object, and
// RemoveComponent comes last because the reference must not be used after it.
void Engine::DestroyComponentNow(Component& component) {
    DisableComponent(component);
    if (component.m_Awake) GuardedCall(component, "OnDestroy", [&component] { component.OnDestroy(); });
    StopRoutines(component);
    component.MarkGone();
    ForgetComponents({&component});
    component.gameObject().RemoveComponent(component);
}

void Engine::DestroyNow(GameObject& root) { DestroyNow(std::vector<GameObject*>{&root}); }

// Works in stages over all the trees, not object by object: disable, OnDestroy, mark gone, forget,
// detach, free. A handler can therefore still reach any other object of the trees, since memory is
// released only at the end.
void Engine::DestroyNow(const std::vector<GameObject*>& roots) {
    // Whole trees in one pass, so unloading a scene of thousands of objects stays linear.
    auto collect = [&roots](std::vector<GameObject*>& objects, std::vector<Component*>& components) {
        objects.clear();
        components.clear();
        for (GameObject* root : roots)
            if (root->IsAlive()) root->CollectHierarchy(objects);
        for (GameObject* object : objects)
            for (const auto& component : object->Components()) components.push_back(component.get());
    };
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    collect(objects, components);
    for (Component* component : components) DisableComponent(*component);
    for (Component* component : components)
        if (component->m_Awake) GuardedCall(*component, "OnDestroy", [component] { component->OnDestroy(); });
    // Handlers may have added components or children; collect again before releasing anything.
    collect(objects, components);
    for (Component* component : components) {
        StopRoutines(*component);
        component->MarkGone();
    }
    for (GameObject* object : objects) object->MarkGone();
    ForgetComponents(components);
    for (GameObject* root : roots) {
        // A root that is a child of a surviving object must leave its parent's list, or m_Children
        // would keep a pointer to a freed transform.
        if (Transform* parent = root->transform().parent()) {
            auto& siblings = parent->m_Children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->transform()), siblings.end());
            root->transform().m_Parent = nullptr;
            ++GameObject::s_ActivityEpoch;
        }
    }
    // Every object of the trees goes at once; parents and children never outlive each other.
    std::vector<std::unique_ptr<GameObject>> released;
    std::unordered_set<const GameObject*> leaving(objects.begin(), objects.end());
    // The destructor drops the active scene before it unloads the persistent one, so the first
    // pointer can be null.
    for (Scene* scene : {m_ActiveScene.get(), m_PersistentScene.get()})
        if (scene) scene->ReleaseObjects(leaving, released);
    released.clear();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent())
        throw InvalidOperationException("Only a root object can be kept across scene loads.");
    if (&object.scene() == m_PersistentScene.get()) return;
    std::vector<GameObject*> objects;
    object.CollectHierarchy(objects);
    // Scenes own their objects one by one, so each member moves separately: a root with two
    // children takes three transfers.
    for (GameObject* member : objects)
        if (auto owned = member->scene().ReleaseObject(*member)) m_PersistentScene->TakeObject(std::move(owned));
}

}  // namespace platform
