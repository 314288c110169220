#pragma once
// ActionDestroy: destroys `_object` (a scene object or a component, at the end of the frame). Left empty, it is
// the action's own scene object: {"type": "ActionDestroy"} removes the object it sits on,
// {"type": "ActionDestroy", "_object": {"id": "rock"}} another one. A target already gone is nothing to
// destroy. A data asset lives for the whole run: naming one is an invalid-operation error when the action runs
// (and a broken chain when content loads).
#include "inspector_programming/component_action.h"
#include "platform/core/ref.h"

namespace InspectorProgramming {

class ActionDestroy : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionDestroy>& type);

    void Awake() override;
    void Invoke() override;
    std::string BrokenLink() const override;

    platform::Ref<platform::Object> _object;
};

}  // namespace InspectorProgramming
