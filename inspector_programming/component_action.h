#pragma once
// ComponentAction: the base of the actions an executor runs (its `components` list). Each action is a small
// component that overrides Invoke(). Invoke is also an operation, so a designer-wired event can run an action
// directly: {"target": {"id": "spawn"}, "operation": "Invoke"}.
#include <string>

#include "inspector_programming/i_action.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace InspectorProgramming {

class ComponentAction : public platform::Component, public IAction {
public:
    static void Reflect(platform::TypeBuilder<ComponentAction>& type);

    void Invoke() override = 0;

    // What makes this action fail every time it runs, as authored (checked when content loads; empty when
    // nothing does). An executor's chain reports it with the file and JSON path of the entry that names it.
    virtual std::string BrokenLink() const { return {}; }
};

}  // namespace InspectorProgramming
