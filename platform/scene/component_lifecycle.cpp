// The engine's side of a component's life: wake and enable as objects are created, activated and enabled,
// in (execution order, creation order); disable as they go inactive. Wake batches hold this back while a scene
// or a template is being built, so every object of it exists before the first Awake.
#include "platform/scene/engine.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace platform {

// Registers a component, then wakes it now, queues it for the end of the batch or, on an inactive
// object, leaves it for ObjectActivated.
void Engine::ComponentAdded(Component& component) {
    component.m_CreationOrder = m_NextCreationOrder++;
    // Cached so that the sorts compare a fixed number instead of calling the virtual method and
    // its provider each time.
    component.m_CachedOrder = component.ExecutionOrder();
    m_Components.push_back(&component);
    m_SortDirty = true;
    if (m_WakeBatchDepth > 0) {
        m_WakeQueue.emplace_back(&component);
        return;
    }
    if (!component.gameObject().activeInHierarchy()) return;
    WakeComponent(component);
    EnableComponent(component);
}

void Engine::WakeComponent(Component& component) {
    if (component.m_Awake || component.m_Destroying) return;
    // Set before the callback, so an Awake that leads back here, for example by toggling its own
    // enabled flag, does not run twice.
    component.m_Awake = true;
    GuardedCall(component, "Awake", [&component] { component.Awake(); });
}

void Engine::EnableComponent(Component& component) {
    // Rechecked after Awake, which may have disabled the component; it then stays awake but gets
    // no OnEnable.
    if (component.m_OnEnableCalled || !component.IsActiveAndEnabled()) return;
    component.m_OnEnableCalled = true;
    GuardedCall(component, "OnEnable", [&component] { component.OnEnable(); });
}

void Engine::DisableComponent(Component& component) {
    // Pairs the callbacks: OnDisable runs only after an OnEnable, and once for each.
    if (!component.m_OnEnableCalled) return;
    component.m_OnEnableCalled = false;
    GuardedCall(component, "OnDisable", [&component] { component.OnDisable(); });
}

void Engine::BeginWakeBatch() { ++m_WakeBatchDepth; }

void Engine::EndWakeBatch() {
    if (m_WakeBatchDepth <= 0) throw InvalidOperationException("EndWakeBatch without BeginWakeBatch.");
    // Batches nest: with two open, the first end lowers the depth to 1 and returns, and the second
    // one wakes the queue.
    if (--m_WakeBatchDepth > 0) return;
    // Moved to a local first, because callbacks below may open a batch of their own and add to
    // m_WakeQueue while this loop runs.
    auto queue = std::move(m_WakeQueue);
    m_WakeQueue.clear();
    std::stable_sort(queue.begin(), queue.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* x = a.Get();
        const Component* y = b.Get();
        // Entries whose component is gone sort last, which keeps the ordering consistent. Among
        // the rest, (order -5, created 7) comes before (0, 2), and that before (0, 9).
        if (!x || !y) return x != nullptr && y == nullptr;
        if (x->m_CachedOrder != y->m_CachedOrder) return x->m_CachedOrder < y->m_CachedOrder;
        return x->m_CreationOrder < y->m_CreationOrder;
    });
    for (auto& entry : queue) {
        Component* component = entry.Get();
        // Checked for each entry in turn, since an earlier callback may have destroyed or
        // deactivated a later one. A component queued twice does no harm: the flags in
        // WakeComponent and EnableComponent turn the second pass away.
        if (!component || component->m_Destroying || !component->gameObject().activeInHierarchy()) continue;
        WakeComponent(*component);
        EnableComponent(*component);
    }
}

namespace {
// Collects components parent first, in hierarchy order; ObjectActivated does its own sort by
// execution order. With onlyActive, an inactive object is skipped together with everything below
// it.
std::vector<Component*> HierarchyComponentsSorted(GameObject& root, bool onlyActive) {
    std::vector<Transform*> pending{&root.transform()};
    std::vector<Component*> components;
    while (!pending.empty()) {
        Transform* at = pending.back();
        pending.pop_back();
        GameObject& object = at->gameObject();
        if (onlyActive && !object.activeInHierarchy()) continue;
        for (const auto& component : object.Components()) components.push_back(component.get());
        // Pushed in reverse because the stack hands back the last one first, so the first child is
        // visited first.
        for (auto child = at->children().rbegin(); child != at->children().rend(); ++child) pending.push_back(*child);
    }
    return components;
}
}  // namespace

void Engine::ObjectActivated(GameObject& object) {
    auto components = HierarchyComponentsSorted(object, true);
    if (m_WakeBatchDepth > 0) {
        // EndWakeBatch sorts the whole queue, so no order is needed here.
        for (Component* component : components) m_WakeQueue.emplace_back(component);
        return;
    }
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        if (a->m_CachedOrder != b->m_CachedOrder) return a->m_CachedOrder < b->m_CachedOrder;
        return a->m_CreationOrder < b->m_CreationOrder;
    });
    for (Component* component : components) {
        WakeComponent(*component);
        EnableComponent(*component);
    }
}

void Engine::ObjectDeactivated(GameObject& object) {
    // Inactive objects are included, because the objects being switched off may no longer count as
    // active. Components that were never enabled are passed over by DisableComponent, but their
    // routines are stopped all the same. m_Awake stays set, so a later activation runs OnEnable
    // without a second Awake.
    for (Component* component : HierarchyComponentsSorted(object, false)) {
        DisableComponent(*component);
        StopRoutines(*component);
    }
}

void Engine::ComponentEnabledChanged(Component& component) {
    if (component.m_Enabled) {
        if (!component.gameObject().activeInHierarchy()) return;
        // A component that is already awake is not held back and gets OnEnable at once, even
        // inside a batch.
        if (m_WakeBatchDepth > 0 && !component.m_Awake) return;  // the batch will wake and enable it
        WakeComponent(component);
        EnableComponent(component);
    } else {
        // Only OnDisable is delivered; unlike ObjectDeactivated, this path makes no call to stop
        // routines.
        DisableComponent(component);
    }
}

}  // namespace platform
