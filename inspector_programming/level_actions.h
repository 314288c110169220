#pragma once
// The level commands as actions: start, win or lose the level through the command registered in the dependency
// container at the moment the action runs (the game manager fills the three slots). With nothing registered
// the action fails with a null-reference error and nothing is started, won or lost. What the command does
// (a second win or loss is ignored) is the game manager's.
#include "inspector_programming/component_action.h"

namespace InspectorProgramming {

class ActionStarted : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionStarted>& type);
    void Invoke() override;
};

class ActionCompleted : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionCompleted>& type);
    void Invoke() override;
};

class ActionFailed : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionFailed>& type);
    void Invoke() override;
};

}  // namespace InspectorProgramming
