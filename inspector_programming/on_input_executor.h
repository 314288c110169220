#pragma once
// OnInputExecutor: an action that does nothing (a place holder in a chain).
#include "inspector_programming/component_action.h"

namespace InspectorProgramming {

class OnInputExecutor : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<OnInputExecutor>& type);
    void Invoke() override {}
};

}  // namespace InspectorProgramming
